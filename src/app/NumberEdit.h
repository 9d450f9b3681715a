#pragma once

#include <QKeySequence>
#include <QLineEdit>
#include <QList>

#include <functional>

namespace velmarin {

//! A validating number field: filters what is typed and pasted, commits, clamps and formats
//! its text whenever it loses the focus, and tells its window when the focus moves between
//! fields (exit of the old field, then entry of the new one).
//!
//! Typing accepts digits, the locale's decimal separator once, and a sign only at the first
//! position (where there is none yet or a selection is replaced); anything else is dropped.
//! At most 12 characters. A value of 0 shows as an empty field.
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
    //! Clamps, stores and shows the value; sends no notification.
    void SetValue(double value);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }

    //! Handlers of the window, with the field as argument.
    std::function<void(TNumberEdit*)> OnEnter;
    std::function<void(TNumberEdit*)> OnExit;

    //! Key combinations that belong to the window's menu: the field neither uses them nor
    //! lets them through to its own editing (Ctrl+C copies nothing from the field).
    void SetMenuShortcuts(const QList<QKeySequence>& keys) { menuShortcuts_ = keys; }

    //! Commits the shown text: filters it, reads and clamps the value, shows it formatted.
    void Commit();

    //! The text read as a number, as the field reads it: 0 for an empty or unreadable text.
    static double ReadNumber(const QString& text);
    //! The text with every character removed that typing would refuse at its position.
    static QString FilterText(const QString& text);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    bool AcceptsCharacter(QChar c) const;
    //! How many characters may still be typed or pasted over the selection.
    int RoomLeft() const;
    bool IsMenuShortcut(const QKeyEvent* e) const;
    void PasteFiltered(const QString& pasted);
    void Show(double value);
    double Clamp(double value) const;

    double minValue_ = 0;
    double maxValue_ = 0;
    bool hasMinValue_ = false;
    int tabOrder_ = 0;
    QList<QKeySequence> menuShortcuts_;
    QString shownText_; //!< the text the field last formatted itself
};

} // namespace velmarin
