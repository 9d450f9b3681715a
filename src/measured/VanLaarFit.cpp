// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/VanLaarFit.h"

#include "measured/Comparison.h"
#include "report/CurveData.h"
#include "simulation/MixtureModel.h"
#include "texts/NumberTexts.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace velmarin {

namespace {

//! The residual of a point the model cannot solve at trial coefficients [K]: large enough to
//! steer the fit away, finite so that the minimiser can go on.
constexpr double Unsolved = 100;

struct TUsedPoint
{
    std::optional<double> x, y;
    double T = 0; //!< at p0 [°C]
};

struct TFitProblem
{
    TMixtureModel base;
    std::vector<TUsedPoint> points;
    int residuals = 0;
};

TMixtureModel WithCoefficients(const TMixtureModel& base, double a12, double a21)
{
    TMixtureModel m = base;
    m.A12 = a12;
    m.A21 = a21;
    return m;
}

//! The residuals (measured − model; Δy divided by VapourWeight) at these coefficients, and
//! the sums for the RMS values. Returns the number of points the model could not solve.
struct TResiduals
{
    std::vector<double> values;
    int unsolved = 0;
    double sumDT2 = 0, sumDy2 = 0;
    int countDT = 0, countDy = 0;
};

TResiduals Evaluate(const TFitProblem& problem, double a12, double a21)
{
    const TMixtureModel m = WithCoefficients(problem.base, a12, a21);
    TResiduals r;
    for (const TUsedPoint& p : problem.points) {
        const auto [dT, dy] = DeviationFromModel(m, p.x, p.y, p.T);
        if (!dT)
            ++r.unsolved;
        r.values.push_back(dT ? *dT : Unsolved);
        if (dT) {
            r.sumDT2 += *dT * *dT;
            ++r.countDT;
        }
        if (p.x && p.y) {
            r.values.push_back(dy ? *dy / VapourWeight : Unsolved);
            if (dy) {
                r.sumDy2 += *dy * *dy;
                ++r.countDy;
            }
        }
    }
    return r;
}

int Residuals(const gsl_vector* x, void* data, gsl_vector* f)
{
    const auto& problem = *static_cast<const TFitProblem*>(data);
    const TResiduals r = Evaluate(problem, gsl_vector_get(x, 0), gsl_vector_get(x, 1));
    for (std::size_t i = 0; i < r.values.size(); ++i)
        gsl_vector_set(f, i, r.values[i]);
    return GSL_SUCCESS;
}

struct WorkspaceDeleter
{
    void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};
struct MatrixDeleter
{
    void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
};

QString Fixed(double v, int decimals)
{
    return FixedNumberText(v, decimals);
}

} // namespace

