// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpWindow.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace velmarin {

namespace {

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
        Browser = new QTextBrowser(this);
        Browser->setObjectName(QStringLiteral("HelpBrowser"));
        Browser->setAccessibleName(QStringLiteral("Hilfe"));
        Browser->setOpenExternalLinks(false);
        Browser->setSource(QUrl(QStringLiteral("qrc:/help/hilfe.html")));
        // Each Return finds the next place, from the top again after the last.
        connect(Search, &QLineEdit::returnPressed, this, [this] { FindNext(); });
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
        resize(640, 560);
    }

private:
    QLineEdit* Search = nullptr;
    QLabel* Found = nullptr;
    QTextBrowser* Browser = nullptr;

    void FindNext()
    {
        const QString text = Search->text();
        if (text.isEmpty()) {
            Found->clear();
            return;
        }
        bool found = Browser->find(text);
        if (!found) {
            QTextCursor top = Browser->textCursor();
            top.movePosition(QTextCursor::Start);
            Browser->setTextCursor(top);
            found = Browser->find(text);
        }
        Found->setText(found ? QString() : QStringLiteral("nicht gefunden"));
    }
};

} // namespace

void ShowHelp(QWidget* owner)
{
    static QPointer<THelpWindow> window;
    if (!window)
        window = new THelpWindow(owner);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace velmarin
