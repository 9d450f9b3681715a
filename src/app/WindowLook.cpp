// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowLook.h"

#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <memory>

namespace velmarin {

QPalette ClassicPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette standard = fusion ? fusion->standardPalette() : QPalette(Qt::lightGray);
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            palette.setBrush(g, r, standard.brush(g, r)); // marks the role as the window's own
        }
    return palette;
}

QStyle* WindowStyle(QWidget* owner)
{
    QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    if (style)
        style->setParent(owner);
    return style;
}

void KeepTheLook(QWidget* window, QStyle* style)
{
    window->setPalette(ClassicPalette());
    if (!style)
        return;
    window->setStyle(style);
    // A widget's style reaches none of its children: each gets it on its own.
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!child->isWindow() && !child->testAttribute(Qt::WA_SetStyle))
            child->setStyle(style);
}

} // namespace velmarin
