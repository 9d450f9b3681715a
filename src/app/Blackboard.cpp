// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Blackboard.h"

#include "diagram/Overlays.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace velmarin {

namespace {
//! The diagram is a picture to assistive technology, announced with its name and description
//! when it takes the focus.
QAccessibleInterface* DiagramAccessibility(const QString& className, QObject* object)
{
    if (className != QLatin1String("velmarin::TBlackboard") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}
} // namespace

TBlackboard::TBlackboard(QWidget* owner) : QWidget(owner)
{
    static const bool installed = [] {
        QAccessible::installFactory(DiagramAccessibility);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_OpaquePaintEvent);
    diagram_.Bitmap().SetChangeHandler([this] { update(); });
}

void TBlackboard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = diagram_.Bitmap().Image();
    painter.fillRect(event->rect(), palette().window());
    painter.drawImage(QPoint(0, 0), image);
    PaintWindowOverlays(painter, diagram_.Graph(), extras_);
}

void TBlackboard::SetExtras(TDiagramExtras extras)
{
    extras_ = std::move(extras);
    update();
}

} // namespace velmarin
