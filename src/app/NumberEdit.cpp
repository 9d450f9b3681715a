// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NumberEdit.h"

#include "app/a11y/Accessibility.h"

#include "texts/NumberTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmarin {

namespace {
constexpr int MaxCharacters = 12;

bool IsSign(QChar c)
{
    return c == u'+' || c == u'-';
}

bool IsDigit(QChar c)
{
    return c.isDigit() && c.unicode() < 128;
}

//! Typing's rule for one character at `position` of `before`, where `removed` characters from
//! there on are replaced: a digit; the separator where the rest holds none; a sign at the first
//! position, where the text holds none yet or a selection is replaced.
bool AcceptsCharacter(QChar c, int position, const QString& before, int removed)
{
    if (IsDigit(c))
        return true;
    const QString separator = DecimalSeparator();
    if (QString(c) == separator)
        return !QString(before).remove(position, removed).contains(separator);
    if (IsSign(c))
        return position == 0 && (removed > 0 || !(before.contains(u'+') || before.contains(u'-')));
    return false;
}

//! One number as a paste may carry it: the locale's separator or a point.
std::optional<double> ReadPastedNumber(const QString& pasted)
{
    return ReadOneNumber(pasted, DecimalSeparator());
}

//! Several numbers separated by tabs, line ends or blanks, as a spreadsheet copies a row or a
//! column; empty when any piece is no number.
QList<double> ReadPastedNumbers(const QString& pasted)
{
    QList<double> values;
    // Qt may hand line ends on as blanks: any run of white space separates.
    static const QRegularExpression separators(QStringLiteral("\\s+"));
    for (const QString& piece : pasted.trimmed().split(separators)) {
        const std::optional<double> value = ReadPastedNumber(piece);
        if (!value)
            return {};
        values << *value;
    }
    return values;
}

} // namespace

//! Every change of the text passes here, whatever brought it: a key, a paste by key, by the
//! middle button or by the context menu, a drop, an input method, undo. The field's rule lives
//! in this one place rather than in each of the ways in.
class TNumberEdit::Gate : public QValidator
{
public:
    explicit Gate(TNumberEdit& field) : QValidator(&field), field_(field) {}

    State validate(QString& input, int& pos) const override
    {
        TNumberEdit& f = field_;
        const QString& before = f.previousText_;
        if (f.showing_ || input == before)
            return Acceptable;
        if (f.covered_)
            return Invalid;
        // What changed: the caret stands after the new text, and what follows it is the old
        // text's tail.
        const int tail = std::clamp(int(input.size()) - pos, 0, int(before.size()));
        const int limit = std::min(pos, int(before.size()) - tail);
        int start = 0;
        while (start < limit && input[start] == before[start])
            ++start;
        const QString inserted = input.mid(start, pos - start);
        const int removed = int(before.size()) - tail - start;
        if (inserted.isEmpty()) {
            // A deletion: by a key it is typing; any other way (an empty paste over a
            // selection, the context menu's cut) it commits at once like a paste.
            f.commitAfterChange_ = !f.typing_;
            return Acceptable;
        }

        if (f.typing_ && inserted.size() == 1)
            return AcceptsCharacter(inserted[0], start, before, removed) &&
                           input.size() <= MaxCharacters
                       ? Acceptable
                       : Invalid;

        // Pasted, dropped or composed: the text it makes must be exactly one number (in the
        // locale's form, with a decimal point or with an exponent), which is committed at once.
        // Filtered character by character, a number from an English page or a spreadsheet
        // would silently become another one (78.3 would read 783).
        if (const std::optional<double> value = ReadPastedNumber(input)) {
            f.pastedValue_ = *value;
            return Acceptable;
        }
        // A row or column of a spreadsheet: one number for this field and each following one,
        // as if typed into them one after the other.
        const QList<double> values = ReadPastedNumbers(input);
        if (values.size() > 1)
            QMetaObject::invokeMethod(
                &f, [&f, values] { emit f.SeveralNumbersPasted(&f, values); },
                Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(
                &f, [&f] { emit f.PasteDone(QStringLiteral("nicht übernommen")); },
                Qt::QueuedConnection);
        return Invalid;
    }

private:
    TNumberEdit& field_;
};

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent)
{
    // The 12 characters bound what is typed and pasted, not what the field shows: the
    // formatted value of a typed ",12345678901" is one character longer, and QLineEdit's
    // own maximum would cut it to another number.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new Gate(*this));
    connect(this, &QLineEdit::textChanged, this, [this] { previousText_ = text(); });
    connect(this, &QLineEdit::textEdited, this, [this] {
        previousText_ = text();
        if (pastedValue_) {
            const double value = *pastedValue_;
            pastedValue_.reset();
            commitAfterChange_ = false;
            Show(Clamp(value));
            emit PasteDone(text());
            return;
        }
        if (commitAfterChange_) {
            commitAfterChange_ = false;
            Commit();
        }
    });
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
    return ReadNumberText(text());
}

