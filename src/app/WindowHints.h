// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QSize;
class QWidget;
QT_END_NAMESPACE

namespace velmarin {

//! The name of the program's desktop entry, without ".desktop".
inline constexpr char DesktopFileId[] = "org.velmarin.Velmarin";

//! Names the application as its desktop entry knows it: "Velmarin" (the class of its X11
//! windows, the entry's StartupWMClass) and the desktop file name, so that a desktop matches
//! the running window with its launcher and icon. Call after the application exists.
void SetApplicationIdentity();

//! Places `window` in the middle of its screen's available area, its frame included.
void CentreOnScreen(QWidget* window);

//! Places `window` in the middle of `over` (a visible window), inside the available area of
//! the screen `over` is on; in the middle of its own screen where `over` is null or hidden.
void CentreOver(QWidget* window, const QWidget* over);

//! The room a window has on the screen it is on (or the primary one): the available area less a
//! window manager's frame and title bar.
QSize RoomOnScreen(const QWidget* window);

//! Resizes `window` to `wanted`, or to less where its screen has less room (never below its
//! minimum size hint): every window fits the screen it opens on, at 200 % too.
void ResizeWithinScreen(QWidget* window, const QSize& wanted);

//! Tells an X11 window manager that `window` is of fixed size: it offers moving, minimising
//! and closing, and neither resizing nor maximising. Qt's own hints always offer resizing.
//! On Windows it takes the maximise button away. Does nothing on other platforms.
void SetFixedSizeWindowHints(QWidget* window);

} // namespace velmarin
