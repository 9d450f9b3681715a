// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Bitmap32.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmarin {

TBitmap32::TBitmap32() : image_(0, 0, QImage::Format_ARGB32) {}

void TBitmap32::SetSize(int width, int height, double ratio)
{
    width_ = width;
    height_ = height;
    ratio_ = ratio > 0 ? ratio : 1;
    lineWidth_ = std::max(1, int(std::lround(ratio_)));
    // Rounded as Qt rounds a logical size to device pixels.
    image_ = QImage(QSizeF(QSizeF(width, height) * ratio_).toSize(), QImage::Format_ARGB32);
    image_.setDevicePixelRatio(ratio_);
    image_.fill(0u);
    clip_ = image_.rect();
}

int TBitmap32::Device(int v) const
{
    return int(std::floor(v * ratio_));
}

TColor32 TBitmap32::Pixel(int x, int y) const
{
    return image_.rect().contains(x, y) ? TColor32(image_.pixel(x, y)) : 0u;
}

void TBitmap32::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0 && changed_)
        changed_();
}

void TBitmap32::Changed()
{
    if (updateCount_ == 0 && changed_)
        changed_();
}

void TBitmap32::SetClipRect(int left, int top, int right, int bottom)
{
    // right and bottom are exclusive; QRect's are inclusive
    clip_ = QRect(QPoint(Device(left), Device(top)), QPoint(Device(right) - 1, Device(bottom) - 1))
                .intersected(image_.rect());
}

void TBitmap32::Clear(TColor32 color)
{
    for (int y = clip_.top(); y <= clip_.bottom(); ++y) {
        auto* line = reinterpret_cast<TColor32*>(image_.scanLine(y));
        std::fill(line + clip_.left(), line + clip_.right() + 1, color);
    }
    Changed();
}

void TBitmap32::HorzLine(int x1, int y, int x2, TColor32 color)
{
    const int top = Device(y);
    const int left = std::max(0, Device(x1));
    const int right = std::min(Device(x2) + lineWidth_ - 1, image_.width() - 1);
    for (int row = std::max(0, top); row < std::min(top + lineWidth_, image_.height()); ++row) {
        auto* line = reinterpret_cast<TColor32*>(image_.scanLine(row));
        for (int column = left; column <= right; ++column)
            line[column] = color;
    }
    Changed();
}

void TBitmap32::VertLine(int x, int y1, int y2, TColor32 color)
{
    const int first = Device(x);
    const int top = std::max(0, Device(y1));
    const int bottom = std::min(Device(y2) + lineWidth_ - 1, image_.height() - 1);
    for (int row = top; row <= bottom; ++row) {
        auto* line = reinterpret_cast<TColor32*>(image_.scanLine(row));
        for (int column = std::max(0, first); column < std::min(first + lineWidth_, image_.width());
             ++column)
            line[column] = color;
    }
    Changed();
}

void TBitmap32::LineFS(float x1, float y1, float x2, float y2, TColor32 color)
{
    Line(x1, y1, x2, y2, color, image_.rect(), Coloring::Solid);
}

void TBitmap32::LineFSClipped(float x1, float y1, float x2, float y2, TColor32 color)
{
    Line(x1, y1, x2, y2, color, clip_, Coloring::Solid);
}

void TBitmap32::LineFSP(float x1, float y1, float x2, float y2)
{
    Line(x1, y1, x2, y2, 0, image_.rect(), Coloring::Stippled);
}