TVanLaarFit FitVanLaar(const TMeasuredPoints& points, const TInputData& run)
{
    TVanLaarFit fit;
    TFitProblem problem;
    try {
        TSimulationState state;
        problem.base = DeriveMixtureModel(run, state);
    } catch (const std::exception& e) {
        fit.message = QStringLiteral("Die Reinstoffe und das Azeotrop ergeben kein Modell: %1")
                          .arg(QString::fromUtf8(e.what()));
        return fit;
    }
    fit.A12Azeotrope = double(problem.base.A12);
    fit.A21Azeotrope = double(problem.base.A21);
    for (const TMeasuredPoint& p : points)
        if (const auto t = TemperatureAtP0(p, run)) {
            problem.points.push_back({p.x, p.y, *t});
            problem.residuals += 1 + (p.x && p.y);
        }
    fit.pointsUsed = int(problem.points.size());
    fit.residuals = problem.residuals;
    if (fit.pointsUsed < 2) {
        fit.message = QStringLiteral("Für die Anpassung sind mindestens zwei verwendbare "
                                     "Messpunkte nötig, es gibt %1.")
                          .arg(fit.pointsUsed);
        return fit;
    }

    const TResiduals before = Evaluate(problem, fit.A12Azeotrope, fit.A21Azeotrope);
    if (before.countDT > 0)
        fit.rmsDTBefore = std::sqrt(before.sumDT2 / before.countDT);
    if (before.countDy > 0)
        fit.rmsDyBefore = std::sqrt(before.sumDy2 / before.countDy);

    // GSL reports errors through its return values, never by aborting the program.
    gsl_set_error_handler_off();
    gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
    parameters.trs = gsl_multifit_nlinear_trs_lm;
    parameters.fdtype = GSL_MULTIFIT_NLINEAR_CTRDIFF; // the model's values carry Newton's noise
    parameters.h_df = 1e-6;
    const std::size_t n = std::size_t(problem.residuals), p = 2;
    std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceDeleter> work(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, n, p));
    std::unique_ptr<gsl_matrix, MatrixDeleter> covariance(gsl_matrix_alloc(p, p));
    if (!work || !covariance) {
        fit.message = QStringLiteral("Für die Anpassung ist nicht genug Speicher frei.");
        return fit;
    }
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = Residuals;
    fdf.df = nullptr; // differences of the solver's values
    fdf.fvv = nullptr;
    fdf.n = n;
    fdf.p = p;
    fdf.params = &problem;
    double start[2] = {fit.A12Azeotrope, fit.A21Azeotrope};
    gsl_vector_view x0 = gsl_vector_view_array(start, p);
    int status = gsl_multifit_nlinear_init(&x0.vector, &fdf, work.get());
    int info = 0;
    if (status == GSL_SUCCESS)
        status = gsl_multifit_nlinear_driver(200, 1e-10, 1e-10, 0, nullptr, nullptr, &info,
                                             work.get());
    fit.iterations = int(gsl_multifit_nlinear_niter(work.get()));
    if (status != GSL_SUCCESS) {
        fit.message = QStringLiteral("Die Anpassung kommt zu keinem Ergebnis (nach %1 "
                                     "Schritten).")
                          .arg(fit.iterations);
        return fit;
    }
    const gsl_vector* solution = gsl_multifit_nlinear_position(work.get());
    fit.A12 = gsl_vector_get(solution, 0);
    fit.A21 = gsl_vector_get(solution, 1);
    const TResiduals after = Evaluate(problem, fit.A12, fit.A21);
    if (after.unsolved > 0 || !std::isfinite(fit.A12) || !std::isfinite(fit.A21)) {
        fit.message = QStringLiteral("Das Modell kann %1 der Messpunkte mit keinen gefundenen "
                                     "Koeffizienten lösen.")
                          .arg(std::max(after.unsolved, 1));
        return fit;
    }
    fit.rmsDTAfter = after.countDT > 0 ? std::sqrt(after.sumDT2 / after.countDT) : 0;
    if (after.countDy > 0)
        fit.rmsDyAfter = std::sqrt(after.sumDy2 / after.countDy);

    // Standard errors from the covariance (JᵀJ)⁻¹ scaled by the residuals' variance.
    if (n > p) {
        double chi2 = 0;
        gsl_blas_ddot(gsl_multifit_nlinear_residual(work.get()),
                      gsl_multifit_nlinear_residual(work.get()), &chi2);
        if (gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(work.get()), 0.0,
                                       covariance.get()) == GSL_SUCCESS) {
            const double variance = chi2 / double(n - p);
            const double e12 = std::sqrt(gsl_matrix_get(covariance.get(), 0, 0) * variance);
            const double e21 = std::sqrt(gsl_matrix_get(covariance.get(), 1, 1) * variance);
            if (std::isfinite(e12) && std::isfinite(e21)) {
                fit.errorA12 = e12;
                fit.errorA21 = e21;
            }
        }
    }

    const TMixtureModel fitted = WithCoefficients(problem.base, fit.A12, fit.A21);
    fit.azeotrope = AzeotropeOf(fitted);
    for (int i = 0; i < PointCount; ++i) {
        const double x = i * 0.01;
        const auto p = BubblePointAt(fitted, x);
        fit.curves[std::size_t(i)] = p ? TSimPoint{p->T, x, p->y} : TSimPoint{0, x, 0};
    }
    fit.ok = true;
    return fit;
}

