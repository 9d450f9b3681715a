// SPDX-License-Identifier: GPL-3.0-or-later
// grab-screen FILE [X Y WIDTH HEIGHT]: saves the whole X screen, or that rectangle of it, as
// PNG (for the end-to-end test and for looking at the real window under Xvfb).

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 6) {
        std::fputs("usage: grab-screen FILE [X Y WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    if (argc == 6)
        shot = shot.copy(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                         std::atoi(argv[5]));
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fputs("grab-screen: cannot grab or save the screen\n", stderr);
        return 1;
    }
    return 0;
}
