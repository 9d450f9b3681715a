// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

QT_BEGIN_NAMESPACE
class QString;
QT_END_NAMESPACE

namespace velmarin {

using TColor32 = std::uint32_t; //!< 0xAARRGGBB

//! A 32-bit ARGB raster with exactly the operations the diagram draws with. Nothing is ever
//! written outside the bitmap.
//!
//! The raster can stand for a canvas on a denser screen: with a device pixel ratio r it has
//! r times the pixels in each direction and carries r, so that it is shown one to one. All
//! drawing takes logical coordinates (the canvas's pixels) and scales them; lines are round(r)
//! device pixels wide, stipple entries round(r) samples long, texts r times as large. At
//! r = 1 logical and device pixels are the same.
class TBitmap32
{
public:
    TBitmap32();

    //! A canvas of width x height logical pixels on a screen of `ratio` device pixels per
    //! logical pixel: round(width * ratio) x round(height * ratio) pixels.
    void SetSize(int width, int height, double ratio = 1);
    int Width() const { return width_; }   //!< [logical px]
    int Height() const { return height_; } //!< [logical px]
    double Ratio() const { return ratio_; }
    const QImage& Image() const { return image_; }
    //! The colour of the device pixel (x, y).
    TColor32 Pixel(int x, int y) const;

    //! Nesting counter; while above 0 drawing does not call the change handler.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }
    //! Called after drawing outside an update, and when the outermost update ends.
    void SetChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    //! Right and bottom exclusive; cut to the bitmap.
    void SetClipRect(int left, int top, int right, int bottom);
    //! The clip rectangle in device pixels.
    QRect ClipRect() const { return clip_; }

    //! Sets every pixel of the clip rectangle, without blending.
    void Clear(TColor32 color);
    //! Pixels x1 to x2 of row y, both included, without blending.
    void HorzLine(int x1, int y, int x2, TColor32 color);
    //! Pixels y1 to y2 of column x, both included, without blending.
    void VertLine(int x, int y1, int y2, TColor32 color);

    //! Anti-aliased line: samples one pixel length apart from (x1, y1) toward (x2, y2), each
    //! blended into its 2 x 2 pixels with bilinear weights; the end point is not drawn, the
    //! leftover fraction gives a last sample scaled by it.
    void LineFS(float x1, float y1, float x2, float y2, TColor32 color);
    //! The same, clipped to the clip rectangle.
    void LineFSClipped(float x1, float y1, float x2, float y2, TColor32 color);
    //! As LineFS, sample k coloured by stipple entry (counter + k) mod 8; the counter
    //! advances one entry per sample, transparent entries leave the pixels alone.
    void LineFSP(float x1, float y1, float x2, float y2);
    void SetStipple(const std::array<TColor32, 8>& pattern) { stipple_ = pattern; }
    void ResetStippleCounter() { stippleCounter_ = 0; }

    void SetFont(const QFont& font) { font_ = font; }
    int TextWidth(const QString& text) const;
    //! Anti-aliased text with the top-left corner of its cell at (x, y), clipped.
    void RenderText(int x, int y, const QString& text, TColor32 color);

private:
    enum class Coloring
    {
        Solid,
        Stippled
    };
    void Line(float x1, float y1, float x2, float y2, TColor32 color, const QRect& clip,
              Coloring coloring);
    void BlendSample(double x, double y, TColor32 color, double coverage, const QRect& clip);
    void BlendPixel(int x, int y, TColor32 color, double weight);
    void Changed();
    //! The first device pixel of logical pixel `v`.
    int Device(int v) const;

    QImage image_;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1;
    int lineWidth_ = 1; //!< round(ratio) device pixels
    QRect clip_;
    int updateCount_ = 0;
    std::function<void()> changed_;
    std::array<TColor32, 8> stipple_{};
    int stippleCounter_ = 0;
    QFont font_;
};

} // namespace velmarin
