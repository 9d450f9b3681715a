// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace velmarin {

//! The six 16 x 16 menu images, drawn by the program: 0 exit (a dark frame with an arrow
//! out of it), 1 a blank sheet, 2 a blue disc with a white play triangle, 3 two overlapping
//! written sheets, 4 a diskette, 5 a speech bubble with a blue "i".
QPixmap MenuImage(int index);

//! The about box's 62 x 62 picture: two light curves across a green rounded grid tile above
//! a grey four-bladed fan.
QPixmap ProgramPicture();

//! The program's mark at `size` x `size` pixels: the program picture drawn at that size, on
//! `background` (transparent for the icons).
QImage ProgramMark(int size, const QColor& background = Qt::transparent);

//! The sizes of the program's icon in the desktop's icon theme [px].
inline constexpr int ProgramIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

//! The window icon: the program's mark at every icon size, as installed for the desktop.
QIcon ProgramIcon();

} // namespace velmarin
