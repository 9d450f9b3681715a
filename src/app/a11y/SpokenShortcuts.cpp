// SPDX-License-Identifier: GPL-3.0-or-later
// Shortcuts heard with the menu entries and buttons they belong to. Qt 6.4 hands a shortcut to
// AT-SPI as a bare "Ctrl+B" or "Alt+L"; Orca 43 reads a key binding as
// "mnemonic;path;accelerator" and speaks only the accelerator, in GTK's notation ("<Control>b"),
// so it never says a menu item's shortcut nor a button's underlined letter. The interfaces here
// stand in for Qt's own for every entry of a menu or the menu bar and for push buttons, check
// boxes and radio buttons, and offer the binding as Orca reads it; for UI Automation on Windows
// the shortcut stays Qt's "Ctrl+B" (text(Accelerator)). A menu entry may also be heard by a
// name other than its caption ("  ? " would be read as "question mark"): Qt's menu item takes
// its name from the action's text and offers no way to set another.
// Pinned by AccessibilityTest.MenuEntriesAndButtonsSayTheirKeys,
// AccessibilityTest.TheHelpMenuIsAnnouncedByName and EndToEnd.OrcaSpeaksTheSession.

#include "app/a11y/Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace velmarin {

namespace {

const char* const SpokenNameProperty = "velmarinSpokenName";

//! A caption as it reads: "&Speichern" is "Speichern", "A && B" is "A & B".
QString WithoutMnemonic(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

//! The letter after a caption's single "&", lower case; empty where there is none.
QString MnemonicLetter(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption.mid(i + 1, 1).toLower();
        ++i;
    }
    return {};
}

//! A shortcut's first key in GTK's notation, which AT-SPI clients parse: "<Control>b",
//! "<Control><Shift>z", "F1".
QString GtkAccelerator(const QKeySequence& keys)
{
    if (keys.isEmpty())
        return {};
    const QKeyCombination combination = keys[0];
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QString text;
    if (modifiers & Qt::ControlModifier)
        text += QLatin1String("<Control>");
    if (modifiers & Qt::ShiftModifier)
        text += QLatin1String("<Shift>");
    if (modifiers & Qt::AltModifier)
        text += QLatin1String("<Alt>");
    if (modifiers & Qt::MetaModifier)
        text += QLatin1String("<Super>");
    const QString key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    return text + (key.size() == 1 ? key.toLower() : key);
}

} // namespace

QString AtSpiKeyBinding(const QString& caption, const QKeySequence& shortcut)
{
    const QString mnemonic = MnemonicLetter(caption);
    const QString accelerator = GtkAccelerator(shortcut);
    if (mnemonic.isEmpty() && accelerator.isEmpty())
        return {};
    return mnemonic + u';' + u';' + accelerator;
}

namespace {

//! An entry of a menu or the menu bar as a screen reader sees it: as Qt's own menu item, with
//! its spoken name and its shortcut in the notation screen readers read.
class SpokenMenuEntry : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    SpokenMenuEntry(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}

