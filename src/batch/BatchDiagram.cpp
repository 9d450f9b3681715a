// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchDiagram.h"

#include <QBuffer>

namespace velmarin {

BatchDiagram::BatchDiagram(int scale)
{
    SetUpWindowDiagram(diagram_, scale);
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
