// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace velmarin {

namespace {
QPixmap Blank(int size)
{
    // A new pixmap's pixels are undefined, so it is filled before anything is painted on it.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws a white sheet whose top right corner is cut off by 3 pixels, with blue lines if `written`.
// The painter keeps the pen and brush set here.
void Sheet(QPainter& p, const QRectF& r, bool written)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
    if (written) {
        p.setPen(QPen(QColor(70, 110, 200), 1));
        // A sheet 11 high from 0.5 gets four lines, at 3.5, 5.5, 7.5 and 9.5; the next, 11.5,
        // would lie on its lower edge.
        for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2)
            p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}
} // namespace

QPixmap MenuImage(int index)
{
    // Many edges lie on half pixels because a pen 1 wide then fills one row of pixels; on whole
    // numbers antialiasing would smear it over two.
    QPixmap pixmap = Blank(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: // exit
        p.setPen(QPen(QColor(50, 50, 60), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 9, 13));
        p.setPen(QPen(QColor(200, 40, 40), 2));
        p.drawLine(QPointF(6, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(11.5, 5), QPointF(14.5, 8));
        p.drawLine(QPointF(11.5, 11), QPointF(14.5, 8));
        break;
    case 1: // new
        Sheet(p, QRectF(2.5, 0.5, 11, 15), false);
        break;
    case 2: // start
        p.setPen(QPen(QColor(20, 60, 150), 1));
        p.setBrush(QColor(40, 100, 220));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(6, 4), QPointF(12, 8), QPointF(6, 12)}));
        break;
    case 3: // copy
        Sheet(p, QRectF(0.5, 0.5, 9, 11), true);
        // Drawn second, so its white fill hides the part of the first sheet beneath it.
        Sheet(p, QRectF(5.5, 4.5, 9, 11), true);
        break;
    case 4: // save
        p.setPen(QPen(QColor(30, 30, 80), 1));
        p.setBrush(QColor(60, 70, 160));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 6));
        p.setBrush(QColor(190, 190, 200));
        p.drawRect(QRectF(4.5, 10.5, 7, 5));
        break;
    case 5: { // info
        p.setPen(QPen(QColor(80, 80, 80), 1));
        p.setBrush(QColor(255, 255, 225));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 11), 3, 3);
        bubble.moveTo(4, 11.5);
        bubble.lineTo(3, 15.5);
        bubble.lineTo(8, 11.5);
        // Merges the bubble and its tail into one outline; otherwise the bubble's lower edge would
        // run across the tail's root.
        p.drawPath(bubble.simplified());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 80, 210));
        p.drawEllipse(QRectF(7, 2, 2.2, 2.2));
        p.drawRect(QRectF(7.1, 5, 2, 5));
        break;
    }
    // An index outside 0 to 5 gives a wholly transparent image.
    default:
        break;
    }
    return pixmap;
}

QPixmap ProgramPicture()
{
    return QPixmap::fromImage(ProgramMark(62, QColor(212, 208, 200)));
}

QImage ProgramMark(int size, const QColor& background)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale too: at 16 pixels the factor is about 0.26 and the tile's border of 1.5
    // becomes about 0.4 pixels wide.
    p.scale(size / 62.0, size / 62.0); // drawn on a 62-pixel grid

    // grey four-bladed fan below
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(150, 150, 150));
    const QPointF hub(31, 47);
    for (int blade = 0; blade < 4; ++blade) {
        // Each blade turns about the hub from the same starting state, at 45, 135, 225 and 315
        // degrees; without save and restore the shifts and turns would add up.
        p.save();
        p.translate(hub);
        p.rotate(45 + 90 * blade);
        p.drawEllipse(QRectF(2, -3.5, 12, 7));
        p.restore();
    }
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(hub, 2.5, 2.5);

    // green rounded tile with a grid, above the fan
    const QRectF tile(6, 3, 50, 36);
    p.setPen(QPen(QColor(20, 100, 40), 1.5));
    p.setBrush(QColor(50, 160, 80));
    // Painted after the fan, so it covers the tips of the two upper blades, which reach above its
    // lower edge at 39.
    p.drawRoundedRect(tile, 6, 6);
    p.setPen(QPen(QColor(140, 210, 150), 0.8));
    // Gives vertical lines at 14, 22, 30, 38 and 46; 54 is left out, being 2 from the right edge.
    // The horizontal ones lie at 10, 17, 24 and 31.
    for (qreal x = tile.left() + 8; x < tile.right() - 2; x += 8)
        p.drawLine(QPointF(x, tile.top() + 2), QPointF(x, tile.bottom() - 2));
    for (qreal y = tile.top() + 7; y < tile.bottom() - 2; y += 7)
        p.drawLine(QPointF(tile.left() + 2, y), QPointF(tile.right() - 2, y));

    // two light curves: boiling and dew line meeting at an azeotrope
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(180, 255, 255), 2));
    QPainterPath boiling(QPointF(9, 28));
    // Both curves share their end points; y grows downwards, so control points at 34 rather than
    // 30 make this one sag below the other.
    boiling.cubicTo(QPointF(20, 34), QPointF(30, 34), QPointF(53, 10));
    p.drawPath(boiling);
    p.setPen(QPen(QColor(255, 255, 190), 2));
    QPainterPath dew(QPointF(9, 28));
    dew.cubicTo(QPointF(24, 30), QPointF(42, 30), QPointF(53, 10));
    p.drawPath(dew);
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // The mark is drawn afresh for each size, on a transparent ground, rather than scaled from one
    // bitmap.
    for (int size : ProgramIconSizes)
        icon.addPixmap(QPixmap::fromImage(ProgramMark(size)));
    return icon;
}

} // namespace velmarin
