// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QLineEdit>
#include <QList>

#include <optional>

namespace velmarin {

//! A validating number field: filters what is typed and pasted, commits, clamps and formats
//! its text whenever it loses the focus, and tells its window when the focus moves between
//! fields (exit of the old field, then entry of the new one).
//!
//! Typing accepts digits, the locale's decimal separator once, and a sign only at the first
//! position (where there is none yet or a selection is replaced); anything else is dropped.
//! At most 12 characters. Text that arrives any other way (a paste by key, mouse or menu, a
//! drop, an input method) must make exactly one number, in the locale's form, with a decimal
//! point or with an exponent: it is read as that number, clamped and committed at once.
//! Several numbers separated by tabs or line ends pasted over the whole text are handed to the
//! window (SeveralNumbersPasted) for this field and the following ones; anything else changes
//! nothing. A value of 0 shows as an empty field.
class TNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget* parent = nullptr);

    double MinValue() const { return minValue_; }
    double MaxValue() const { return maxValue_; }
    void SetLimits(double minValue, double maxValue);

    bool HasMinValue() const { return hasMinValue_; }
    //! Switching the lower limit on clamps the value up to MinValue at once.
    void SetHasMinValue(bool on);

    //! True when the shown text is empty.
    bool IsEmpty() const { return text().isEmpty(); }
    //! The number the shown text reads as; 0 for an empty field.
    double Value() const;
    //! What the field holds for the work: its value, none where it reads 0 (as an empty field
    //! does; a 0 shows as one once committed).
    std::optional<double> Held() const;
    //! Clamps, stores and shows the value; sends no notification.
    void SetValue(double value);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }

    //! Key combinations that belong to the window's menu: the field neither uses them nor
    //! lets them through to its own editing (Ctrl+C copies nothing from the field).
    void SetMenuShortcuts(const QList<QKeySequence>& keys) { menuShortcuts_ = keys; }

    //! While something covers the field (the diagram), keys that would edit it or move the
    //! focus to another field do nothing; the menu's keys still work.
    void SetCovered(bool covered) { covered_ = covered; }
    bool IsCovered() const { return covered_; }

    //! Commits the shown text: filters it, reads and clamps the value, shows it formatted.
    void Commit();

signals:
    //! The focus came to `field` from anywhere but a menu, a dialog or another program.
    void Entered(TNumberEdit* field);
    //! The focus went from `field` to another field of the window, after the field committed.
    void Left(TNumberEdit* field);
    //! A row or column of numbers was pasted over the whole text of `field`.
    void SeveralNumbersPasted(TNumberEdit* field, const QList<double>& values);
    //! What a paste of one number did, in words for a listener: the value that landed, or
    //! that nothing was taken.
    void PasteDone(const QString& said);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    class Gate;
    //! The text with every character removed that typing would refuse at its position.
    static QString FilterText(const QString& text);
    friend class Gate;

    //! Where the focus went when the field lost it.
    enum class Away
    {
        No,     //!< the field has it, or it went to another field of the window
        Menu,   //!< a menu took it; the field stays uncommitted
        Window, //!< a dialog, a disabled window or another program took it
    };
    //! The caret and selection of a text, to show again when the focus comes back.
    struct EditingState
    {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };

    bool IsMenuShortcut(const QKeyEvent* e) const;
    bool IsFieldOfThisWindow(const QWidget* widget) const;
    void RestoreEditingState();
    void Show(double value);
    double Clamp(double value) const;

    double minValue_ = 0;
    double maxValue_ = 0;
    bool hasMinValue_ = false;
    int tabOrder_ = 0;
    bool covered_ = false;
    QList<QKeySequence> menuShortcuts_;
    QString shownText_;    //!< the text the field last formatted itself
    QString previousText_; //!< the text before the change the gate is judging
    bool showing_ = false; //!< the field itself is setting its text
    bool typing_ = false;  //!< a key press is being handled
    bool commitAfterChange_ = false;
    std::optional<double> pastedValue_; //!< the number a paste brought, to commit
    Away away_ = Away::No;
    EditingState saved_;
};

} // namespace velmarin
