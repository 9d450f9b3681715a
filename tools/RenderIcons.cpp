// SPDX-License-Identifier: GPL-3.0-or-later
// velmarin-render-icons FOLDER: writes the program's icon into FOLDER as the desktop's icon
// theme lays it out (hicolor/16x16/apps/org.velmarin.Velmarin.png ... 256x256), the same
// pictures that the window shows as its icon. Run by the build.

#include "app/Artwork.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: velmarin-render-icons FOLDER\n", stderr);
        return 2;
    }
    for (int size : velmarin::ProgramIconSizes) {
        const QString folder =
            QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(folder) || !velmarin::ProgramMark(size).save(
                                          folder + QStringLiteral("/org.velmarin.Velmarin.png"))) {
            std::fprintf(stderr, "velmarin-render-icons: cannot write into %s\n",
                         folder.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
