#include "app/Blackboard.h"

#include <QPaintEvent>
#include <QPainter>

namespace velmarin {

TBlackboard::TBlackboard(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    diagram_.Bitmap().SetChangeHandler([this] { update(); });
}

void TBlackboard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = diagram_.Bitmap().Image();
    painter.fillRect(event->rect(), palette().window());
    painter.drawImage(QPoint(0, 0), image);
}

} // namespace velmarin
