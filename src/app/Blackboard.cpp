// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Blackboard.h"

#include "app/WindowLook.h"
#include "app/a11y/Accessibility.h"
#include "texts/SpokenTexts.h"
#include "work/BackgroundJob.h"

#include "diagram/Overlays.h"
#include "diagram/Plot.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

#include <memory>
#include <utility>

namespace velmarin {

namespace {
//! The diagram is a picture to assistive technology, announced with its name and description
//! when it takes the focus.
QAccessibleInterface* DiagramAccessibility(const QString& className, QObject* object)
{
    // Qt asks the factory about objects of other classes too, and nullptr leaves those to the
    // other factories. The class is compared as text with its namespace, so renaming either
    // without changing the string here makes the diagram lose this interface with no error from
    // the compiler.
    if (className != QLatin1String("velmarin::TBlackboard") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}
} // namespace

TBlackboard::TBlackboard(QWidget* owner) : QWidget(owner)
{
    // The initialiser of a local static runs once, so the factory is installed with the first
    // blackboard and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(DiagramAccessibility);
        return true;
    }();
    (void)installed;
    // Qt no longer clears the widget before a paint, so paintEvent has to fill the exposed area
    // itself: the picture covers only what it reaches from the top-left corner.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends mouse moves only while a button is held, and the cursor would not
    // follow the pointer.
    setMouseTracking(true);
    layerJob_ = new TBackgroundJob(this);
    // A change of the bitmap makes both the kept layer and one still being painted out of date, so
    // the job is cancelled and the layer dropped before the repaint is asked for.
    diagram_.Bitmap().SetChangeHandler([this] {
        layerJob_->Cancel();
        layer_.Invalidate();
        update();
    });
}

void TBlackboard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    // Another view takes the place of the run's picture, its extras and the cursor. Only the focus
    // frame is still drawn over it.
    if (!view_.isNull()) {
        painter.drawImage(QPoint(0, 0), view_);
        PaintFocusMark(painter);
        return;
    }
    const QImage& bitmap = diagram_.Bitmap().Image();
    const qreal ratio = devicePixelRatioF();
    // The layer is asked for in device pixels: a widget of 600 x 400 at a ratio of 1.5 needs 900 x
    // 600.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QColor background = palette().window().color();
    // A current layer is just copied, whatever the number of markers. One that is out of date is
    // painted right here only while the markers are few enough not to hold up the window.
    if (layer_.Current(bitmap, pixels, ratio) || extras_.Markers.size() <= MarkersPaintedAtOnce) {
        painter.drawImage(QPoint(0, 0), layer_.Picture(bitmap, diagram_.Graph(), extras_, pixels,
                                                       ratio, background));
    } else {
        // Thousands of markers take longer than a blink: painted beside the window, the run's
        // picture shown alone until they are there.
        painter.drawImage(QPoint(0, 0), bitmap);
        // Cursor moves and focus changes repaint the widget while the job runs. They must not
        // start it again, or it might never come to its end.
        if (!layerJob_->Running()) {
            auto picture = std::make_shared<QImage>();
            // The bitmap, graph and extras go to the job as copies, so it does not read the
            // widget's members while the window changes them. The result travels in a shared image
            // that both functions hold.
            layerJob_->Start(
                [picture, bitmap, graph = diagram_.Graph(), extras = extras_, pixels, ratio,
                 background](const std::atomic<bool>& cancel) {
                    *picture = TOverlaidPicture::Painted(bitmap, graph, extras, pixels, ratio,
                                                         background, &cancel);
                },
                [this, picture, key = bitmap.cacheKey()](const QString& error) {
                    if (!error.isEmpty())
                        return;
                    // The key was taken from the bitmap the job painted, not from the one there
                    // when it ends, so the layer is kept under the picture it really shows.
                    layer_.Keep(*picture, key);
                    update();
                });
        }
    }
    if (cursor_)
        PaintCursor(painter);
    PaintFocusMark(painter);
}

bool TBlackboard::PictureReady() const
{
    return !layerJob_->Running();
}

void TBlackboard::PaintFocusMark(QPainter& painter)
{
    if (!tabbedTo_ || !hasFocus())
        return;
    DrawFocusFrame(painter, rect(), palette().color(QPalette::WindowText));
}

void TBlackboard::focusInEvent(QFocusEvent* event)
{
    // Reached with Tab, the diagram shows that it has the keys; after a run, which gives it the
    // focus, the picture stays as it is drawn.
    tabbedTo_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QWidget::focusInEvent(event);
    update();
}

void TBlackboard::focusOutEvent(QFocusEvent* event)
{
    tabbedTo_ = false;
    QWidget::focusOutEvent(event);
    update();
}

