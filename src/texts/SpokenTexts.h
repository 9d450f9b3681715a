// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader says: shown texts as a listener should hear them, and the text
// alternative of the drawn diagram.

#include <QString>
#include <QStringList>

namespace velmarin {

//! A shown text as a listener should hear it: lines and "·" become pauses, symbols that a
//! screen reader would name ("Mittelpunkt", "senkrechter Strich") become words.
QString SpokenText(QString shown);

//! What a screen reader says about a diagram that is not there yet or no more.
inline const char* const DiagramName = "Siedediagramm";

//! The text alternative of a drawn diagram, in German, for a listener who cannot see it.
struct TDiagramFacts
{
    QString T1, T2, X2az, Taz; //!< as the fields show them
    QString YMin, YMax;        //!< the temperature axis's ends
    QString Gaps;              //!< where the run has no points (RunGapsSentence), or empty
    QString Error;             //!< the message of an error that ended the run, or empty
    QString Measured;          //!< what the measured points show, one sentence, or empty
};
QString DiagramDescription(const TDiagramFacts& facts);

//! What a view draws beside the model's curves, as its legend shows it: the measured points'
//! markers (how many, over which x(2); in the γ views those with both γ), the fitted lines with
//! their coefficients (and, in the γ views, the γ they reach at the pure components), the ideal
//! mixture's dotted lines.
struct TDrawnFacts
{
    int points = 0;               //!< markers drawn
    QString from, to;             //!< their range of x(2) (of y(2) for a point with y alone)
    bool gamma = false;           //!< a γ view: the markers are the points' γ
    QString fittedA12, fittedA21; //!< empty: no fitted lines
    QString fittedGamma1End, fittedGamma2End; //!< γ1 at pure 2, γ2 at pure 1 of the fit (γ views)
    bool ideal = false;
};
//! " 15 Messpunkte als Marken, x(2) von 0,106 bis 0,981. Gestrichelt …" — empty for nothing
//! drawn; it begins with a blank, to follow a description.
QString DrawnText(const TDrawnFacts& facts);

//! Where a run has no points: the compositions of the first failed points (up to five, in the
//! locale's form) and how many there are, and where a stopped sweep stopped.
struct TGapFacts
{
    QStringList failed; //!< the first of them, up to five
    int count = 0;      //!< all of them, before a stop
    QString stoppedAt;  //!< x(2) of the stop, or empty where the sweep was not stopped
};
//! "1 Punkt konnte nicht berechnet werden, bei x(2) = 0,37." …; empty where there are none.
QString GapsSentence(const TGapFacts& facts);

//! The x-y diagram's text alternative: the azeotrope's x(2) as shown, whether the curve is drawn
//! on both sides of it, and the run's gaps (GapsSentence).
QString EquilibriumDescription(const QString& x2az, bool drawnThere, const QString& gaps);
//! The view at the day's pressure: what it draws, and at which pressure.
QString DayPressureDescription(const QString& pressure, const QString& maskPressure, bool given);
//! The activity view's: the coefficients and the coefficients' ends as shown, or an empty
//! `a12` where the model is not determined; the run's gaps.
QString ActivityDescription(const QString& a12, const QString& a21, const QString& gamma1End,
                            const QString& gamma2End, const QString& gaps);

} // namespace velmarin
