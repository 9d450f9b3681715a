// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every colour the program draws with, 0xAARRGGBB: the window's diagram, what lies over it and
// over the pictures for documents, the pictures' own curves, the reading cursor.

#include <cstdint>

namespace velmarin::Palette {

// The window's diagram (its raster, as the run draws it).
constexpr std::uint32_t Background = 0xFFFFFFFF;
constexpr std::uint32_t Ink = 0xFF000000; //!< frame, ticks and texts
constexpr std::uint32_t Grid = 0xFFBFBFBF;
constexpr std::uint32_t Curve = 0xFF00FFFF;

// Over the window's diagram and the pictures alike.
//! Purple: reads on white, and is neither the window's cyan nor the documents' blue and red.
constexpr std::uint32_t Marker = 0xFF7B1FA2;
//! A point the student left out of the fit: mid grey, plainly not one of the curves' colours.
constexpr std::uint32_t LeftOutMarker = 0xFF9E9E9E;
//! The fitted lines over the window's cyan curves: dark cyan, dashed.
constexpr std::uint32_t WindowFitted = 0xFF007070;
//! The ideal mixture's lines (Raoult's law), dotted: orange, neither cyan nor purple, and
//! readable on the window's picture and on white alike.
constexpr std::uint32_t WindowIdeal = 0xFFE67E00;

// The pictures for documents: curves that print and read on white.
constexpr std::uint32_t BoilingLine = 0xFF1F4E9C; //!< dark blue
constexpr std::uint32_t DewLine = 0xFFC0392B;     //!< red
//! A guide line of a view (the x-y diagram's diagonal, the zero of ln γ).
constexpr std::uint32_t Guide = 0xFF808080;

// The reading cursor.
constexpr std::uint32_t CursorInk = 0xFF404040; //!< its lines and the read-out's frame
constexpr std::uint32_t ReadOut = 0xFFFFFFE1;   //!< the read-out's box

} // namespace velmarin::Palette
