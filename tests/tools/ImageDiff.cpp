// SPDX-License-Identifier: GPL-3.0-or-later
// image-diff A B X Y W H [--second-at BX BY]: how many pixels of the rectangle (X, Y, W, H)
// of image A differ from the same rectangle of image B (or from the one at BX, BY of B).
// Prints the count and the share in percent, e.g. "12 of 211464 (0.006 %)".

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // it shows nothing
    QGuiApplication app(argc, argv);
    if (argc != 7 && !(argc == 10 && QByteArray(argv[7]) == "--second-at")) {
        std::fputs("usage: image-diff A B X Y W H [--second-at BX BY]\n", stderr);
        return 2;
    }
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    const QRect r(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    const QPoint shift =
        argc == 10 ? QPoint(std::atoi(argv[8]), std::atoi(argv[9])) - r.topLeft() : QPoint(0, 0);
    if (a.isNull() || b.isNull() || !a.rect().contains(r) ||
        !b.rect().contains(r.translated(shift))) {
        std::fputs("image-diff: cannot read the images, or the rectangle lies outside\n", stderr);
        return 1;
    }
    long different = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            different += a.pixel(x, y) != b.pixel(x + shift.x(), y + shift.y());
    const long all = long(r.width()) * r.height();
    // With a point whatever the locale: scripts read the share.
    const QByteArray share = QByteArray::number(100.0 * double(different) / double(all), 'f', 3);
    std::printf("%ld of %ld (%s %%)\n", different, all, share.constData());
    return 0;
}
