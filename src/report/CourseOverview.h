// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sessions of a whole course in one table, for the teaching assistant: each group's points
// fitted and tested as its session asks (its inputs, readings, day's pressure and stated
// uncertainties), a row a session, as CSV and as a PDF page.

#include "measured/Consistency.h"
#include "report/SessionFile.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace velmarin {

struct TOverviewRow
{
    QString file;  //!< the session's file name
    QString group; //!< the protocol head's names
    QString date;
    //! Why the row has no numbers: a file that cannot be read, inputs "Starten" refuses, a
    //! reading the calibration cannot read; empty otherwise.
    QString problem;
    int points = 0;                 //!< the points the fit uses
    std::optional<TVanLaarFit> fit; //!< fitted whatever the session asked
    TConsistency consistency;
};

//! The row of a session read from `file`.
TOverviewRow OverviewRow(const QString& file, const TSessionFile& session);
//! The row of a file that could not be read.
TOverviewRow UnreadRow(const QString& file, const QString& why);

//! The table as CSV in QLocale()'s form (';' and decimal commas on a German desktop), CR LF:
//! a heading line, then a line a session. A coefficient and its σ to σ's two significant
//! digits; a number the fit does not determine stays empty, the note says why.
QByteArray OverviewCsv(const std::vector<TOverviewRow>& rows);
//! The same table on A4 pages across, its heading on every page.
QByteArray OverviewPdf(const std::vector<TOverviewRow>& rows);

} // namespace velmarin
