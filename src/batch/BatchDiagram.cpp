#include "BatchDiagram.h"

#include <QBuffer>

namespace velmarin {

BatchDiagram::BatchDiagram()
{
    diagram_.Bitmap().SetSize(DiagramWidth, DiagramHeight);
    diagram_.Graph().XTitle = QStringLiteral("x (2)");
    diagram_.Graph().YTitle = QStringLiteral("T [°C]");
}

QByteArray BatchDiagram::Png() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    diagram_.Bitmap().Image().save(&buffer, "PNG");
    return bytes;
}

} // namespace velmarin