QStringList FitSummaryLines(const TVanLaarFit& fit)
{
    if (!fit.ok)
        return {fit.message};
    auto coefficient = [](const char* name, double value, const std::optional<double>& error,
                          double azeotrope) {
        return QStringLiteral("%1 = %2 ± %3 (aus dem Azeotrop %4)")
            .arg(QLatin1String(name), Fixed(value, 4),
                 error ? Fixed(*error, 4) : QStringLiteral("?"), Fixed(azeotrope, 4));
    };
    QStringList lines;
    lines << QStringLiteral("Angepasst an %1 Messpunkte:").arg(fit.pointsUsed)
          << coefficient("A12", fit.A12, fit.errorA12, fit.A12Azeotrope)
          << coefficient("A21", fit.A21, fit.errorA21, fit.A21Azeotrope);
    QString rms = QStringLiteral("RMS ΔT vorher %1 K, nachher %2 K")
                      .arg(Fixed(fit.rmsDTBefore, 2), Fixed(fit.rmsDTAfter, 2));
    if (fit.rmsDyBefore && fit.rmsDyAfter)
        rms += QStringLiteral(" · RMS Δy vorher %1, nachher %2")
                   .arg(Fixed(*fit.rmsDyBefore, 3), Fixed(*fit.rmsDyAfter, 3));
    lines << rms;
    lines << (fit.azeotrope ? QStringLiteral("Azeotrop der angepassten Koeffizienten: x(2) = %1 "
                                             "bei %2 °C")
                                  .arg(Fixed(fit.azeotrope->x, 3), Fixed(fit.azeotrope->T, 2))
                            : QStringLiteral("Die angepassten Koeffizienten ergeben kein "
                                             "Azeotrop."));
    return lines;
}

QStringList FitReportLines(const TVanLaarFit& fit)
{
    QStringList lines;
    lines << QString() << QStringLiteral("——————— Anpassung (van Laar) ———————") << QString();
    if (!fit.ok)
        return lines << fit.message;
    auto coefficient = [](const QString& name, double value, const std::optional<double>& error,
                          double azeotrope) {
        return QStringList{name, Fixed(value, 6),
                           error ? QStringLiteral("± ") + Fixed(*error, 6) : QString(),
                           QStringLiteral("Azeotrop ") + Fixed(azeotrope, 6)}
            .join(u'\t');
    };
    lines << QStringLiteral("Messpunkte\t%1").arg(fit.pointsUsed)
          << coefficient(QStringLiteral("A12 [-]"), fit.A12, fit.errorA12, fit.A12Azeotrope)
          << coefficient(QStringLiteral("A21 [-]"), fit.A21, fit.errorA21, fit.A21Azeotrope)
          << QStringLiteral("RMS dT [K]\tvorher %1\tnachher %2")
                 .arg(Fixed(fit.rmsDTBefore, 6), Fixed(fit.rmsDTAfter, 6));
    if (fit.rmsDyBefore && fit.rmsDyAfter)
        lines << QStringLiteral("RMS dy [-]\tvorher %1\tnachher %2")
                     .arg(Fixed(*fit.rmsDyBefore, 6), Fixed(*fit.rmsDyAfter, 6));
    if (fit.azeotrope)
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
    const QByteArray curves = CurveDataCsv(fit.curves);
    return QByteArray("\r\nAngepasst ") + curves.mid(3); // without the byte-order mark
}

QByteArray FitDatBlock(const TVanLaarFit& fit)
{
    if (!fit.ok)
        return {};
    const std::string heading = "\n\n# Angepasst (index 2): A12 = " + FormatFixed(fit.A12, 6, ".") +
                                ", A21 = " + FormatFixed(fit.A21, 6, ".") +
                                " (van Laar, dekadisch)\n# x(2)\ty(2)\tT[°C]\n";
    return QByteArray::fromStdString(heading) + CurveDataDatRows(fit.curves);
}

} // namespace velmarin
