#pragma once

#include <QFont>

namespace velmarin {

//! The main window's font: Tahoma 8 pt, an 11-pixel em (Wine's Tahoma-compatible font where
//! Tahoma itself is missing, otherwise the system's sans serif at that size). Every property
//! is its own, so no later application or desktop font setting changes it.
QFont WindowFont();

//! The about box's font: "MS Sans Serif" 8 pt, an 11-pixel em (Wine's font where the
//! original is missing).
QFont AboutBoxFont();

//! The distance of two lines of text in `font` as the font itself gives it: its Windows
//! ascent and descent (which leave room for accents and descenders), at least its height.
int LineSpacing(const QFont& font);

} // namespace velmarin
