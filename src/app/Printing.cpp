// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Printing.h"

#include "diagram/DocumentDiagram.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace velmarin {

void PrintDiagram(QPrinter& printer, const TInputData& inputs, const TPointTable& points,
                  const TDiagramExtras& extras)
{
    PrintPlot(printer, BoilingPlot(inputs, points, extras));
}

void PrintPlot(QPrinter& printer, const TPlot& plot)
{
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF picture = DocumentDiagramSize();
    const double scale = std::min(page.width() / picture.width(), page.height() / picture.height());
    painter.translate((page.width() - picture.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    PaintPlot(painter, plot);
}

} // namespace velmarin
