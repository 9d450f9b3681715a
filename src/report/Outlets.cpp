// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Outlets.h"

#include "report/CurveData.h"
#include "report/MeasuredData.h"

namespace velmarin {

namespace {

//! The comparison belongs to these points: it is there, not still being computed.
bool Compared(const TRunOutlets& o)
{
    return o.comparison.rows.size() == o.points.size();
}

//! The run's own block, then — once the comparison is there — the measured points' block and,
//! where a fit was asked for, the fit's: the same order in every outlet.
template <class Outlet, class Measured, class Fitted>
Outlet WithBlocks(const TRunOutlets& o, Outlet run, Measured measured, Fitted fitted)
{
    if (!Compared(o))
        return run;
    run += measured(o.points, o.comparison);
    if (o.fit)
        run += fitted(*o.fit);
    return run;
}

//! The same for the x-y and activity views: their rows, their points with x and y, their
//! fitted curve.
QByteArray ViewOutlet(const TRunOutlets& o,
                      QByteArray (*rows)(bool, const TInputData&, const TSimulationState&),
                      QByteArray (*measured)(bool, const std::vector<TPointActivity>&),
                      QByteArray (*fitted)(bool, const TVanLaarFit&))
{
    const bool activity = ShowsActivity(o.view);
    return WithBlocks(
        o, rows(activity, o.inputs, o.run),
        [&](const TMeasuredPoints& points, const TComparison&) {
            return measured(activity, PointActivities(points, o.inputs));
        },
        [&](const TVanLaarFit& fit) { return fitted(activity, fit); });
}

} // namespace

QStringList OutletReport(const TRunOutlets& o)
{
    QStringList lines = WithBlocks(
        o, BuildReport(o.texts, o.run.A12, o.run.A21, o.run.Points),
        [&o](const TMeasuredPoints& points, const TComparison& comparison) {
            QStringList section = MeasuredReportLines(points, comparison);
            if (o.idealWanted && !section.isEmpty())
                section += IdealReportLines(o.ideal);
            return section;
        },
        FitReportLines);
    if (o.consistencyWanted && Compared(o) && !o.points.empty())
        lines += ConsistencyReportLines(o.consistency);
    if (o.calibration)
        lines += CalibrationReportLines(*o.calibration, o.points);
    return lines;
}

//! The view at the day's pressure draws no fitted lines: its blocks are the rows at that
//! pressure and the points.
static QByteArray NoFitBlock(const TVanLaarFit&)
{
    return {};
}

QByteArray OutletCsv(const TRunOutlets& o)
{
    if (o.view == TView::DayPressure)
        return WithBlocks(o, CurveDataCsv(DayPressureRows(o.inputs, OutletExtras(o))),
                          MeasuredCsvBlock, NoFitBlock);
    if (o.view != TView::Boiling)
        return ViewOutlet(o, ViewCurveCsv, ViewMeasuredCsvBlock, ViewFitCsvBlock);
    QByteArray csv = WithBlocks(o, CurveDataCsv(o.run.Points), MeasuredCsvBlock, FitCsvBlock);
    if (o.calibration)
        csv += CalibrationCsvBlock(*o.calibration);
    return csv;
}

QByteArray OutletDat(const TRunOutlets& o)
{
    if (o.view == TView::DayPressure) {
        // Its '#' lines name the pressure its rows hold at.
        TInputData day = o.inputs;
        day.P0 = o.day.pressure.value_or(o.inputs.P0);
        return WithBlocks(
            o, CurveDataDat(day, o.run.A12, o.run.A21, DayPressureRows(o.inputs, OutletExtras(o))),
            MeasuredDatBlock, NoFitBlock);
    }
    if (o.view != TView::Boiling)
        return ViewOutlet(o, ViewCurveDat, ViewMeasuredDatBlock, ViewFitDatBlock);
    QByteArray dat = WithBlocks(o, CurveDataDat(o.inputs, o.run.A12, o.run.A21, o.run.Points),
                                MeasuredDatBlock, FitDatBlock);
    if (o.calibration) {
        // Its data sets follow those before it: the run's, the points', the fitted curves'.
        const bool points = Compared(o) && !o.points.empty();
        const bool fitted = Compared(o) && o.fit && o.fit->ok;
        dat += CalibrationDatBlock(*o.calibration, 1 + int(points) + int(fitted));
    }
    return dat;
}

TDiagramExtras OutletExtras(const TRunOutlets& o)
{
    TDiagramExtras extras;
    if (Compared(o)) {
        extras.Markers = Markers(o.points, o.comparison);
        extras.Pairs = PointActivities(o.points, o.inputs);
    }
    if (o.fit && o.fit->ok) {
        extras.FittedCurves = o.fit->curves;
        extras.Fitted = TCoefficients{o.fit->A12, o.fit->A21};
    }
    extras.DayPressure = o.day.pressure;
    if (o.idealWanted)
        extras.IdealCurves = IdealRows(o.inputs);
    extras.MeasuredMarkers = MeasuredMarkers(o.points);
    return extras;
}

} // namespace velmarin
