// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/MeasuredData.h"

#include "report/CurveData.h"
#include "texts/NumberTexts.h"
#include "texts/ProtocolTexts.h"

#include <string>

namespace velmarin {

namespace {

// Writes measured points, the van Laar fit and the calibration as blocks for the report, the CSV
// file, the DAT file and the table on show. The blocks are appended to curve data that is already
// written: CSV blocks open with an empty line, DAT blocks with two, which gnuplot counts as a new
// data set. MeasuredHeadings holds the headings of the point table for all these places, and
// PointCells gives the cells in matching order. Points and comparison rows are paired by index, so
// a comparison must be made from the same points. A block with nothing to tell is empty or, in the
// report, gives the reason.
QString Fixed(const std::optional<double>& v, int decimals = 6)
{
    return v ? FixedNumberText(*v, decimals) : QString();
}

//! The headings one place has, in their order.
QStringList HeadingsOf(QString TMeasuredHeading::*place, bool fitted)
{
    QStringList names;
    // An empty heading means that the place lacks the column. So "verwenden" drops out of the
    // report and the CSV, and the two fitted deviations drop out where there is no fit.
    for (const TMeasuredHeading& h : MeasuredHeadings(fitted))
        if (!(h.*place).isEmpty())
            names << h.*place;
    return names;
}

//! A point's cells in the report's and the CSV's columns: its values in the general form, the
//! comparison's with `t` decimals for temperatures and `y` for compositions, the note.
QStringList PointCells(const TMeasuredPoint& p, const TPointComparison& c, bool fitted, int t = 6,
                       int y = 6)
{
    // Each value is written with the decimals kept for its own column, so a measured number looks
    // as it was entered. The column passed must therefore be that of the value.
    auto written = [&p](const std::optional<double>& v, int column) {
        return v ? WrittenNumberText(*v, p.decimals[std::size_t(column)]) : QString();
    };
    // The order here is that of MeasuredHeadings; a cell added or moved in one place needs the
    // same change in the other.
    QStringList cells{written(p.x, ColumnX), written(p.y, ColumnY), written(p.T, ColumnT),
                      written(p.p, ColumnP), Fixed(c.TAtP0, t),     Fixed(c.dT, t),
                      Fixed(c.dy, y)};
    // The fitted deviations go between Δy and the note, as in the headings: eight cells without a
    // fit, ten with one.
    if (fitted)
        cells << Fixed(c.dTFitted, t) << Fixed(c.dyFitted, y);
    return cells << PointNote(c.NoteFacts());
}

} // namespace

const std::array<TMeasuredHeading, MeasuredHeadingCount>& MeasuredHeadings(bool fitted)
{
    auto make = [](bool withFit) {
        // The four columns are listed by hand below. A fifth plain column would stop the build
        // here instead of silently lacking a heading.
        static_assert(PlainColumnCount == 4, "x, y, T and p head the table");
        auto point = [](int column, const char* report, const char* dat) {
            return TMeasuredHeading{ColumnTitle(column), QString::fromUtf8(report),
                                    ColumnTitle(column), QString::fromUtf8(dat)};
        };
        // Without a fit the two slots stay in the array, only empty. The indices behind them, such
        // as HeadingUse, are thus the same in both variants.
        const TMeasuredHeading none{};
        return std::array<TMeasuredHeading, MeasuredHeadingCount>{{
            point(ColumnX, "x(2)", "x(2)"),
            point(ColumnY, "y(2)", "y(2)"),
            point(ColumnT, "T [°C]", "T[°C]"),
            point(ColumnP, "p [mbar]", "p[mbar]"),
            {QStringLiteral("T bei p0 [°C]"), QStringLiteral("T bei p0"),
             QStringLiteral("T bei p0 [°C]"), QStringLiteral("T_p0[°C]")},
            withFit ? TMeasuredHeading{QStringLiteral("ΔT Azeotrop [K]"),
                                       QStringLiteral("dT Azeotrop [K]"),
                                       QStringLiteral("ΔT Azeotrop [K]"),
                                       QStringLiteral("dT_Azeotrop[K]")}
                    : TMeasuredHeading{QStringLiteral("ΔT [K]"), QStringLiteral("dT [K]"),
                                       QStringLiteral("ΔT [K]"), QStringLiteral("dT[K]")},
            withFit
                ? TMeasuredHeading{QStringLiteral("Δy Azeotrop"), QStringLiteral("dy Azeotrop [-]"),
                                   QStringLiteral("Δy Azeotrop"), QStringLiteral("dy_Azeotrop")}
                : TMeasuredHeading{QStringLiteral("Δy"), QStringLiteral("dy [-]"),
                                   QStringLiteral("Δy"), QStringLiteral("dy")},
            withFit ? TMeasuredHeading{QStringLiteral("ΔT angepasst [K]"),
                                       QStringLiteral("dT angepasst [K]"),
                                       QStringLiteral("ΔT angepasst [K]"),
                                       QStringLiteral("dT_angepasst[K]")}
                    : none,
            withFit
                ? TMeasuredHeading{QStringLiteral("Δy angepasst"),
                                   QStringLiteral("dy angepasst [-]"),
                                   QStringLiteral("Δy angepasst"), QStringLiteral("dy_angepasst")}
                : none,
            {QStringLiteral("verwenden"), QString(), QString(), QStringLiteral("verwendet")},
            {QStringLiteral("Hinweis"), QStringLiteral("Hinweis"), QStringLiteral("Hinweis"),
             QString()},
        }};
    };
    // Both variants are built once, at the first call, and live until the program ends, so the
    // returned reference stays valid. The titles are fixed from then on.
    static const std::array<TMeasuredHeading, MeasuredHeadingCount> plain = make(false),
                                                                    withFit = make(true);
    return fitted ? withFit : plain;
}

std::vector<QStringList> MeasuredReportRows(const TMeasuredPoints& points,
                                            const TComparison& comparison)
{
    // The first row holds the headings and point i stands in row i + 1; MeasuredReportLines relies
    // on this when it splits the two.
    std::vector<QStringList> rows{HeadingsOf(&TMeasuredHeading::report, comparison.fitted)};
    for (std::size_t i = 0; i < points.size(); ++i)
        rows.push_back(PointCells(points[i], comparison.rows[i], comparison.fitted));
    return rows;
}

std::vector<QStringList> MeasuredShownRows(const TMeasuredPoints& points,
                                           const TComparison& comparison)
{
    std::vector<QStringList> rows{HeadingsOf(&TMeasuredHeading::table, comparison.fitted)};
    // "verwenden" is a note in this table
    rows.front().removeAll(MeasuredHeadings(comparison.fitted)[HeadingUse].table);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TMeasuredPoint& p = points[i];
        QStringList cells = PointCells(p, comparison.rows[i], comparison.fitted,
                                       ShownTemperatureDecimals, ShownCompositionDecimals);
        // The temperature at p0 as precise as the temperature read: 95,5 stays 95,5.
        if (const std::optional<double>& TAtP0 = comparison.rows[i].TAtP0) {
            // The decimals are counted from the written text: "95,5" has four characters with the
            // separator at index 2, so 4 − 2 − 1 = 1 decimal; "95" has no separator and gives 0.
            const QString read = WrittenNumberText(p.T, p.decimals[ColumnT]);
            const qsizetype separator = read.indexOf(DecimalSeparator());
            // The heading's index serves as the cell's index too. This holds because no column is
            // left out before this one.
            cells[HeadingTAtP0] =
                FixedNumberText(*TAtP0, separator < 0 ? 0 : int(read.size() - separator - 1));
        }
        rows.push_back(cells);
    }
    return rows;
}

