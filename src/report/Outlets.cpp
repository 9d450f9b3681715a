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

} // namespace

QStringList OutletReport(const TRunOutlets& o)
{
    QStringList lines = BuildReport(o.texts, o.run.A12, o.run.A21, o.run.Points);
    if (!Compared(o))
        return lines;
    lines += MeasuredReportLines(o.points, o.comparison);
    if (o.fit)
        lines += FitReportLines(*o.fit);
    return lines;
}

QByteArray OutletCsv(const TRunOutlets& o)
{
    if (o.view != TView::Boiling)
        return ViewCurveCsv(o.view == TView::Activity, o.inputs, o.run);
    QByteArray csv = CurveDataCsv(o.run.Points);
    if (!Compared(o))
        return csv;
    csv += MeasuredCsvBlock(o.points, o.comparison);
    if (o.fit)
        csv += FitCsvBlock(*o.fit);
    return csv;
}

QByteArray OutletDat(const TRunOutlets& o)
{
    if (o.view != TView::Boiling)
        return ViewCurveDat(o.view == TView::Activity, o.inputs, o.run);
    QByteArray dat = CurveDataDat(o.inputs, o.run.A12, o.run.A21, o.run.Points);
    if (!Compared(o))
        return dat;
    dat += MeasuredDatBlock(o.points, o.comparison);
    if (o.fit)
        dat += FitDatBlock(*o.fit);
    return dat;
}

TDiagramExtras OutletExtras(const TRunOutlets& o)
{
    TDiagramExtras extras;
    if (Compared(o))
        extras.Markers = Markers(o.points, o.comparison);
    if (o.fit && o.fit->ok)
        extras.FittedCurves = o.fit->curves;
    return extras;
}

} // namespace velmarin
