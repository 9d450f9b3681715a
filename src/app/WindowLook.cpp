// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowLook.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>


namespace velmarin {

namespace {
//! Lets a lone Alt press and release open the menu bar for the keyboard, as on the platform
//! the program comes from; Qt leaves that to the style. While the menu bar has the keyboard
//! without an open menu, its current entry is drawn highlighted as if pressed: Fusion
//! highlights only a pressed entry, so the user would not see where the keyboard is.
class AltKeyMenuStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && widget && widget->hasFocus() &&
            (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem highlighted(*item);
                highlighted.state |= State_Sunken;
                QProxyStyle::drawControl(element, &highlighted, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        // Fusion outlines the default button and the focused one alike; once the keys move the
        // focus, the focused button also carries a dotted frame inside.
        if (element == CE_PushButton && (option->state & State_HasFocus) &&
            (option->state & State_KeyboardFocusChange)) {
            DrawFocusFrame(*painter, option->rect.adjusted(3, 3, -3, -3),
                           option->palette.color(QPalette::ButtonText));
        }
    }
};

} // namespace

void DrawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    painter.save();
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
    painter.restore();
}

QStyle* WindowStyle()
{
    // One object for every window of the program, the application's child.
    static QStyle* const style = [] {
        auto* s = new AltKeyMenuStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        s->setParent(QCoreApplication::instance());
        return s;
    }();
    return style;
}

QPalette ClassicPalette()
{
    const QPalette standard = WindowStyle()->standardPalette();
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            palette.setBrush(g, r, standard.brush(g, r)); // marks the role as the window's own
        }
    return palette;
}

void KeepTheLook(QWidget* window)
{
    QStyle* style = WindowStyle();
    window->setStyle(style);
    // A widget's style reaches none of its children: each gets it on its own.
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!child->isWindow() && !child->testAttribute(Qt::WA_SetStyle))
            child->setStyle(style);
}

} // namespace velmarin