QStringList MeasuredReportLines(const TMeasuredPoints& points, const TComparison& comparison)
{
    // No points, no block: the report then does not even get the heading.
    if (points.empty())
        return {};
    const std::vector<QStringList> rows = MeasuredReportRows(points, comparison);
    QStringList lines;
    lines << QString() << QStringLiteral("——————— Messwerte ———————") << QString()
          << rows.front().join(u'\t') << QString();
    for (std::size_t i = 1; i < rows.size(); ++i)
        lines << rows[i].join(u'\t');
    const TComparisonSummary& s = comparison.summary;
    lines << QString() << QStringLiteral("Messpunkte\t%1").arg(s.points)
          << QStringLiteral("verglichen\t%1").arg(s.compared);
    // Mean, maximum and RMS mean something only where at least one point was compared; without one
    // the lines are left out rather than filled with zeros.
    if (s.compared > 0)
        lines << QStringLiteral("Mittlere |dT| [K]\t") + Fixed(s.meanAbsDT)
              << QStringLiteral("Größte |dT| [K]\t") + Fixed(s.maxAbsDT)
              << QStringLiteral("RMS dT [K]\t") + Fixed(s.rmsDT);
    if (s.rmsDy)
        lines << QStringLiteral("RMS dy [-]\t") + Fixed(s.rmsDy);
    return lines;
}

