// SPDX-License-Identifier: GPL-3.0-or-later
// velmarin-render-icons FOLDER: writes the program's icon into FOLDER as the desktop's icon
// theme lays it out (hicolor/16x16/apps/org.velmarin.Velmarin.png ... 256x256), the same
// pictures that the window shows as its icon, and all of them as one Windows icon file
// (FOLDER/org.velmarin.Velmarin.ico), which the Windows programs carry as their resource.
// Run by the build.

#include "app/Artwork.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QtEndian>

#include <cstdio>

namespace {

void AppendLittleEndian16(QByteArray& bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void AppendLittleEndian32(QByteArray& bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

// An .ico file of PNG pictures (Windows Vista and later read them): the directory (reserved,
// type 1, count), an entry of 16 bytes for each picture (width and height, 0 meaning 256; no
// palette; one plane; 32 bits; the PNG's length and place), then the PNGs.
QByteArray IcoFile(const QList<QImage>& pictures)
{
    QList<QByteArray> pngs;
    for (const QImage& picture : pictures) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        pngs.append(png);
    }
    QByteArray ico;
    AppendLittleEndian16(ico, 0);
    AppendLittleEndian16(ico, 1);
    AppendLittleEndian16(ico, static_cast<quint16>(pictures.size()));
    quint32 place = 6 + 16 * static_cast<quint32>(pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        ico.append(static_cast<char>(pictures[i].width() >= 256 ? 0 : pictures[i].width()));
        ico.append(static_cast<char>(pictures[i].height() >= 256 ? 0 : pictures[i].height()));
        ico.append('\0');
        ico.append('\0');
        AppendLittleEndian16(ico, 1);
        AppendLittleEndian16(ico, 32);
        AppendLittleEndian32(ico, static_cast<quint32>(pngs[i].size()));
        AppendLittleEndian32(ico, place);
        place += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        ico.append(png);
    return ico;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: velmarin-render-icons FOLDER\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    QList<QImage> pictures;
    for (int size : velmarin::ProgramIconSizes) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        pictures.append(velmarin::ProgramMark(size));
        if (!QDir().mkpath(folder) ||
            !pictures.last().save(folder + QStringLiteral("/org.velmarin.Velmarin.png"))) {
            std::fprintf(stderr, "velmarin-render-icons: cannot write into %s\n",
                         folder.toLocal8Bit().constData());
            return 1;
        }
    }
    QSaveFile ico(root + QStringLiteral("/org.velmarin.Velmarin.ico"));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(IcoFile(pictures)) < 0 || !ico.commit()) {
        std::fprintf(stderr, "velmarin-render-icons: cannot write %s\n",
                     ico.fileName().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
