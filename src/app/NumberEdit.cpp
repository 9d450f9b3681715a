#include "app/NumberEdit.h"

#include "report/NumberTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace velmarin {

namespace {
constexpr int MaxCharacters = 12;

bool IsSign(QChar c)
{
    return c == u'+' || c == u'-';
}

//! Focus that moves to or from a dialog, a menu or another application: the field commits,
//! but no enter or exit handler runs.
bool LeavesTheWindow(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
} // namespace

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent)
{
    // The 12 characters bound what is typed and pasted, not what the field shows: the
    // formatted value of a typed ",12345678901" is one character longer, and QLineEdit's
    // own maximum would cut it to another number.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAcceptDrops(false); // dropped text would bypass the filter
}

void TNumberEdit::SetLimits(double minValue, double maxValue)
{
    minValue_ = minValue;
    maxValue_ = maxValue;
}

double TNumberEdit::Clamp(double value) const
{
    if (value > maxValue_)
        return maxValue_;
    if (hasMinValue_ && value < minValue_)
        return minValue_;
    return value;
}

void TNumberEdit::SetHasMinValue(bool on)
{
    if (on == hasMinValue_)
        return;
    hasMinValue_ = on;
    if (on && Value() < minValue_)
        SetValue(minValue_);
}

double TNumberEdit::Value() const
{
    return ReadNumber(text());
}

void TNumberEdit::SetValue(double value)
{
    Show(Clamp(value));
}

void TNumberEdit::Show(double value)
{
    setText(value == 0 ? QString() : GeneralNumberText(value));
    shownText_ = text();
}

void TNumberEdit::Commit()
{
    // A value below 0.0001 shows in exponent form ("1E-10"), whose letter typing refuses:
    // filtered again it would read as another number (110). A text the user has not touched
    // since the field formatted it keeps its value.
    const QString shown = text();
    const double value = shown == shownText_ ? ReadNumber(shown) : ReadNumber(FilterText(shown));
    Show(Clamp(value));
}

double TNumberEdit::ReadNumber(const QString& text)
{
    const QString separator = DecimalSeparator();
    QString kept;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            kept += c;
        else if (IsSign(c) || c == u'E' || c == u'e')
            kept += c;
        else if (text.mid(i, separator.size()) == separator) {
            kept += u'.';
            i += int(separator.size()) - 1;
        }
    }
    if (kept.isEmpty())
        return 0;
    if (kept.endsWith(u'-') || kept.endsWith(u'.'))
        kept += u'0';
    bool ok = false;
    const double value = kept.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString TNumberEdit::FilterText(const QString& text)
{
    const QString separator = DecimalSeparator();
    QString result;
    bool hasSeparator = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            result += c;
        } else if (text.mid(i, separator.size()) == separator) {
            if (!hasSeparator)
                result += separator;
            hasSeparator = true;
            i += int(separator.size()) - 1;
        } else if (IsSign(c) && result.isEmpty()) {
            result += c;
        }
    }
    return result.left(MaxCharacters);
}

int TNumberEdit::RoomLeft() const
{
    return MaxCharacters - int(text().size() - selectedText().size());
}

bool TNumberEdit::AcceptsCharacter(QChar c) const
{
    if (c.isDigit() && c.unicode() < 128)
        return true;
    const int position = hasSelectedText() ? selectionStart() : cursorPosition();
    QString rest = text();
    if (hasSelectedText())
        rest.remove(selectionStart(), selectedText().size());
    if (QString(c) == DecimalSeparator())
        return !rest.contains(DecimalSeparator());
    if (IsSign(c))
        return position == 0 &&
               (hasSelectedText() || !(text().contains(u'+') || text().contains(u'-')));
    return false;
}

bool TNumberEdit::IsMenuShortcut(const QKeyEvent* e) const
{
    const QKeySequence pressed(e->keyCombination());
    return std::any_of(menuShortcuts_.begin(), menuShortcuts_.end(),
                       [&](const QKeySequence& k) { return k == pressed; });
}

bool TNumberEdit::event(QEvent* e)
{
    // The line edit claims Ctrl+C (and others) before the menu sees them; leave the menu's
    // keys to the menu.
    if (e->type() == QEvent::ShortcutOverride && IsMenuShortcut(static_cast<QKeyEvent*>(e))) {
        e->ignore();
        return true;
    }
    return QLineEdit::event(e);
}

void TNumberEdit::keyPressEvent(QKeyEvent* e)
{
    if (IsMenuShortcut(e)) {
        // Only reaches the field while the menu item is disabled: then nothing happens.
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        PasteFiltered(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    const QString typed = e->text();
    if (!typed.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        for (QChar c : typed) {
            // Control keys always pass; Delete arrives with the text "\x7f" on X11.
            if (!c.isPrint())
                return QLineEdit::keyPressEvent(e);
            if (!AcceptsCharacter(c) || RoomLeft() < int(typed.size())) {
                e->accept(); // dropped silently
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TNumberEdit::PasteFiltered(const QString& pasted)
{
    if (isReadOnly())
        return;
    insert(pasted.left(std::max(0, RoomLeft()))); // replaces the selection; the rest is cut
    setText(FilterText(text()));
    Commit();
}

void TNumberEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this,
                    [this] { PasteFiltered(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->popup(e->globalPos());
}

void TNumberEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection on X11: filtered like any paste.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        PasteFiltered(QGuiApplication::clipboard()->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TNumberEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // Composed text arrives here instead of as key presses: judge it like typing.
    const QString commit = e->commitString();
    const bool fits = RoomLeft() >= int(commit.size());
    for (QChar c : commit)
        if (!fits || !AcceptsCharacter(c)) {
            QInputMethodEvent filtered;
            QLineEdit::inputMethodEvent(&filtered);
            return;
        }
    QLineEdit::inputMethodEvent(e);
}

void TNumberEdit::focusInEvent(QFocusEvent* e)
{
    const Qt::FocusReason reason = e->reason();
    if (reason == Qt::PopupFocusReason) {
        // Back from a menu: the field never lost its editing state.
        QLineEdit::focusInEvent(e);
        return;
    }
    Show(Value());
    QLineEdit::focusInEvent(e);
    if (!LeavesTheWindow(reason) && OnEnter)
        OnEnter(this);
    // Selected after the enter handler, which may just have completed this very field: what
    // the user types next replaces the whole text.
    if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason)
        selectAll();
}

void TNumberEdit::focusOutEvent(QFocusEvent* e)
{
    const Qt::FocusReason reason = e->reason();
    // A menu opening does not take the field's focus away: it stays uncommitted until a
    // command moves the focus.
    if (reason != Qt::PopupFocusReason)
        Commit();
    QLineEdit::focusOutEvent(e);
    if (!LeavesTheWindow(reason) && OnExit)
        OnExit(this);
}

} // namespace velmarin