QByteArray MeasuredCsvBlock(const TMeasuredPoints& points, const TComparison& comparison)
{
    if (points.empty())
        return {};
    QStringList headings = HeadingsOf(&TMeasuredHeading::csv, comparison.fitted);
    // The block's name shares the first cell with the column's heading, so the block needs no
    // title line that would have a different number of columns.
    headings.first().prepend(QStringLiteral("Messwerte "));
    QString text = QLatin1String("\r\n") + CsvLine(headings);
    for (std::size_t i = 0; i < points.size(); ++i)
        text += CsvLine(PointCells(points[i], comparison.rows[i], comparison.fitted));
    return text.toUtf8();
}

QByteArray MeasuredDatBlock(const TMeasuredPoints& points, const TComparison& comparison)
{
    if (points.empty())
        return {};
    // `fixed` is for computed values, with six decimals; otherwise the general form is used, as
    // for p0. A missing value becomes "nan", which keeps the columns aligned.
    auto value = [](const std::optional<double>& v, bool fixed) {
        if (!v)
            return std::string("nan");
        return fixed ? FormatFixed(*v, 6, ".") : FormatGeneral(*v, ".");
    };
    // "verwendet" stays the eighth column, the fitted deviations follow it.
    const auto& h = MeasuredHeadings(comparison.fitted);
    QStringList headings;
    // Listed one by one because the order differs from the array's, where "verwendet" comes after
    // the fitted deviations. A script that reads column 8 thus works with and without a fit. The
    // values below are written in the same order.
    for (int k : {int(ColumnX), int(ColumnY), int(ColumnT), int(ColumnP), int(HeadingTAtP0),
                  int(HeadingDT), int(HeadingDy), int(HeadingUse)})
        headings << h[std::size_t(k)].dat;
    if (comparison.fitted)
        headings << h[HeadingDTFitted].dat << h[HeadingDyFitted].dat;
    // Two empty lines start gnuplot's next data set: "index 1".
    std::string text =
        "\n\n# Messwerte (index 1): p leer = p0 = " + FormatGeneral(comparison.p0, ".") +
        " mbar; dT bei p; verwendet 1 = in der Anpassung" +
        (comparison.fitted ? "; dT, dy gegen das Modell des Azeotrops und gegen "
                             "das angepasste"
                           : "") +
        "\n# " + headings.join(u'\t').toStdString() + '\n';
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TMeasuredPoint& p = points[i];
        const TPointComparison& c = comparison.rows[i];
        auto written = [&p](const std::optional<double>& v, int column) {
            return v ? WrittenNumber(*v, p.decimals[std::size_t(column)], ".") : std::string("nan");
        };
        // A point without a pressure of its own gets p0 here, not "nan", so that the column can be
        // used in calculations throughout.
        text += written(p.x, ColumnX) + '\t' + written(p.y, ColumnY) + '\t' +
                written(p.T, ColumnT) + '\t' +
                (p.p ? written(p.p, ColumnP) : value(comparison.p0, false)) + '\t' +
                value(c.TAtP0, true) + '\t' + value(c.dT, true) + '\t' + value(c.dy, true) + '\t' +
                (p.used ? '1' : '0');
        // Columns 9 and 10, present only with a fit, just as in the heading line.
        if (comparison.fitted)
            text += '\t' + value(c.dTFitted, true) + '\t' + value(c.dyFitted, true);
        text += '\n';
    }
    return QByteArray::fromStdString(text);
}

QStringList IdealReportLines(const TIdealComparison& ideal)
{
    QStringList lines;
    // These lines carry no heading of their own, so they read as a continuation of the lines they
    // are appended to. Each appears only if there was something to compare.
    if (ideal.compared > 0)
        lines << QStringLiteral("RMS dT ideal (Raoult) [K]\t") + Fixed(ideal.rmsDT);
    if (ideal.rmsDy)
        lines << QStringLiteral("RMS dy ideal (Raoult) [-]\t") + Fixed(ideal.rmsDy);
    return lines;
}

