#include "diagram/Bitmap32.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmarin {

TBitmap32::TBitmap32() : image_(0, 0, QImage::Format_ARGB32) {}

void TBitmap32::SetSize(int width, int height)
{
    image_ = QImage(width, height, QImage::Format_ARGB32);
    image_.fill(0u);
    clip_ = image_.rect();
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
    clip_ = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(image_.rect());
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
    if (y < 0 || y >= Height())
        return;
    auto* line = reinterpret_cast<TColor32*>(image_.scanLine(y));
    for (int x = std::max(0, x1); x <= std::min(x2, Width() - 1); ++x)
        line[x] = color;
    Changed();
}

void TBitmap32::VertLine(int x, int y1, int y2, TColor32 color)
{
    if (x < 0 || x >= Width())
        return;
    for (int y = std::max(0, y1); y <= std::min(y2, Height() - 1); ++y)
        reinterpret_cast<TColor32*>(image_.scanLine(y))[x] = color;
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
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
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
    limit(x1, ux, clip.left() - 1.0, clip.right() + 1.0);
    limit(y1, uy, clip.top() - 1.0, clip.bottom() + 1.0);

    const int counter = stippleCounter_;
    if (coloring == Coloring::Stippled)
        stippleCounter_ = int(counter + std::fmod(samples, 8.0)) % 8;
    for (double k = first; k <= last; ++k) {
        TColor32 c = color;
        if (coloring == Coloring::Stippled) {
            c = stipple_[std::size_t(int(counter + std::fmod(k, 8.0)) % 8)];
            if ((c >> 24) == 0)
                continue;
        }
        const double coverage = k < whole ? 1.0 : fraction;
        BlendSample(x1 + ux * k, y1 + uy * k, c, coverage, clip);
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
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setClipRect(clip_);
        painter.setFont(font_);
        painter.setPen(QColor::fromRgba(color));
        painter.drawText(QPointF(x, y + QFontMetrics(font_).ascent()), text);
    }
    Changed();
}

} // namespace velmarin
