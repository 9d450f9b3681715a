#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace velmarin {

//! Tells an X11 window manager that `window` is of fixed size: it offers moving, minimising
//! and closing, and neither resizing nor maximising. Qt's own hints always offer resizing.
//! Does nothing on other platforms.
void SetFixedSizeWindowHints(QWidget* window);

} // namespace velmarin