QStringList FitReportLines(const TVanLaarFit& fit)
{
    QStringList lines;
    lines << QString() << QStringLiteral("——————— Anpassung (van Laar) ———————") << QString();
    // The heading is already in, so the report shows that a fit was asked for and why it gave
    // nothing. None of the numbers are read in that case.
    if (!fit.ok)
        return lines << fit.message.German();
    // Four fields separated by tabs: name, value, error, the azeotrope's value. A missing error
    // leaves its field empty, and the last one stays in its column.
    auto coefficient = [](const QString& name, double value, const std::optional<double>& error,
                          double azeotrope) {
        return QStringList{name, Fixed(value, 6),
                           error ? QStringLiteral("± ") + Fixed(*error, 6) : QString(),
                           QStringLiteral("Azeotrop ") + Fixed(azeotrope, 6)}
            .join(u'\t');
    };
    lines << QStringLiteral("Messpunkte\t%1").arg(fit.pointsUsed);
    if (fit.pointsLeftOut > 0)
        lines << QStringLiteral("nicht verwendet\t%1").arg(fit.pointsLeftOut);
    lines << coefficient(QStringLiteral("A12 [-]"), fit.A12, fit.errorA12, fit.A12Azeotrope)
          << coefficient(QStringLiteral("A21 [-]"), fit.A21, fit.errorA21, fit.A21Azeotrope)
          << QStringLiteral("RMS dT [K]\tvorher %1\tnachher %2")
                 .arg(Fixed(fit.rmsDTBefore, 6), Fixed(fit.rmsDTAfter, 6));
    // Both values are needed for a comparison of before and after; with only one of them the line
    // is dropped.
    if (fit.rmsDyBefore && fit.rmsDyAfter)
        lines << QStringLiteral("RMS dy [-]\tvorher %1\tnachher %2")
                     .arg(Fixed(*fit.rmsDyBefore, 6), Fixed(*fit.rmsDyAfter, 6));
    lines << QStringLiteral("sigma T [K]\t") + GeneralNumberText(fit.settings.sigmaT)
          << QStringLiteral("sigma y [-]\t") + GeneralNumberText(fit.settings.sigmaY);
    // The number of residuals n is given along with the quotient it enters, which exists only for
    // n > 2. With n = 12 and χ² = 15 the line shows 15/10 = 1.5.
    if (fit.reducedChi2)
        lines << QStringLiteral("n (Abweichungen)\t%1").arg(fit.residuals)
              << QStringLiteral("Chi²/(n-2)\t") + Fixed(*fit.reducedChi2, 6);
    lines << QStringLiteral("Fehler\t") +
                 (fit.settings.errorsFromUncertainties
                      ? QStringLiteral("aus den angegebenen Unsicherheiten")
                      : QStringLiteral("mit Chi²/(n-2) skaliert"));
    // The profile intervals are added only where they tell more than the ± above. The rise of χ²
    // is given too, because the ends of an interval mean nothing without it.
    if (fit.intervalsWorthSaying && fit.intervalA12 && fit.intervalA21)
        lines << QStringLiteral("Profil A12 [-]\t%1\t%2")
                     .arg(Fixed((*fit.intervalA12)[0], 6), Fixed((*fit.intervalA12)[1], 6))
              << QStringLiteral("Profil A21 [-]\t%1\t%2")
                     .arg(Fixed((*fit.intervalA21)[0], 6), Fixed((*fit.intervalA21)[1], 6))
              << QStringLiteral("Profil Anstieg Chi²\t") + GeneralNumberText(fit.profileRise);
    if (const int outliers = OutlierCount(fit); outliers > 0)
        lines << QStringLiteral("Ausreißer? (> 3 sigma)\t%1").arg(outliers);
    // The pole is asked for first, since with one no azeotrope is reported and "keines" would
    // mislead. For A12 = 0.6 and A21 = −0.2 it lies at 0.6 / (0.6 + 0.2) = 0.75.
    if (fit.pole)
        lines << QStringLiteral("Pol x(2) [-]\t") + Fixed(*fit.pole, 6) +
                     QStringLiteral("\tverschiedene Vorzeichen, Modell singulär");
    else if (fit.azeotrope)
        lines << QStringLiteral("Azeotrop x(2) [-]\t") + Fixed(fit.azeotrope->x, 6)
              << QStringLiteral("Azeotrop T [°C]\t") + Fixed(fit.azeotrope->T, 6);
    else
        lines << QStringLiteral("Azeotrop\tkeines");
    return lines;
}

