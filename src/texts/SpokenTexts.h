// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader says: shown texts as a listener should hear them, and the text
// alternative of the drawn diagram.

#include <QString>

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

} // namespace velmarin
