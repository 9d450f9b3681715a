// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpWindow.h"

#include "app/FocusFramed.h"
#include "app/WindowHints.h"
#include "app/a11y/Accessibility.h"
#include "texts/SpokenTexts.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace velmarin {

namespace {

// Holds the help text and its search line around one shared state, the browser's text cursor. A
// search selects its match there, and the heading keys move the same cursor, so the next search or
// heading jump goes on from wherever the last one ended. Either way the line reached is scrolled
// to the middle and then announced, while a failed search also shows in the label beside the
// field. ShowHelp keeps at most one such window alive.
class THelpWindow : public QDialog
{
public:
    explicit THelpWindow(QWidget* owner) : QDialog(owner)
    {
        setObjectName(QStringLiteral("HelpWindow"));
        setWindowTitle(QStringLiteral("Velmarin – Hilfe"));
        setSizeGripEnabled(true);
        auto* label = new QLabel(QStringLiteral("&Suchen:"), this);
        Search = new QLineEdit(this);
        Search->setObjectName(QStringLiteral("HelpSearch"));
        Search->setAccessibleName(QStringLiteral("Suchen"));
        Search->setClearButtonEnabled(true);
        label->setBuddy(Search);
        Found = new QLabel(this);
        Found->setObjectName(QStringLiteral("HelpFound"));
        Browser = new TFocusFramed<QTextBrowser>(this);
        OfferAsDocument(Browser);
        Browser->setObjectName(QStringLiteral("HelpBrowser"));
        Browser->setAccessibleName(QStringLiteral("Hilfe"));
        Browser->setOpenExternalLinks(false);
        // A caret to read by, line by line and word by word, links with Tab and Enter.
        Browser->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
        Browser->setSource(QUrl(QStringLiteral("qrc:/help/hilfe.html")));
        // H and Umschalt+H move the caret to the next and the previous heading.
        Browser->installEventFilter(this);
        PrepareAnnouncements(this);
        // Each Return finds the next place, from the top again after the last.
        connect(Search, &QLineEdit::returnPressed, this, [this] { FindNext(); });
        // Each edit searches from the top again, so a longer word can still match at the place
        // already selected. Starting there, this search never reports "Von oben": only Return can
        // wrap.
        connect(Search, &QLineEdit::textChanged, this, [this] {
            QTextCursor top = Browser->textCursor();
            top.movePosition(QTextCursor::Start);
            Browser->setTextCursor(top);
            FindNext();
        });
        auto* searchRow = new QHBoxLayout;
        searchRow->addWidget(label);
        searchRow->addWidget(Search, 1);
        searchRow->addWidget(Found);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(searchRow);
        layout->addWidget(Browser, 1);
        ResizeWithinScreen(this, QSize(640, 560));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Browser && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The keypad bit says only where the key sits, so it is ignored; H with Ctrl or Alt
            // goes on to the browser.
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if (key->key() == Qt::Key_H && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
                GoToHeading(mods == Qt::NoModifier);
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    QLineEdit* Search = nullptr;
    QLabel* Found = nullptr;
    QTextBrowser* Browser = nullptr;

    // Starts at the block beside the caret's, so a heading the caret stands in is not found again.
    // Backwards from a section's body this reaches that section's own heading first. With none
    // left, the caret stays put.
    void GoToHeading(bool forward)
    {
        const QTextBlock here = Browser->textCursor().block();
        for (QTextBlock b = forward ? here.next() : here.previous(); b.isValid();
             b = forward ? b.next() : b.previous()) {
            // Ordinary paragraphs have heading level 0.
            if (const int level = b.blockFormat().headingLevel(); level > 0) {
                Browser->setTextCursor(QTextCursor(b));
                CentreCaret();
                // A screen reader follows the caret only after its own keys.
                Announce(this, QStringLiteral("%1, Überschrift Ebene %2").arg(b.text()).arg(level));
                return;
            }
        }
        Announce(this, forward ? QStringLiteral("Keine weitere Überschrift.")
                               : QStringLiteral("Keine Überschrift davor."));
    }

    //! The caret's line in the middle of the view, with text above and below it.
    void CentreCaret()
    {
        QScrollBar* bar = Browser->verticalScrollBar();
        // cursorRect() counts from the viewport's top, hence the scroll value added: at 1000, with
        // the caret at 500 in a view 400 high, the bar goes to 1300. The bar clamps the value, so
        // near either end of the text the caret stays off centre.
        bar->setValue(bar->value() + Browser->cursorRect().center().y() -
                      Browser->viewport()->height() / 2);
    }

    //! The sentence around the found text, to be heard where the eye would read it.
    QString FoundSentence() const
    {
        const QTextCursor found = Browser->textCursor();
        const QString block = found.block().text();
        // The selection counts from the document's start, the finder from the block's: 1215 in a
        // block starting at 1200 gives 15.
        const int at = found.selectionStart() - found.block().position();
        QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, block);
        sentences.setPosition(at);
        const int end = sentences.toNextBoundary();
        // toNextBoundary() has moved the finder, so it is put back before looking for the start.
        sentences.setPosition(at);
        // A match opening its sentence is already on a boundary, and stepping back would add the
        // sentence before: in "Eins. Zwei." a match at 6 keeps start 6 and yields "Zwei.".
        int start = sentences.isAtBoundary() ? at : sentences.toPreviousBoundary();
        start = std::max(start, 0);
        return block.mid(start, (end < 0 ? int(block.size()) : end) - start).trimmed();
    }

    // Searches on from the cursor, past a match still selected, which is how repeated calls
    // advance.
    void FindNext()
    {
        const QString text = Search->text();
        if (text.isEmpty()) {
            Found->clear();
            return;
        }
        bool found = Browser->find(text);
        bool wrapped = false;
        if (!found) {
            // Nothing further down: one more try from the top. If that fails too, the caret stays
            // at the top.
            QTextCursor top = Browser->textCursor();
            top.movePosition(QTextCursor::Start);
            Browser->setTextCursor(top);
            found = Browser->find(text);
            wrapped = found;
        }
        Found->setText(found ? QString() : QStringLiteral("nicht gefunden"));
        if (!found) {
            Announce(this, QStringLiteral("„%1“ nicht gefunden.").arg(text));
            return;
        }
        CentreCaret();
        Announce(this, (wrapped ? QStringLiteral("Von oben: ") : QString()) + FoundSentence());
    }
};

} // namespace

void ShowHelp(QWidget* owner)
{
    // Becomes null when the window is destroyed, for example with its owner, and the next call
    // then builds a new one. Closing merely hides it, so search text and caret are kept.
    static QPointer<THelpWindow> window;
    if (!window)
        window = new THelpWindow(owner);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace velmarin