QByteArray FitCsvBlock(const TVanLaarFit& fit)
{
    if (!fit.ok)
        return {};
    // The first block's form, behind its own heading.
    return (QStringLiteral("\r\nAngepasst ") + CurveDataCsvText(fit.curves)).toUtf8();
}

QByteArray FitDatBlock(const TVanLaarFit& fit)
{
    if (!fit.ok)
        return {};
    // The fixed "index 2" counts on two data sets before this one, the run's curve and the
    // measured points. Written without the block of points, the number would be wrong.
    const std::string heading = "\n\n# Angepasst (index 2): A12 = " + FormatFixed(fit.A12, 6, ".") +
                                ", A21 = " + FormatFixed(fit.A21, 6, ".") +
                                " (van Laar, dekadisch)\n# x(2)\ty(2)\tT[°C]\n";
    return QByteArray::fromStdString(heading) + CurveDataDatRows(fit.curves);
}

QByteArray ViewMeasuredCsvBlock(bool activity, const std::vector<TPointActivity>& pairs)
{
    if (pairs.empty())
        return {};
    QStringList headings{QStringLiteral("Messwerte x(2) flüssig"), QStringLiteral("y(2) Dampf")};
    // The activity view needs T and p as well, because a measured γ depends on them; the
    // equilibrium view shows compositions alone. The cells in the loop follow the same condition.
    if (activity)
        headings << QStringLiteral("T [°C]") << QStringLiteral("p [mbar]")
                 << QStringLiteral("γ1") << QStringLiteral("γ2");
    headings << QStringLiteral("Hinweis");
    QString text = QLatin1String("\r\n") + CsvLine(headings);
    for (const TPointActivity& a : pairs) {
        auto written = [&a](double v, int column) {
            return WrittenNumberText(v, a.decimals[std::size_t(column)]);
        };
        QStringList cells{written(a.x, ColumnX), written(a.y, ColumnY)};
        if (activity)
            cells << written(a.T, ColumnT) << written(a.p, ColumnP) << Fixed(a.gamma1)
                  << Fixed(a.gamma2);
        // The cell is always added, empty for a point in use, so that each line has as many cells
        // as the heading.
        cells << (a.used ? QString() : QStringLiteral("nicht verwendet"));
        text += CsvLine(cells);
    }
    return text.toUtf8();
}

QByteArray ViewMeasuredDatBlock(bool activity, const std::vector<TPointActivity>& pairs)
{
    if (pairs.empty())
        return {};
    auto value = [](const std::optional<double>& v) {
        return v ? FormatFixed(*v, 6, ".") : std::string("nan");
    };
    // The activity view has seven columns, the equilibrium view three. The heading is a literal
    // and does not follow the loop below by itself, so both have to be changed together.
    std::string text = activity ? "\n\n# Messwerte (index 1): gamma_i = y_i p / (x_i p_i(T)) "
                                  "beim Druck des Punkts; verwendet 1 = in der Anpassung\n"
                                  "# x(2)\ty(2)\tT[°C]\tp[mbar]\tgamma1\tgamma2\tverwendet\n"
                                : "\n\n# Messwerte (index 1): verwendet 1 = in der Anpassung\n"
                                  "# x(2)\ty(2)\tverwendet\n";
    for (const TPointActivity& a : pairs) {
        auto written = [&a](double v, int column) {
            return WrittenNumber(v, a.decimals[std::size_t(column)], ".");
        };
        text += written(a.x, ColumnX) + '\t' + written(a.y, ColumnY) + '\t';
        if (activity)
            text += written(a.T, ColumnT) + '\t' + written(a.p, ColumnP) + '\t' + value(a.gamma1) +
                    '\t' + value(a.gamma2) + '\t';
        // The flag is the last column in either view, unlike in MeasuredDatBlock, where it stays
        // the eighth.
        text += std::string(a.used ? "1" : "0") + '\n';
    }
    return QByteArray::fromStdString(text);
}

