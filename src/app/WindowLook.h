// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QColor;
class QPainter;
class QPalette;
class QRect;
class QStyle;
class QWidget;
QT_END_NAMESPACE

namespace velmarin {

//! The light palette the window's fixed layout was designed with: the standard palette of
//! the Fusion style, every role of every group set, so that no desktop colour scheme reaches
//! through.
QPalette ClassicPalette();

//! The program's one style object: Fusion, so that the fields and panels keep their shape
//! whatever style the desktop chooses, with the menu bar's keyboard behaviour of the platform
//! the program comes from (a lone Alt opens it; its current entry shows).
QStyle* WindowStyle();

//! Gives `window` and every widget in it the program's style, so that the fixed layout looks
//! the same on every desktop theme, dark ones included. The window sets the classic palette
//! itself, before it creates the widgets that take their colours from it.
void KeepTheLook(QWidget* window);

//! The mark of the keys' place where the style draws none: a dotted frame just inside `rect`.
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour);

} // namespace velmarin
