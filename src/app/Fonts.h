// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace velmarin {

//! The main window's font: Tahoma 8 pt, an 11-pixel em (Wine's Tahoma-compatible font where
//! Tahoma itself is missing, otherwise the system's sans serif at that size). Every property
//! is its own, so no later application or desktop font setting changes it.
QFont WindowFont();

//! The about box's font on a screen of `devicePixelRatio` device pixels per pixel: "MS Sans
//! Serif" 8 pt, an 11-pixel em (Wine's bitmap font where the original is missing); on a scaled
//! screen Tahoma at that size, its advances narrowed by AboutBoxSpacing to MS Sans Serif's text
//! widths.
QFont AboutBoxFont(double devicePixelRatio = 1);

//! Tahoma's advances in percent of its own that give MS Sans Serif's text widths.
constexpr int AboutBoxSpacing = 96;

//! The distance of two lines of text in `font` as the font itself gives it: its Windows
//! ascent and descent (which leave room for accents and descenders), at least its height.
int LineSpacing(const QFont& font);

} // namespace velmarin