QByteArray ViewFitCsvBlock(bool activity, const TVanLaarFit& fit)
{
    if (!fit.ok)
        return {};
    // The activity coefficients are worked out anew from the fitted A12 and A21, while x and y
    // come from the curve stored with the fit. The name again runs into the first heading cell.
    return (QStringLiteral("\r\nAngepasst ") + (activity ? ActivityCsvText(ActivityRows(fit.A12, fit.A21))
                                                           : EquilibriumCsvText(fit.curves)))
        .toUtf8();
}

QByteArray ViewFitDatBlock(bool activity, const TVanLaarFit& fit)
{
    if (!fit.ok)
        return {};
    // As in FitDatBlock, the number 2 assumes that the view's curve and its measured points have
    // been written before.
    return QByteArray::fromStdString(
        "\n\n# Angepasst (index 2): A12 = " + FormatFixed(fit.A12, 6, ".") + ", A21 = " +
        FormatFixed(fit.A21, 6, ".") + " (van Laar, dekadisch)\n" +
        (activity ? ActivityDatRows(ActivityRows(fit.A12, fit.A21)) : EquilibriumDatRows(fit.curves)));
}

QStringList CalibrationSentences(const TCalibration& cal, double sigmaN)
{
    std::vector<QString> coefficients;
    const std::size_t p = cal.coefficients.size();
    // The covariance is a p × p matrix stored row by row, so k·p + k is its diagonal: 0, 4 and 8
    // for three coefficients. The root of a variance is the standard error written behind "±".
    // `cal` must be a fit that succeeded, as this is not tested here.
    for (std::size_t k = 0; k < p; ++k)
        coefficients.push_back(FixedNumberText(cal.coefficients[k], 6) + QStringLiteral(" ± ") +
                               FixedNumberText(std::sqrt(cal.covariance[k * p + k]), 6));
    return {
        CalibrationCurveText(coefficients, int(cal.x.size()), FixedNumberText(cal.residualSD, 6)),
        CalibrationReadingText(GeneralNumberText(sigmaN))};
}

std::vector<TReadPoint> ReadPoints(const TMeasuredPoints& points)
{
    std::vector<TReadPoint> read;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TMeasuredPoint& p = points[i];
        if (!p.HasReadings())
            continue;
        TReadPoint r;
        // The number is the point's place in the whole table, counted from 1, not in this list: if
        // only the second and fifth points have readings, they are still called 2 and 5.
        r.number = int(i) + 1;
        // A composition is taken over only together with its reading. If x was entered directly
        // and only the vapour was read, x stays empty here, since the curve did not give it.
        if (p.nLiquid) {
            r.nLiquid = p.nLiquid;
            r.x = p.x;
            r.sigmaX = p.sigmaX;
        }
        if (p.nVapour) {
            r.nVapour = p.nVapour;
            r.y = p.y;
            r.sigmaY = p.sigmaY;
        }
        read.push_back(r);
    }
    return read;
}

