// SPDX-License-Identifier: GPL-3.0-or-later
// A menu bar entry heard by a name other than its caption ("  ? " would be read as "question
// mark"). Qt 6.4's menu item takes its accessible name from the action's text and offers no
// way to set another; this interface stands in for the one entry that has a spoken name.
// Pinned by AccessibilityTest.TheHelpMenuIsAnnouncedByName and EndToEnd.OrcaSpeaksTheSession.

#include "app/a11y/Accessibility.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace velmarin {

namespace {

const char* const SpokenNameProperty = "velmarinSpokenName";

//! A menu bar entry as a screen reader sees it, with its spoken name; everything else as Qt's
//! own menu item offers it.
class SpokenMenuBarEntry : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    SpokenMenuBarEntry(QMenuBar* bar, QAction* action) : bar_(bar), action_(action) {}

    bool isValid() const override { return bar_ && action_; }
    QObject* object() const override { return action_; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(bar_);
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
        return t == QAccessible::Name && action_ ? action_->property(SpokenNameProperty).toString()
                                                 : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        return bar_->actionGeometry(action_).translated(bar_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !bar_->isVisible() || !action_->isVisible();
        s.focused = bar_->activeAction() == action_;
        s.disabled = !action_->isEnabled();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction() && isValid() && action_->isEnabled())
            bar_->setActiveAction(action_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenuBar> bar_;
    QPointer<QAction> action_;
};

QAccessibleInterface* SpokenNameFactory(const QString& className, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (className != QLatin1String("QAction") || !action ||
        !action->property(SpokenNameProperty).isValid())
        return nullptr;
    for (QObject* owner : action->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(owner))
            return new SpokenMenuBarEntry(bar, action);
    return nullptr;
}

} // namespace

void SetSpokenName(QAction* menuBarEntry, const QString& name)
{
    static const bool installed = [] {
        QAccessible::installFactory(SpokenNameFactory);
        return true;
    }();
    (void)installed;
    menuBarEntry->setProperty(SpokenNameProperty, name);
}

} // namespace velmarin
