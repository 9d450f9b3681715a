// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Gradient.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmarin {

// Paints a widget as a row of flat colour bands, worked out anew from its current size on every
// paint.
TGradient::TGradient(Qt::Orientation direction, QColor start, QColor end, QWidget* parent)
    : QWidget(parent), direction_(direction), start_(start), end_(end)
{
    // The bands cover the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor TGradient::BandColor(QColor start, QColor end, int i, int n)
{
    // From 192 to 212, band 50 of 100 gets 202.
    auto channel = [&](int a, int b) { return int(std::lround(a + (b - a) * double(i) / n)); };
    return QColor(channel(start.red(), end.red()), channel(start.green(), end.green()),
                  channel(start.blue(), end.blue()));
}

void TGradient::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool horizontal = direction_ == Qt::Horizontal; // left to right
    const int extent = horizontal ? width() : height();
    // At most one band per pixel, so none is empty; an extent of 0 skips the loop and its
    // divisions.
    const int n = std::min(100, extent);
    for (int i = 0; i < n; ++i) {
        // An extent of 217 gives bands of 2 or 3 pixels, each starting where the last ended.
        const int from = i * extent / n;
        const int to = (i + 1) * extent / n;
        const QRect band =
            horizontal ? QRect(from, 0, to - from, height()) : QRect(0, from, width(), to - from);
        painter.fillRect(band, BandColor(start_, end_, i, n));
    }
}

} // namespace velmarin
