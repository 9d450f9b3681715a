// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Diagram.h"

#include "texts/NumberTexts.h"
#include "texts/PictureTexts.h"
#include "texts/Translations.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace velmarin {

QFont ElevenPixelFont(const QStringList& families)
{
    QFont font(families.value(0));
    font.setFamilies(families);
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    // Hinted in height alone, as a Debian desktop does by default (fontconfig's hintslight):
    // the same glyphs on every desktop and on Windows, whatever hinting the system prefers.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setResolveMask(QFont::AllPropertiesResolved); // no application font reaches it
    return font;
}

QFont DiagramFont()
{
    // Verdana 8 pt. DejaVu Sans, which grew out of Bitstream Vera, is the closest free match
    // where Verdana is missing.
    return ElevenPixelFont({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
}

void UseSystemFontsOffScreen()
{
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        wchar_t windows[MAX_PATH];
        const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
            qputenv("QT_QPA_FONTDIR",
                    (QString::fromWCharArray(windows, int(length)) + QStringLiteral("\\Fonts"))
                        .toLocal8Bit());
    }
#endif
}

bool DiagramFontMissing()
{
    // Without a single font file fontconfig still names its aliases (Sans Serif ...), but
    // nothing resolves to a real face.
    return QFontInfo(DiagramFont()).family().isEmpty();
}

QString DiagramFontMissingMessage()
{
    return Texts::tr("No font is installed: the diagram's labels are missing.");
}

void SetUpWindowDiagram(TDiagram& diagram, double ratio)
{
    diagram.Bitmap().SetSize(WindowDiagramWidth, WindowDiagramHeight, ratio);
    diagram.Graph().XTitle = PictureWords().compositionAxis;
    diagram.Graph().YTitle = PictureWords().temperatureAxis;
}

TDiagram::TDiagram()
{
    bitmap_.SetFont(DiagramFont());
}

TAxisSteps TDiagram::LayOut(double xMin, double xMax, double yMin, double yMax)
{
    const TBitmap32& b = bitmap_;
    return ScaleGraph(graph_, xMin, xMax, yMin, yMax, b.Width(), b.Height(),
                      [&b](const QString& text) { return b.TextWidth(text); });
}

void TDiagram::DrawAxes(double xMin, double xMax, double yMin, double yMax)
{
    using namespace Palette;
    TBitmap32& b = bitmap_;
    TGraph& g = graph_;
    const TAxisSteps steps = LayOut(xMin, xMax, yMin, yMax);

    const int tickLength = TickLength(g);
    const int labelGap = LabelGap(g);
    b.BeginUpdate();
    b.SetClipRect(0, 0, b.Width(), b.Height());
    b.Clear(Background);

    b.HorzLine(g.FrameLeft, g.FrameBottom, g.FrameRight, Ink);
    b.VertLine(g.FrameLeft, g.FrameTop, g.FrameBottom - 1, Ink);
    b.VertLine(g.FrameRight, g.FrameTop, g.FrameBottom - 1, Ink);

    // Right of the frame; a face wider than Verdana moves the title left just enough to keep
    // it whole inside the bitmap.
    const int xTitleLeft = std::min(g.FrameRight + labelGap, b.Width() - b.TextWidth(g.XTitle));
    b.RenderText(xTitleLeft, g.FrameBottom - 2 * tickLength, g.XTitle, Ink);
    b.RenderText(tickLength, labelGap + 2 * tickLength, g.YTitle, Ink);
    b.SetStipple(GridPattern);

    ForEachTick(steps.XStep, g.XMin, g.XMax, TickStride(steps.XStep * g.XScale), [&](double v) {
        const float p = g.XToPixel(v);
        const QString label = GeneralNumberText(v);
        b.LineFS(p, float(g.FrameBottom + 1), p, float(g.FrameBottom + tickLength + 1), Ink);
        if (v > g.XMin && g.FrameRight > p) {
            b.ResetStippleCounter();
            b.LineFSP(p, float(g.FrameTop + 1), p, float(g.FrameBottom));
        }
        const int q = int(std::nearbyint(p));
        b.RenderText(q - b.TextWidth(label) / 2, g.FrameBottom + 2 * tickLength - 1, label, Ink);
    });
    ForEachTick(steps.YStep, g.YMin, g.YMax, TickStride(steps.YStep * g.YScale), [&](double v) {
        const float p = g.YToPixel(v);
        const QString label = GeneralNumberText(v);
        b.LineFS(float(g.FrameLeft - tickLength), p, float(g.FrameLeft), p, Ink);
        if (v > g.YMin) {
            b.ResetStippleCounter();
            b.LineFSP(float(g.FrameLeft + 1), p, float(g.FrameRight), p);
        }
        const int q = int(std::nearbyint(p));
        b.RenderText(g.FrameLeft - labelGap - b.TextWidth(label), q - 2 * tickLength, label, Ink);
    });

    b.SetClipRect(g.FrameLeft + 1, g.FrameTop, g.FrameRight, g.FrameBottom);
    b.EndUpdate();
}

} // namespace velmarin
