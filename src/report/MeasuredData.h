// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The measured points and the fit in the outlets of a run: the report's sections after its
// 122 lines, and the further blocks of the CSV and DAT curve data.

#include "measured/Comparison.h"
#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"

#include <QByteArray>
#include <QStringList>

namespace velmarin {

//! The report's section "Messwerte", which follows its 122 lines; empty without points.
QStringList MeasuredReportLines(const TMeasuredPoints& points, const TComparison& comparison);

//! The second block of the CSV curve data (locale's separator, as the first); empty without
//! points.
QByteArray MeasuredCsvBlock(const TMeasuredPoints& points, const TComparison& comparison);

//! The second data set of the DAT curve data (gnuplot's index 1); empty without points.
QByteArray MeasuredDatBlock(const TMeasuredPoints& points, const TComparison& comparison);

//! The report's section "Anpassung (van Laar)", after the section "Messwerte".
QStringList FitReportLines(const TVanLaarFit& fit);
//! The fitted curves as a further block of the CSV curve data; empty without a fit.
QByteArray FitCsvBlock(const TVanLaarFit& fit);
//! The fitted curves as a further data set of the DAT curve data (gnuplot's index 2); empty
//! without a fit.
QByteArray FitDatBlock(const TVanLaarFit& fit);

} // namespace velmarin
