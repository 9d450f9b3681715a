// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Views.h"

#include "diagram/DocumentDiagram.h"
#include "simulation/Equilibrium.h"
#include "simulation/MixtureModel.h"
#include "texts/NumberTexts.h"

#include <cmath>
#include <exception>
#include <string>

namespace velmarin {

namespace {

QString Coefficients(const TSimulationState& run)
{
    return QStringLiteral("A12 = %1, A21 = %2 (van Laar, dekadisch)")
        .arg(FixedNumberText(run.A12, 6), FixedNumberText(run.A21, 6));
}

} // namespace

QString ViewCaption(TView view)
{
    switch (view) {
    case TView::Equilibrium: return QStringLiteral("Gleichgewichtsdiagramm (x-y)");
    case TView::Activity: return QStringLiteral("Aktivitätskoeffizienten");
    case TView::Boiling: break;
    }
    return QStringLiteral("Siedediagramm (T-x-y)");
}

const char* ViewKey(TView view)
{
    switch (view) {
    case TView::Equilibrium: return "xy";
    case TView::Activity: return "gamma";
    case TView::Boiling: break;
    }
    return "txy";
}

std::vector<TActivityRow> ActivityRows(const TInputData& inputs)
{
    std::vector<TActivityRow> rows;
    TMixtureModel m;
    try {
        TSimulationState scratch;
        m = DeriveMixtureModel(inputs, scratch);
    } catch (const std::exception&) {
        return rows;
    }
    for (int i = 0; i < PointCount; ++i) {
        const double x = i * 0.01;
        TActivityRow row{x, 1, 1};
        if (i == 0)
            row.gamma2 = double(std::pow(10.0L, m.A21)); // infinite dilution of component 2
        else if (i == PointCount - 1)
            row.gamma1 = double(std::pow(10.0L, m.A12)); // infinite dilution of component 1
        else {
            const TActivityCoefficients g = ActivityCoefficients(m, x);
            row.gamma1 = double(g.Gamma1);
            row.gamma2 = double(g.Gamma2);
        }
        rows.push_back(row);
    }
    return rows;
}

TPlot ViewPlot(TView view, const TInputData& in, const TSimulationState& run,
               const TDiagramExtras& extras)
{
    if (view == TView::Boiling)
        return BoilingPlot(in, run.Points, extras);
    TPlot plot;
    plot.title = ViewCaption(view);
    plot.xTitle = QStringLiteral("x (2)");
    if (view == TView::Equilibrium) {
        plot.yTitle = QStringLiteral("y (2)");
        TPlotSeries diagonal;
        diagonal.colour = 0xFF808080u;
        diagonal.style = TPlotSeries::Guide;
        diagonal.points = {{0, 0}, {1, 1}};
        plot.series = {diagonal, RowSeries(run.Points, &TSimPoint::x, &TSimPoint::y,
                                           QStringLiteral("Gleichgewichtskurve"),
                                           DocumentColors::BoilingLine, TPlotSeries::Solid)};
        if (extras.FittedCurves)
            plot.series.push_back(RowSeries(*extras.FittedCurves, &TSimPoint::x, &TSimPoint::y,
                                            QStringLiteral("Gleichgewichtskurve (angepasst)"),
                                            DocumentColors::BoilingLine, TPlotSeries::Dashed));
        plot.caption = QStringLiteral("Azeotrop x(2) = %1: dort schneidet die Kurve die Diagonale")
                           .arg(GeneralNumberText(in.X2az));
        return plot;
    }
    plot.yTitle = QStringLiteral("γ [-]");
    TPlotSeries g1, g2;
    g1.name = QStringLiteral("γ1");
    g1.colour = DocumentColors::BoilingLine;
    g2.name = QStringLiteral("γ2");
    g2.colour = DocumentColors::DewLine;
    plot.yMin = HUGE_VAL;
    plot.yMax = -HUGE_VAL;
    for (const TActivityRow& r : ActivityRows(in)) {
        g1.points.push_back({r.x, r.gamma1});
        g2.points.push_back({r.x, r.gamma2});
        plot.yMin = std::min({plot.yMin, r.gamma1, r.gamma2});
        plot.yMax = std::max({plot.yMax, r.gamma1, r.gamma2});
    }
    if (!(plot.yMin <= plot.yMax) || !std::isfinite(plot.yMax) || plot.yMin == plot.yMax) {
        plot.yMin = 0;
        plot.yMax = std::isfinite(plot.yMax) && plot.yMax > 0 ? plot.yMax * 2 : 2;
    }
    plot.series = {g1, g2};
    plot.caption = Coefficients(run);
    return plot;
}

QByteArray ViewCsv(TView view, const TInputData& in, const TSimulationState& run)
{
    const QChar column = CsvColumnSeparator();
    QString text;
    if (view == TView::Activity) {
        text = QStringLiteral("x(2)%1γ1%1γ2%1lg γ1%1lg γ2\r\n").arg(column);
        for (const TActivityRow& r : ActivityRows(in))
            text += QStringList{FixedNumberText(r.x, 2), FixedNumberText(r.gamma1, 6),
                                FixedNumberText(r.gamma2, 6),
                                FixedNumberText(std::log10(r.gamma1), 6),
                                FixedNumberText(std::log10(r.gamma2), 6)}
                        .join(column) +
                    QLatin1String("\r\n");
    } else {
        text = QStringLiteral("x(2) flüssig%1y(2) Dampf\r\n").arg(column);
        for (const TSimPoint& r : run.Points)
            text += FixedNumberText(r.x, 2) + column +
                    (IsFailedPoint(r) ? QString() : FixedNumberText(r.y, 6)) + QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray ViewDat(TView view, const TInputData& in, const TSimulationState& run)
{
    std::string text;
    if (view == TView::Activity) {
        text = "# Velmarin: Aktivitätskoeffizienten, A12 = " + FormatFixed(run.A12, 6, ".") +
               ", A21 = " + FormatFixed(run.A21, 6, ".") + " (van Laar, dekadisch)\n" +
               "# x(2)\tgamma1\tgamma2\tlg_gamma1\tlg_gamma2\n";
        for (const TActivityRow& r : ActivityRows(in))
            text += FormatFixed(r.x, 2, ".") + '\t' + FormatFixed(r.gamma1, 6, ".") + '\t' +
                    FormatFixed(r.gamma2, 6, ".") + '\t' +
                    FormatFixed(std::log10(r.gamma1), 6, ".") + '\t' +
                    FormatFixed(std::log10(r.gamma2), 6, ".") + '\n';
    } else {
        text = "# Velmarin: Gleichgewichtsdiagramm (x-y), Azeotrop x(2) = " +
               FormatGeneral(in.X2az, ".") + "\n# x(2)\ty(2)\n";
        for (const TSimPoint& r : run.Points)
            text += FormatFixed(r.x, 2, ".") + '\t' +
                    (IsFailedPoint(r) ? std::string("nan") : FormatFixed(r.y, 6, ".")) + '\n';
    }
    return QByteArray::fromStdString(text);
}

QString ViewDescription(TView view, const TInputData& in, const TSimulationState& run)
{
    if (view == TView::Equilibrium)
        return QStringLiteral("Gleichgewichtsdiagramm: Molenbruch y der Komponente 2 im Dampf über "
                              "dem Molenbruch x in der Flüssigkeit, von 0 bis 1, mit der "
                              "Diagonale. Die Kurve schneidet die Diagonale beim Azeotrop, x = %1.")
            .arg(GeneralNumberText(in.X2az));
    const std::vector<TActivityRow> rows = ActivityRows(in);
    if (rows.empty())
        return QStringLiteral("Aktivitätskoeffizienten: das Modell ist nicht bestimmt.");
    return QStringLiteral("Aktivitätskoeffizienten gamma 1 und gamma 2 über dem Molenbruch der "
                          "Komponente 2, nach van Laar mit A12 = %1 und A21 = %2. Gamma 1 erreicht "
                          "%3 bei reiner Komponente 2, gamma 2 %4 bei reiner Komponente 1.")
        .arg(FixedNumberText(run.A12, 4), FixedNumberText(run.A21, 4),
             FixedNumberText(rows.back().gamma1, 3), FixedNumberText(rows.front().gamma2, 3));
}

} // namespace velmarin
