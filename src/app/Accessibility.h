// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

namespace velmarin {

//! Lets a menu bar entry be announced by a name other than its caption ("  ? " is read as
//! "question mark"). Screen readers reach it through Qt's accessibility interfaces, on Linux
//! through AT-SPI and on Windows through UI Automation.
void SetSpokenName(QAction* menuBarEntry, const QString& name);

//! What a screen reader says about a diagram that is not there yet or no more.
inline const char* const DiagramName = "Siedediagramm";

//! The text alternative of a drawn diagram, in German, for a listener who cannot see it.
struct TDiagramFacts
{
    QString T1, T2, X2az, Taz; //!< as the fields show them
    QString YMin, YMax;        //!< the temperature axis's ends
    int FailedPoints = 0;
    bool Stopped = false; //!< the user stopped the sweep at a failed point
    QString Error;        //!< the message of an error that ended the run, or empty
    QString Measured;     //!< what the measured points show, one sentence, or empty
};
QString DiagramDescription(const TDiagramFacts& facts);

} // namespace velmarin
