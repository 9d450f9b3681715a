// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QPalette;
class QStyle;
class QWidget;
QT_END_NAMESPACE

namespace velmarin {

//! The light palette the window's fixed layout was designed with: the standard palette of
//! the Fusion style, every role of every group set, so that no desktop colour scheme reaches
//! through.
QPalette ClassicPalette();

//! A new Fusion style, owned by `owner`: the fields and panels keep their shape whatever
//! style the desktop chooses.
QStyle* WindowStyle(QWidget* owner);

//! Gives `window` and every widget in it `style` and the classic palette, so that the fixed
//! layout looks the same on every desktop theme, dark ones included.
void KeepTheLook(QWidget* window, QStyle* style);

} // namespace velmarin