void TBitmap32::Line(float x1, float y1, float x2, float y2, TColor32 color, const QRect& clip,
                     Coloring coloring)
{
    // In device pixels from here on.
    const double startX = double(x1) * ratio_;
    const double startY = double(y1) * ratio_;
    const double dx = double(x2) * ratio_ - startX;
    const double dy = double(y2) * ratio_ - startY;
    const double length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length))
        return;
    const double ux = dx / length;
    const double uy = dy / length;
    // Whole samples one pixel apart; the end point itself is not drawn, and what is left
    // of a pixel gives one more sample scaled by that fraction.
    const double whole = std::floor(length);
    const double fraction = length - whole;
    const double samples = whole + (fraction > 0 ? 1 : 0);

    // A stipple entry lasts lineWidth_ samples, so that the dashes scale with the screen.
    const int counter = stippleCounter_;
    const double entries = std::ceil(samples / lineWidth_);
    if (coloring == Coloring::Stippled)
        stippleCounter_ = int(counter + std::fmod(entries, 8.0)) % 8;

    // A wider line is lineWidth_ lines one device pixel apart, toward the right and down.
    double normalX = -uy;
    double normalY = ux;
    if (normalX + normalY < 0) {
        normalX = -normalX;
        normalY = -normalY;
    }
    for (int offset = 0; offset < lineWidth_; ++offset) {
        const double sx = startX + normalX * offset;
        const double sy = startY + normalY * offset;
        // Only samples that can touch the clip rectangle are drawn. Finding their range first
        // keeps a line that runs far outside (a wild temperature) from taking forever; the
        // positions and the stipple entries of the drawn samples are those of the whole line.
        double first = 0;
        double last = samples - 1;
        auto limit = [&](double start, double step, double low, double high) {
            if (step == 0) {
                if (start < low || start > high)
                    last = -1;
                return;
            }
            double a = (low - start) / step;
            double b = (high - start) / step;
            if (a > b)
                std::swap(a, b);
            first = std::max(first, std::ceil(a));
            last = std::min(last, std::floor(b));
        };
        limit(sx, ux, clip.left() - 1.0, clip.right() + 1.0);
        limit(sy, uy, clip.top() - 1.0, clip.bottom() + 1.0);

        if (!(first <= last))
            continue;
        // However far away the line starts, no more samples can reach the rectangle than
        // its diagonal holds. Counting them with an integer ends even where the sample index
        // is too large for an increment of one to change it.
        const double reach = std::hypot(clip.width() + 3.0, clip.height() + 3.0) + 2;
        const auto count = static_cast<long long>(std::min(last - first, reach)) + 1;
        for (long long j = 0; j < count; ++j) {
            const double k = first + double(j);
            TColor32 c = color;
            if (coloring == Coloring::Stippled) {
                const double entry = lineWidth_ == 1 ? k : std::floor(k / lineWidth_);
                c = stipple_[std::size_t(int(counter + std::fmod(entry, 8.0)) % 8)];
                if ((c >> 24) == 0)
                    continue;
            }
            const double coverage = k < whole ? 1.0 : fraction;
            BlendSample(sx + ux * k, sy + uy * k, c, coverage, clip);
        }
    }
    Changed();
}

void TBitmap32::BlendSample(double x, double y, TColor32 color, double coverage, const QRect& clip)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    if (fx < clip.left() - 1 || fx > clip.right() || fy < clip.top() - 1 || fy > clip.bottom())
        return;
    const int ix = int(fx);
    const int iy = int(fy);
    const double wx = x - fx;
    const double wy = y - fy;
    const struct
    {
        int x, y;
        double w;
    } cells[] = {{ix, iy, (1 - wx) * (1 - wy)},
                 {ix + 1, iy, wx * (1 - wy)},
                 {ix, iy + 1, (1 - wx) * wy},
                 {ix + 1, iy + 1, wx * wy}};
    for (const auto& cell : cells)
        if (cell.w > 0 && clip.contains(cell.x, cell.y))
            BlendPixel(cell.x, cell.y, color, cell.w * coverage);
}

void TBitmap32::BlendPixel(int x, int y, TColor32 color, double weight)
{
    const double a = double(color >> 24) / 255.0 * weight;
    auto& pixel = reinterpret_cast<TColor32*>(image_.scanLine(y))[x];
    TColor32 out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const double src = double((shift == 24 ? 0xFFu : (color >> shift)) & 0xFFu);
        const double dst = double((pixel >> shift) & 0xFFu);
        out |= TColor32(std::lround(dst + (src - dst) * a)) << shift;
    }
    pixel = out;
}

int TBitmap32::TextWidth(const QString& text) const
{
    return QFontMetrics(font_).horizontalAdvance(text);
}

void TBitmap32::RenderText(int x, int y, const QString& text, TColor32 color)
{
    if (clip_.isEmpty())
        return;
    {
        // The painter works in logical pixels on an image that carries its ratio: the text
        // comes out ratio times as large, at the scaled place.
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (ratio_ == 1)
            painter.setClipRect(clip_);
        else
            painter.setClipRect(QRectF(clip_.x() / ratio_, clip_.y() / ratio_,
                                       clip_.width() / ratio_, clip_.height() / ratio_));
        painter.setFont(font_);
        painter.setPen(QColor::fromRgba(color));
        painter.drawText(QPointF(x, y + QFontMetrics(font_).ascent()), text);
    }
    Changed();
}

} // namespace velmarin