    bool isValid() const override { return owner_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner_);
    }
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() ? QAccessible::queryAccessibleInterface(action_->menu())
                                          : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && action_ && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QVariant spoken = action_->property(SpokenNameProperty);
            return spoken.isValid() ? spoken.toString() : WithoutMnemonic(action_->text());
        }
        case QAccessible::Accelerator: {
            // As Qt's own menu item says it: "Ctrl+B", or "Alt+" and the underlined letter.
            if (!action_->shortcut().isEmpty())
                return action_->shortcut().toString();
            return QKeySequence::mnemonic(action_->text()).toString(QKeySequence::NativeText);
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (auto* bar = qobject_cast<QMenuBar*>(owner_))
            return bar->actionGeometry(action_).translated(bar->mapToGlobal(QPoint(0, 0)));
        if (auto* menu = qobject_cast<QMenu*>(owner_))
            return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
        return {};
    }
    QAccessible::Role role() const override
    {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !owner_->isVisible() || !action_->isVisible();
        if (auto* bar = qobject_cast<QMenuBar*>(owner_))
            s.focused = bar->activeAction() == action_;
        else if (auto* menu = qobject_cast<QMenu*>(owner_))
            s.focused = menu->activeAction() == action_;
        s.disabled = action_->isSeparator() || !action_->isEnabled();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        s.hasPopup = action_->menu() != nullptr;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!action_ || action_->isSeparator())
            return {};
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!isValid() || !action_->isEnabled())
            return;
        if (name == pressAction()) {
            action_->trigger();
        } else if (name == showMenuAction()) {
            if (auto* bar = qobject_cast<QMenuBar*>(owner_)) {
                if (action_->menu() && action_->menu()->isVisible())
                    action_->menu()->hide();
                else
                    bar->setActiveAction(action_);
            } else if (auto* menu = qobject_cast<QMenu*>(owner_)) {
                if (action_->menu() && action_->menu()->isVisible())
                    action_->menu()->hide();
                else
                    menu->setActiveAction(action_);
            }
        }
    }
    QStringList keyBindingsForAction(const QString&) const override
    {
        if (!isValid())
            return {};
        const QString binding = AtSpiKeyBinding(action_->text(), action_->shortcut());
        return binding.isEmpty() ? QStringList() : QStringList{binding};
    }

private:
    QPointer<QWidget> owner_;
    QPointer<QAction> action_;
};

//! A push button, check box or radio button as Qt's own interface offers it, with its
//! underlined letter as a key binding a screen reader speaks ("Alt+L").
class SpokenButton : public QAccessibleWidget
{
public:
    explicit SpokenButton(QAbstractButton* button) : QAccessibleWidget(button)
    {
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)")
                                                   : QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Accelerator) {
            auto* push = qobject_cast<QPushButton*>(button());
            if (push && push->isDefault())
                text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            else
                text = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        } else if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = WithoutMnemonic(button()->text());
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        s.checkable = b->isCheckable();
        s.checked = b->isChecked();
        if (auto* box = qobject_cast<const QCheckBox*>(b))
            s.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        s.pressed = b->isDown();
        if (auto* push = qobject_cast<const QPushButton*>(b)) {
            s.defaultButton = push->isDefault();
            s.hasPopup = push->menu() != nullptr;
        }
        return s;
    }
    QAccessible::Role role() const override
    {
        const QAbstractButton* b = button();
        if (auto* push = qobject_cast<const QPushButton*>(b); push && push->menu())
            return QAccessible::ButtonMenu;
        if (b->isCheckable())
            return b->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            if (role() == QAccessible::ButtonMenu)
                names << showMenuAction();
            else
                names << (button()->isCheckable() ? toggleAction() : pressAction());
        }
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (!widget()->isEnabled())
            return;
        if (name == pressAction() || name == showMenuAction()) {
            if (auto* push = qobject_cast<QPushButton*>(button()); push && push->menu())
                push->showMenu();
            else
                button()->animateClick();
        } else if (name == toggleAction()) {
            button()->toggle();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name != pressAction() && name != toggleAction() && name != showMenuAction())
            return {};
        const QString binding =
            AtSpiKeyBinding(button()->text(), QKeySequence::mnemonic(button()->text()));
        return binding.isEmpty() ? QStringList() : QStringList{binding};
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* SpokenKeysFactory(const QString& className, QObject* object)
{
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (className != QLatin1String("QAction"))
            return nullptr;
        for (QObject* owner : action->associatedObjects())
            if (qobject_cast<QMenuBar*>(owner) || qobject_cast<QMenu*>(owner))
                return new SpokenMenuEntry(static_cast<QWidget*>(owner), action);
        return nullptr;
    }
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox") ||
        className == QLatin1String("QRadioButton"))
        return new SpokenButton(static_cast<QAbstractButton*>(object));
    return nullptr;
}

} // namespace

void InstallSpokenShortcuts()
{
    static const bool installed = [] {
        QAccessible::installFactory(SpokenKeysFactory);
        return true;
    }();
    (void)installed;
}

void SetSpokenName(QAction* menuBarEntry, const QString& name)
{
    InstallSpokenShortcuts();
    menuBarEntry->setProperty(SpokenNameProperty, name);
}

} // namespace velmarin
