// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's pictures as PNG files, written by the program itself: they are opaque line
// drawings on white, for which unfiltered 8-bit RGB rows and zlib's fastest level give files
// about as small as a general writer's in a fraction of its time — a batch of a thousand
// mixtures writes a thousand of them.

#include <QByteArray>

QT_BEGIN_NAMESPACE
class QImage;
QT_END_NAMESPACE

namespace velmarin {

//! `image` as a PNG file: 8-bit RGB (the picture is opaque; alpha is dropped), its resolution
//! of `dotsPerMetre` in both directions in a pHYs chunk so that office programs insert it at
//! its size. An empty image gives an empty array.
QByteArray PngFile(const QImage& image, int dotsPerMetre);

} // namespace velmarin
