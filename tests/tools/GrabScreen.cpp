// grab-screen FILE: saves the whole X screen as PNG (for the end-to-end test and for looking
// at the real window under Xvfb).

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: grab-screen FILE\n", stderr);
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fputs("grab-screen: cannot grab or save the screen\n", stderr);
        return 1;
    }
    return 0;
}