void TBlackboard::PaintCursor(QPainter& p)
{
    const TGraph& g = diagram_.Graph();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The clip spares the frame's left and right lines: with the frame from 50 to 450 it covers
    // the columns 51 to 449.
    p.setClipRect(QRect(g.FrameLeft + 1, g.FrameTop, g.FrameRight - g.FrameLeft - 1,
                        g.FrameBottom - g.FrameTop));
    // Half a pixel on, a line one pixel wide fills a single column instead of being smeared over
    // two by antialiasing. mouseMoveEvent takes the same half off again.
    const double cx = g.XToPixel(reading_.x) + 0.5;
    p.setPen(QPen(QColor::fromRgba(Palette::CursorInk), 1));
    p.drawLine(QPointF(cx, g.FrameTop), QPointF(cx, g.FrameBottom));
    if (reading_.T) {
        const double ty = g.YToPixel(*reading_.T) + 0.5;
        QPen line(QColor::fromRgba(Palette::CursorInk), 1, Qt::DashLine);
        p.setPen(line);
        p.drawLine(QPointF(g.FrameLeft, ty), QPointF(g.FrameRight, ty));
        if (reading_.tie) {
            const QPointF liquid(g.XToPixel(reading_.tie->x) + 0.5, ty);
            const QPointF vapour(g.XToPixel(reading_.tie->y) + 0.5, ty);
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(liquid, vapour);
            p.setBrush(Qt::black);
            p.drawEllipse(liquid, 3, 3);
            p.drawEllipse(vapour, 3, 3);
            p.drawEllipse(QPointF(cx, ty), 2, 2);
        }
    }
    p.setClipping(false);

    // The read-out in the corner of the frame whose box covers the fewest curve pixels now.
    const QFontMetrics metrics(font());
    const QStringList lines = reading_.Text().split(u'\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const QSize box(width + 8, int(lines.size()) * metrics.height() + 6);
    const std::array<QPoint, 4> corners = {
        QPoint(g.FrameLeft + 4, g.FrameTop + 4), QPoint(g.FrameRight - 4 - box.width(), g.FrameTop + 4),
        QPoint(g.FrameLeft + 4, g.FrameBottom - 4 - box.height()),
        QPoint(g.FrameRight - 4 - box.width(), g.FrameBottom - 4 - box.height())};
    const double ratio = diagram_.Bitmap().Ratio();
    auto curveAt = [this, ratio](int x, int y) {
        // The corners are in widget coordinates and the bitmap may have more pixels than that,
        // hence the ratio.
        const TColor32 c = diagram_.Bitmap().Pixel(int(x * ratio), int(y * ratio));
        return c != Palette::Background && (c & 0xFFFFFF) != (Palette::Grid & 0xFFFFFF);
    };
    // The legend over the picture is not to be covered: each of its pixels weighs as four of a
    // curve's.
    const QRect legend = LegendRect(g, WindowLegend(extras_));
    QRect best;
    int fewest = -1;
    for (const QPoint& corner : corners) {
        const QRect r(corner, box);
        const QRect hidden = r.intersected(legend);
        // The loop below looks at every second pixel both ways, one in four, while the legend's
        // overlap counts in full: that is where its fourfold weight comes from.
        int covered = legend.isValid() ? hidden.width() * hidden.height() : 0;
        for (int y = r.top(); y <= r.bottom(); y += 2)
            for (int x = r.left(); x <= r.right(); x += 2)
                covered += curveAt(x, y);
        // Only a smaller count replaces the choice, so of equal corners the first in the list
        // wins: top left, top right, bottom left, bottom right.
        if (fewest < 0 || covered < fewest) {
            fewest = covered;
            best = r;
        }
    }
    p.setPen(QColor::fromRgba(Palette::CursorInk));
    p.setBrush(QColor::fromRgba(Palette::ReadOut));
    p.drawRect(best.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(best.left() + 4, best.top() + 3 + i * metrics.height() + metrics.ascent(),
                   lines[i]);
    p.restore();
}

void TBlackboard::SetReader(TReader reader, TReader other)
{
    // The reading shown belongs to the old reader, so the cursor goes before the readers change.
    HideCursor();
    if (other) {
        reader_ = std::move(other);
        other_ = std::move(reader);
    } else {
        reader_ = std::move(reader);
        other_ = nullptr;
    }
}

void TBlackboard::MoveCursor(double x, std::optional<double> T)
{
    if (!reader_ || !view_.isNull())
        return;
    // The name is saved only when the cursor appears. On later moves the accessible name is
    // already a read-out, and saving that would lose the picture's own.
    if (!cursor_)
        name_ = accessibleName();
    cursor_ = true;
    cursorX_ = std::clamp(x, 0.0, 1.0);
    cursorT_ = T;
    reading_ = reader_(cursorX_, cursorT_);
    // A screen reader speaks the read-out as it changes: the focused picture's name changes
    // with it (Orca speaks a new name of the focus; a changed description it cannot take from
    // Qt).
    setAccessibleName(SpokenText(reading_.Text()));
    update();
}

void TBlackboard::HideCursor()
{
    // name_ is valid only while the cursor is shown. Without this return, a second call could put
    // an outdated name back.
    if (!cursor_)
        return;
    cursor_ = false;
    setAccessibleName(name_);
    update();
}

void TBlackboard::keyPressEvent(QKeyEvent* e)
{
    if (!reader_ || !view_.isNull()) {
        QWidget::keyPressEvent(e);
        return;
    }
    const bool coarse = e->modifiers() & Qt::ShiftModifier;
    const TGraph& g = diagram_.Graph();
    // The temperature line moves by 0,1 K (Shift: 1 K) and lands on whole tenths (kelvins).
    const double tStep = coarse ? 1 : 0.1;
    // Steps land on whole hundredths, as the sweep's compositions lie.
    auto stepped = [this](double by) { return std::round((cursorX_ + by) * 100) / 100; };
    switch (e->key()) {
    // With the cursor hidden, the first press only shows it where it last stood, at 0.5 to begin
    // with. Steps past an end are cut by MoveCursor: 0.95 with Shift gives 1.05 and so 1.
    case Qt::Key_Left: MoveCursor(cursor_ ? stepped(coarse ? -0.1 : -0.01) : cursorX_, cursorT_); break;
    case Qt::Key_Right: MoveCursor(cursor_ ? stepped(coarse ? 0.1 : 0.01) : cursorX_, cursorT_); break;
    case Qt::Key_Home: MoveCursor(0, cursorT_); break;
    case Qt::Key_A:
        if (!other_) {
            QWidget::keyPressEvent(e);
            break;
        }
        // The two readers change places and MoveCursor reads again at the same spot, so the
        // read-out is at once that of the other coefficients. A second press swaps them back.
        std::swap(reader_, other_);
        MoveCursor(cursorX_, cursorT_);
        break;
    case Qt::Key_End: MoveCursor(1, cursorT_); break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const double sign = e->key() == Qt::Key_Up ? 1 : -1;
        double t;
        if (cursorT_) {
            // The step is added first and the sum then rounded to a multiple of it: with Shift,
            // 350.4 goes up to 351.4 and lands on 351.
            t = std::round((*cursorT_ + sign * tStep) / tStep) * tStep;
        } else {
            // The line starts in the middle of the two-phase region at the cursor.
            const TReading here = reader_(cursorX_, std::nullopt);
            // The first press only places the line, whichever arrow it was. A bubble point of
            // 350.2 and a dew point of 353.4 give 351.8; if either is missing, the middle of the
            // temperature axis is taken.
            t = here.bubble && here.dewT ? (here.bubble->T + *here.dewT) / 2
                                         : (g.YMin + g.YMax) / 2;
            t = std::round(t * 10) / 10;
        }
        MoveCursor(cursorX_, std::clamp(t, g.YMin, g.YMax));
        break;
    }
    case Qt::Key_Escape:
        if (cursor_) {
            // Escape also forgets the temperature line, while a cursor hidden by the mouse gets
            // its line back when it returns.
            cursorT_.reset();
            HideCursor();
        } else {
            QWidget::keyPressEvent(e);
        }
        break;
    default: QWidget::keyPressEvent(e);
    }
}

void TBlackboard::mouseMoveEvent(QMouseEvent* e)
{
    const TGraph& g = diagram_.Graph();
    const double px = e->position().x();
    // The scale is tested because the composition is found by dividing by it.
    if (reader_ && px >= g.FrameLeft && px <= g.FrameRight && e->position().y() >= g.FrameTop &&
        e->position().y() <= g.FrameBottom && g.XScale > 0)
        // Read at the composition shown, two decimals: the keys give the same values there.
        MoveCursor(std::round((g.XMin + (px - 0.5 - g.FrameLeft) / g.XScale) * 100) / 100,
                   cursorT_);
    else
        HideCursor();
    QWidget::mouseMoveEvent(e);
}

void TBlackboard::leaveEvent(QEvent* e)
{
    HideCursor();
    QWidget::leaveEvent(e);
}

void TBlackboard::SetViewPicture(QImage picture)
{
    // While a view is shown MoveCursor does nothing, so a cursor left on would keep its read-out
    // as the picture's name.
    HideCursor();
    view_ = std::move(picture);
    update();
}

void TBlackboard::SetExtras(TDiagramExtras extras)
{
    extras_ = std::move(extras);
    // A job under way holds a copy of the extras before these, so its picture is of no more use.
    layerJob_->Cancel();
    layer_.Invalidate();
    update();
}

} // namespace velmarin
