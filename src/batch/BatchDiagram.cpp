// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchDiagram.h"

#include "diagram/DocumentDiagram.h"
#include "diagram/Overlays.h"
#include "diagram/PngFile.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace velmarin {

BatchDiagram::BatchDiagram(int scale)
{
    SetUpWindowDiagram(diagram_, scale);
}

QByteArray BatchDiagram::Png(const TDiagramExtras& extras) const
{
    // The picture's real resolution, 96 dpi times the scale, so that office programs insert
    // every scale at the same size.
    QImage image = diagram_.Bitmap().Image();
    if (!extras.Markers.empty() || extras.FittedCurves) {
        QPainter painter(&image);
        PaintWindowOverlays(painter, diagram_.Graph(), extras);
    }
    return PngFile(image, DotsPerMetre(int(std::lround(image.devicePixelRatio()))));
}

} // namespace velmarin