std::optional<double> TNumberEdit::Held() const
{
    const double value = Value();
    if (value == 0)
        return std::nullopt;
    return value;
}

void TNumberEdit::SetValue(double value)
{
    Show(Clamp(value));
}

void TNumberEdit::Show(double value)
{
    showing_ = true;
    setText(FieldText(value));
    showing_ = false;
    shownText_ = text();
    previousText_ = shownText_;
}

void TNumberEdit::Commit()
{
    // A value below 0.0001 shows in exponent form ("1E-10"), whose letter typing refuses:
    // filtered again it would read as another number (110). A text the user has not touched
    // since the field formatted it keeps its value.
    const QString shown = text();
    const double value =
        shown == shownText_ ? ReadNumberText(shown) : ReadNumberText(FilterText(shown));
    Show(Clamp(value));
}

QString TNumberEdit::FilterText(const QString& text)
{
    const QString separator = DecimalSeparator();
    QString result;
    bool hasSeparator = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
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

bool TNumberEdit::IsMenuShortcut(const QKeyEvent* e) const
{
    const QKeySequence pressed(e->keyCombination());
    return std::any_of(menuShortcuts_.begin(), menuShortcuts_.end(),
                       [&](const QKeySequence& k) { return k == pressed; });
}

bool TNumberEdit::IsFieldOfThisWindow(const QWidget* widget) const
{
    const auto* field = qobject_cast<const TNumberEdit*>(widget);
    return field && field != this && field->window() == window();
}

bool TNumberEdit::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        // The line edit claims Ctrl+C (and others) before the menu sees them; leave the
        // menu's keys to the menu, and under the diagram every key.
        if (covered_ || IsMenuShortcut(static_cast<QKeyEvent*>(e))) {
            e->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        // Under the diagram nothing is typed, and Tab moves no focus.
        if (covered_) {
            e->accept();
            return true;
        }
        break;
    default:
        break;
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
    typing_ = !e->matches(QKeySequence::Paste);
    QLineEdit::keyPressEvent(e);
    typing_ = false;
}

void TNumberEdit::RestoreEditingState()
{
    const EditingState& s = saved_;
    const int length = int(text().size());
    if (text() == s.text) {
        if (s.selectionStart < 0)
            setCursorPosition(s.cursor);
        else if (s.cursor == s.selectionStart) // selected from right to left
            setSelection(s.selectionStart + s.selectionLength, -s.selectionLength);
        else
            setSelection(s.selectionStart, s.selectionLength);
    } else if (s.selectionStart == 0 && s.selectionLength == s.text.size() && length > 0) {
        selectAll(); // the whole text was selected: the next key replaces it still
    } else {
        setCursorPosition(std::min(s.cursor, length));
    }
}

void TNumberEdit::focusInEvent(QFocusEvent* e)
{
    AnnounceFocusFirst(this);
    const Away away = e->reason() == Qt::PopupFocusReason ? Away::Menu : away_;
    away_ = Away::No;
    switch (away) {
    case Away::Menu:
        // Back from a menu: the field never lost its editing state.
        QLineEdit::focusInEvent(e);
        RestoreEditingState();
        return;
    case Away::Window:
        // Back from a dialog, a disabled window or another program: shown again as it was,
        // with its caret and selection; no handler runs.
        Show(Value());
        QLineEdit::focusInEvent(e);
        RestoreEditingState();
        return;
    case Away::No:
        break;
    }
    Show(Value());
    QLineEdit::focusInEvent(e);
    emit Entered(this);
    // Selected after the enter handler, which may just have completed this very field: what
    // the user types next replaces the whole text.
    if (e->reason() != Qt::MouseFocusReason)
        selectAll();
}

void TNumberEdit::focusOutEvent(QFocusEvent* e)
{
    // The focus has already moved on: the focus widget is where it went.
    const QWidget* next = QApplication::focusWidget();
    const bool toMenu = e->reason() == Qt::PopupFocusReason ||
                        e->reason() == Qt::MenuBarFocusReason ||
                        qobject_cast<const QMenuBar*>(next) || qobject_cast<const QMenu*>(next);
    const bool toField = !toMenu && IsFieldOfThisWindow(next);
    saved_ = {text(), cursorPosition(), hasSelectedText() ? selectionStart() : -1,
              int(selectedText().size())};
    // A menu does not take the field's focus away: it stays uncommitted until a command moves
    // the focus. Anything else commits.
    if (!toMenu)
        Commit();
    QLineEdit::focusOutEvent(e);
    away_ = toField ? Away::No : toMenu ? Away::Menu : Away::Window;
    if (toField)
        emit Left(this);
}

} // namespace velmarin
