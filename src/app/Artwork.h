#pragma once

#include <QIcon>
#include <QPixmap>

namespace velmarin {

//! The six 16 x 16 menu images, drawn by the program: 0 exit (a dark frame with an arrow
//! out of it), 1 a blank sheet, 2 a blue disc with a white play triangle, 3 two overlapping
//! written sheets, 4 a diskette, 5 a speech bubble with a blue "i".
QPixmap MenuImage(int index);

//! The about box's 62 x 62 picture: two light curves across a green rounded grid tile above
//! a grey four-bladed fan.
QPixmap ProgramPicture();

//! The window icon, made from the program picture.
QIcon ProgramIcon();

} // namespace velmarin