QStringList CalibrationReportLines(const TCalibrationSettings& c, const TMeasuredPoints& points)
{
    QStringList lines;
    lines << QString() << QStringLiteral("——————— Kalibrierung (n_D) ———————") << QString();
    // The curve is fitted again from the settings, here as in the CSV and DAT blocks, so the three
    // agree as long as they get the same settings.
    const TCalibration cal = FitCalibration(c.standards, c.properties, c.degree);
    if (!cal.ok)
        return lines << cal.message.German();
    lines << QStringLiteral("Grad\t%1").arg(cal.degree)
          << QStringLiteral("Standards\t%1").arg(cal.x.size());
    const std::size_t p = cal.coefficients.size();
    // c0, c1 and so on, each with the root of its diagonal element in the covariance, as in
    // CalibrationSentences.
    for (std::size_t k = 0; k < p; ++k)
        lines << QStringLiteral("c%1\t%2\t± %3")
                     .arg(k)
                     .arg(Fixed(cal.coefficients[k], 6),
                          Fixed(std::sqrt(cal.covariance[k * p + k]), 6));
    lines << QStringLiteral("s (Reststreuung)\t") + Fixed(cal.residualSD, 6)
          << QStringLiteral("sigma n\t") + GeneralNumberText(c.sigmaN)
          << QStringLiteral("x(2) [-]\tn_D [-]\tAbweichung [-]");
    // x and residual come from the fit, n_D from the settings. The line is right only while the
    // fit keeps the standards in their order and leaves none out; the same holds for the CSV and
    // DAT blocks.
    for (std::size_t i = 0; i < cal.x.size(); ++i)
        lines << QStringList{Fixed(cal.x[i], 6), RefractiveIndexText(c.standards[i].nD),
                             Fixed(cal.residuals[i], 6)}
                     .join(u'\t');
    // The points the curve gave their compositions, with what it made of each reading.
    const std::vector<TReadPoint> read = ReadPoints(points);
    // Where no composition came from a reading, the section ends with the standards, without an
    // empty table.
    if (read.empty())
        return lines;
    lines << QString() << QStringLiteral("Messpunkte aus n_D")
          << QStringLiteral("Punkt\tn_D flüssig\tx(2) [-]\tsigma x [-]\tn_D Dampf\ty(2) [-]\t"
                            "sigma y [-]");
    const auto index = [](const std::optional<double>& n) {
        return n ? RefractiveIndexText(*n) : QString();
    };
    // A point with only one of its two readings leaves the three fields of the other phase empty,
    // so the tabs still line up.
    for (const TReadPoint& r : read)
        lines << QStringList{QString::number(r.number), index(r.nLiquid), Fixed(r.x, 6),
                             Fixed(r.sigmaX, 6),        index(r.nVapour), Fixed(r.y, 6),
                             Fixed(r.sigmaY, 6)}
                     .join(u'\t');
    return lines;
}

QByteArray CalibrationCsvBlock(const TCalibrationSettings& c)
{
    const TCalibration cal = FitCalibration(c.standards, c.properties, c.degree);
    // Unlike the report, the data files say nothing about a curve that could not be fitted; the
    // block is simply absent.
    if (!cal.ok)
        return {};
    QString text =
        QLatin1String("\r\n") + CsvLine({QStringLiteral("Kalibrierung x(2)"), QStringLiteral("n_D"),
                                         QStringLiteral("Abweichung")});
    for (std::size_t i = 0; i < cal.x.size(); ++i)
        text += CsvLine({Fixed(cal.x[i], 6), RefractiveIndexText(c.standards[i].nD),
                         Fixed(cal.residuals[i], 6)});
    // A second block behind its own empty line, because the curve has x values of its own and
    // cannot share rows with the standards.
    text += QLatin1String("\r\n") +
            CsvLine({QStringLiteral("Kalibrierkurve x(2)"), QStringLiteral("n_D")});
    // The curve is sampled at the compositions GridComposition gives, which two decimals suffice
    // to write.
    for (int i = 0; i < PointCount; ++i) {
        const double x = GridComposition(i);
        text += CsvLine({FixedNumberText(x, 2), Fixed(cal.Value(x), 6)});
    }
    return text.toUtf8();
}

QByteArray CalibrationDatBlock(const TCalibrationSettings& c, int index)
{
    const TCalibration cal = FitCalibration(c.standards, c.properties, c.degree);
    if (!cal.ok)
        return {};
    // The index is passed in because the number of data sets before this one varies. The block
    // takes up two: called with 3, it writes the standards as 3 and the curve as 4, so whatever
    // follows starts at 5.
    std::string text = "\n\n# Kalibrierung (index " + std::to_string(index) +
                       "): Standards\n# x(2)\tn_D\tAbweichung\n";
    for (std::size_t i = 0; i < cal.x.size(); ++i)
        text += FormatFixed(cal.x[i], 6, ".") + '\t' + FormatGeneral(c.standards[i].nD, ".") +
                '\t' + FormatFixed(cal.residuals[i], 6, ".") + '\n';
    // The two empty lines make the curve a data set of its own; without them gnuplot would take
    // its rows as a continuation of the standards.
    text += "\n\n# Kalibrierkurve (index " + std::to_string(index + 1) + ")\n# x(2)\tn_D\n";
    for (int i = 0; i < PointCount; ++i) {
        const double x = GridComposition(i);
        text += FormatFixed(x, 2, ".") + '\t' + FormatFixed(cal.Value(x), 6, ".") + '\n';
    }
    return QByteArray::fromStdString(text);
}

} // namespace velmarin
