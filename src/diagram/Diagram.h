// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diagram/Bitmap32.h"
#include "diagram/Graph.h"
#include "diagram/Palette.h"

#include <QStringList>

namespace velmarin {

//! Dashes of the grid lines: four samples grey, four untouched.
constexpr std::array<TColor32, 8> GridPattern = {
    Palette::Grid, Palette::Grid, Palette::Grid, Palette::Grid, 0, 0, 0, 0};

//! The diagram's bitmap, in "Verdana" 8 pt (a metric-similar sans where Verdana is missing),
//! together with its geometry.
class TDiagram
{
public:
    TDiagram();

    TBitmap32& Bitmap() { return bitmap_; }
    const TBitmap32& Bitmap() const { return bitmap_; }
    TGraph& Graph() { return graph_; }
    const TGraph& Graph() const { return graph_; }

    //! Scales the frame for the given ranges and draws the empty diagram: white background,
    //! frame, ticks, dashed grid, labels and titles. Leaves the clip rectangle on the inside
    //! of the frame for the curves. Throws FloatingPointError (before drawing anything) where
    //! no tick step exists.
    void DrawAxes(double xMin, double xMax, double yMin, double yMax);
    //! The scaling phase of DrawAxes alone: lays out the frame (failing where DrawAxes fails)
    //! and draws nothing.
    TAxisSteps LayOut(double xMin, double xMax, double yMin, double yMax);

private:
    TBitmap32 bitmap_;
    TGraph graph_;
};

//! 8 points on a 96 dpi screen, an 11-pixel em, in the first of `families` that exists, every
//! property its own so that no application or desktop font setting changes it: the font of
//! the program's windows and of its diagram.
QFont ElevenPixelFont(const QStringList& families);

//! The font of the diagram's texts.
QFont DiagramFont();

//! Before the Gui application of a program that draws off-screen: Qt's offscreen platform on
//! Windows reads its fonts from one folder, its own (empty) one unless QT_QPA_FONTDIR names
//! another; there it is the system's Fonts folder. Elsewhere nothing changes.
void UseSystemFontsOffScreen();

//! No installed font can draw the diagram's texts (an empty font configuration): every label
//! would come out as empty boxes. Needs a Gui application.
bool DiagramFontMissing();

//! What to tell the user when DiagramFontMissing(), once, in the messages' language:
//! "Es ist keine Schrift installiert: Die Beschriftungen des Diagramms fehlen."
QString DiagramFontMissingMessage();

//! The main window's diagram fills its client area [px].
constexpr int WindowDiagramWidth = 594;
constexpr int WindowDiagramHeight = 356;

//! Makes `diagram` the window's: its bitmap the size of the client area on a screen of
//! `ratio` device pixels per pixel, the axis titles "x (2)" and "T [°C]".
void SetUpWindowDiagram(TDiagram& diagram, double ratio = 1);

} // namespace velmarin
