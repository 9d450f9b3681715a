// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/VanLaarFit.h"

#include "measured/Comparison.h"
#include "simulation/MixtureModel.h"
#include "texts/NumberTexts.h"
#include "texts/UserTexts.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <exception>
#include <memory>
#include <vector>

namespace velmarin {

namespace {

//! The residual of a point the model cannot solve at trial coefficients, in uncertainties:
//! large enough to steer the fit away, finite so that the minimiser can go on.
constexpr double Unsolved = 1000;

//! The starts of the minimiser besides the azeotrope's coefficients: small ones of either
//! sign, so that a minimum-boiling guess in the mask does not hide a maximum-boiling mixture's
//! minimum, nor the other way round.
constexpr double SmallStarts[][2] = {{0.5, 0.5}, {-0.5, -0.5}};

// Carries what the GSL callback needs through its single void pointer: FitVanLaar fills it,
// Minimise hands its address to GSL, and Residuals reads it back. The same problem serves each
// start in turn.
struct TFitProblem
{
    // Each trial model is derived from this one, which itself stays unchanged during the fit.
    TMixtureModel base;
    TMeasuredPoints points; //!< the points used
    TFitSettings settings;
    // Must equal the number of values Evaluate yields for these points, because GSL sizes its
    // vectors by it. Three points, one of them with both x and y, give 4.
    int residuals = 0;
    // Not owned; null means that the fit cannot be cancelled.
    const std::atomic<bool>* cancel = nullptr;
};

//! The weighted residuals (measured − model, divided by the uncertainty) at these coefficients,
//! and the plain sums for the RMS values.
struct TResiduals
{
    // Ordered by point: the temperature's residual, then the vapour's where the point has both x
    // and y. An index here is therefore not a point index.
    std::vector<double> values;
    std::vector<TModelDeviation> deviations; //!< one a point, unweighted
    int unsolved = 0;
    double sumDT2 = 0, sumDy2 = 0;
    int countDT = 0, countDy = 0;
};

// Puts all points through one TModelAtPointPressures, so that points at the same pressure share a
// model. The number of values depends only on which mole fractions were measured, never on whether
// the model could be solved, since GSL needs the same length at each trial. Cancelling takes
// effect between two points.
TResiduals Evaluate(const TMixtureModel& model, const TMeasuredPoints& points,
                    const TFitSettings& settings, const std::atomic<bool>* cancel)
{
    TModelAtPointPressures atPressures(model);
    TResiduals r;
    for (const TMeasuredPoint& p : points) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            throw AnalysisCancelled();
        const TModelDeviation d = atPressures.Deviation(p);
        r.deviations.push_back(d);
        if (!d.dT)
            ++r.unsolved;
        // With sigmaT = 0.1 K, a deviation of 0.3 K counts as 3. An unsolved point weighs in with
        // the fixed penalty but stays out of the sums below, so the RMS values describe solved
        // points only.
        r.values.push_back(d.dT ? *d.dT / settings.sigmaT : Unsolved);
        if (d.dT) {
            r.sumDT2 += *d.dT * *d.dT;
            ++r.countDT;
        }
        // Tests what was measured, not whether dy came out; otherwise an unsolved point would
        // shorten the vector.
        if (p.x && p.y) {
            r.values.push_back(d.dy ? *d.dy / settings.sigmaY : Unsolved);
            if (d.dy) {
                r.sumDy2 += *d.dy * *d.dy;
                ++r.countDy;
            }
        }
    }
    return r;
}

// The function GSL minimises: element 0 of x is A12, element 1 is A21. The vector f has
// problem.residuals elements, which Evaluate has to fill exactly.
int Residuals(const gsl_vector* x, void* data, gsl_vector* f)
{
    const auto& problem = *static_cast<const TFitProblem*>(data);
    // No exception may cross GSL's C frames: a cancel or a failure ends the minimiser through
    // its status, and the caller looks at the flag.
    try {
        const TResiduals r =
            Evaluate(WithCoefficients(problem.base, gsl_vector_get(x, 0), gsl_vector_get(x, 1)),
                     problem.points, problem.settings, problem.cancel);
        for (std::size_t i = 0; i < r.values.size(); ++i)
            gsl_vector_set(f, i, r.values[i]);
        return GSL_SUCCESS;
    } catch (...) {
        // A cancel and a true failure give the same status, so Minimise reads the cancel flag
        // itself to tell them apart.
        return GSL_EBADFUNC;
    }
}

// Frees the workspace on each way out of Minimise, the throw after a cancel included.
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

//! One run of the minimiser from one start.
struct TMinimum
{
    // Set once GSL reports success and both coefficients are finite; before that the other results
    // must not be used.
    bool converged = false;
    double A12 = 0, A21 = 0;
    double chi2 = HUGE_VAL;
    double rcond = 0;
    int iterations = 0;
    std::optional<double> variance12, variance21; //!< diagonal of (JᵀJ)⁻¹
};

// Runs Levenberg–Marquardt from the given start. A start that leads nowhere returns with converged
// false instead of throwing, so that the caller can try the next one; a cancel or failed
// allocation throws.
TMinimum Minimise(TFitProblem& problem, double a12, double a21)
{
    TMinimum result;
    gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
    parameters.trs = gsl_multifit_nlinear_trs_lm;
    parameters.fdtype = GSL_MULTIFIT_NLINEAR_CTRDIFF; // the model's values carry Newton's noise
    // Wider than GSL's default step of about 1.5e-8, so that the change in the model's values
    // stands out from their noise.
    parameters.h_df = 1e-6;
    const std::size_t n = std::size_t(problem.residuals), p = 2;
    // GSL requires at least as many residuals as coefficients. FitVanLaar ensures this by asking
    // for two points in use.
    std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceDeleter> work(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, n, p));
    std::unique_ptr<gsl_matrix, MatrixDeleter> covariance(gsl_matrix_alloc(p, p));
    if (!work || !covariance)
        throw std::bad_alloc();
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = Residuals;
    fdf.df = nullptr; // differences of the solver's values
    fdf.fvv = nullptr;
    fdf.n = n;
    fdf.p = p;
    // GSL keeps pointers to fdf and to the problem rather than copies, so both have to live until
    // the iteration is over.
    fdf.params = &problem;
    double start[2] = {a12, a21};
    gsl_vector_view x0 = gsl_vector_view_array(start, p);
    int status = gsl_multifit_nlinear_init(&x0.vector, &fdf, work.get());
    int info = 0;
    // Stops after 200 iterations at the latest, and running into that limit counts as not
    // converged. The tolerances of 1e-10 apply to the step and the gradient.
    if (status == GSL_SUCCESS)
        status = gsl_multifit_nlinear_driver(200, 1e-10, 1e-10, 0, nullptr, nullptr, &info,
                                             work.get());
    // Has to come before the status is judged: a cancelled run would otherwise pass for a failed
    // start, and the caller would begin the next one.
    if (problem.cancel && problem.cancel->load())
        throw AnalysisCancelled();
    // Read ahead of the failure return, because the message about a fit without a result states
    // the steps of failed starts too.
    result.iterations = int(gsl_multifit_nlinear_niter(work.get()));
    if (status != GSL_SUCCESS)
        return result;
    const gsl_vector* solution = gsl_multifit_nlinear_position(work.get());
    result.A12 = gsl_vector_get(solution, 0);
    result.A21 = gsl_vector_get(solution, 1);
    if (!std::isfinite(result.A12) || !std::isfinite(result.A21))
        return result;
    result.converged = true;
    // The residual vector times itself is χ²: residuals of 3 and 4 give 25. No weights are applied
    // here, as the residuals are already divided by their uncertainties.
    gsl_blas_ddot(gsl_multifit_nlinear_residual(work.get()),
                  gsl_multifit_nlinear_residual(work.get()), &result.chi2);
    // Near 0 where a change in one coefficient can be made up for by the other. An estimate that
    // GSL cannot give is recorded as 0.
    if (gsl_multifit_nlinear_rcond(&result.rcond, work.get()) != GSL_SUCCESS)
        result.rcond = 0;
    // If this fails, the variances stay empty and the fit still counts as converged; its
    // coefficients then have no standard errors.
    if (gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(work.get()), 0.0,
                                   covariance.get()) == GSL_SUCCESS) {
        result.variance12 = gsl_matrix_get(covariance.get(), 0, 0);
        result.variance21 = gsl_matrix_get(covariance.get(), 1, 1);
    }
    return result;
}

//! The composition a point tells of: its liquid's, or its vapour's where it has only y.
double CompositionOf(const TMeasuredPoint& p)
{
    return p.x ? *p.x : p.y.value_or(0);
}

TMessage NotDetermined(const TMessage& why)
{
    return TMessage(QT_TRANSLATE_NOOP("Velmarin", "The measured points do not determine A12 and "
                                                  "A21: %1"),
                    {why});
}

//! Why these points cannot fix two coefficients whatever they hold, or empty.
TMessage UndeterminedByKind(const TMeasuredPoints& points)
{
    // A pure component's boiling point does not depend on the activity coefficients.
    std::vector<double> compositions;
    for (const TMeasuredPoint& p : points) {
        // Exact 0 and 1 are dropped, so 0, 0.5, 0.5 and 1 leave two equal values and are refused,
        // although the table has three different compositions.
        const double c = CompositionOf(p);
        if (c > 0 && c < 1)
            compositions.push_back(c);
    }
    // Also protects the calls of front() below, which need at least one element.
    if (compositions.empty())
        return NotDetermined(TMessage(QT_TRANSLATE_NOOP(
            "Velmarin", "measured points of the pure substances (x(2) = 0 or 1) do not depend "
                        "on the coefficients.")));
    // The comparison is exact, so 0.5 and 0.5001 pass as two compositions. Points that are nearly
    // dependent are left to the test of the Jacobian after the fit.
    const bool one = std::all_of(compositions.begin(), compositions.end(),
                                 [&](double c) { return c == compositions.front(); });
    if (one)
        return NotDetermined(TMessage(
            QT_TRANSLATE_NOOP("Velmarin", "all measured points lie at the same composition "
                                          "x(2) = %1; measured points at two compositions at "
                                          "least are needed."),
            {TMessage::Verbatim(GeneralNumberText(compositions.front()))}));
    return {};
}

TMessage Steps(int n)
{
    return n == 1 ? TMessage(QT_TRANSLATE_NOOP("Velmarin", "1 step"))
                  : TMessage(QT_TRANSLATE_NOOP("Velmarin", "%1 steps"),
                             {TMessage::Verbatim(QString::number(n))});
}

} // namespace

// Checks the input, minimises from several starts, keeps the lowest χ², and judges that minimum
// before deriving errors, outliers, azeotrope or pole, and the curve from it. Each refusal returns
// early with a message and without setting ok, while values found up to then remain in the result,
// so a caller has to look at ok first. A cancel leaves as AnalysisCancelled.
TVanLaarFit FitVanLaar(const TMeasuredPoints& points, const TInputData& run,
                       const TFitSettings& settings, const std::atomic<bool>* cancel)
{
    TVanLaarFit fit;
    fit.settings = settings;
    // Sized before the first return and by the whole table, so each point has a flag even if the
    // fit is refused.
    fit.outliers.assign(points.size(), false);
    TFitProblem problem;
    problem.settings = settings;
    problem.cancel = cancel;
    std::string error;
    const auto base = ModelOf(run, &error);
    if (!base) {
        fit.message = TMessage(QT_TRANSLATE_NOOP("Velmarin", "The pure substances and the "
                                                             "azeotrope give no model: %1"),
                               {ErrorMessage(error)});
        return fit;
    }
    problem.base = *base;
    fit.A12Azeotrope = double(problem.base.A12);
    fit.A21Azeotrope = double(problem.base.A21);
    // Comes before the first Evaluate, which divides by these values. The negated form refuses NaN
    // as well, and sigmaY is checked even if no point has a y.
    if (!(settings.sigmaT > 0 && settings.sigmaY > 0 && std::isfinite(settings.sigmaT) &&
          std::isfinite(settings.sigmaY))) {
        fit.message = TMessage(QT_TRANSLATE_NOOP(
            "Velmarin", "The uncertainties of T and y must be greater than zero."));
        return fit;
    }
    for (const TMeasuredPoint& p : points) {
        if (!p.used) {
            ++fit.pointsLeftOut;
            continue;
        }
        problem.points.push_back(p);
        // The bool adds 1 for a point with both mole fractions. This must follow the same rule as
        // Evaluate, or the residual vector and its data no longer match.
        problem.residuals += 1 + (p.x && p.y);
    }
    fit.pointsUsed = int(problem.points.size());
    fit.residuals = problem.residuals;
    // Counts points, not residuals: a single point with x and y is refused although it has two
    // residuals.
    if (fit.pointsUsed < 2) {
        fit.message = TMessage(QT_TRANSLATE_NOOP("Velmarin", "The fit needs at least two "
                                                             "measured points in use; there "
                                                             "are %1."),
                               {TMessage::Verbatim(QString::number(fit.pointsUsed))});
        return fit;
    }
    if (const TMessage why = UndeterminedByKind(problem.points); !why.IsEmpty()) {
        fit.message = why;
        return fit;
    }

    // The state before the fit, with the azeotrope's coefficients. Points unsolved here are merely
    // left out of the RMS, whereas one unsolved point after the fit ends it.
    const TResiduals before = Evaluate(problem.base, problem.points, settings, cancel);
    if (before.countDT > 0)
        fit.rmsDTBefore = std::sqrt(before.sumDT2 / before.countDT);
    if (before.countDy > 0)
        fit.rmsDyBefore = std::sqrt(before.sumDy2 / before.countDy);

    // GSL reports errors through its return values, never by aborting the program.
    gsl_set_error_handler_off();
    // The lowest sum of squares of all starts: the points decide, not the mask's azeotrope.
    std::vector<std::array<double, 2>> starts;
    // A zero or non-finite pair is no usable start, as the model contains the ratio of the two
    // coefficients. The small starts are added regardless, so the list is never empty.
    if (std::isfinite(fit.A12Azeotrope) && std::isfinite(fit.A21Azeotrope) &&
        fit.A12Azeotrope != 0 && fit.A21Azeotrope != 0)
        starts.push_back({fit.A12Azeotrope, fit.A21Azeotrope});
    for (const auto& s : SmallStarts)
        starts.push_back({s[0], s[1]});
    TMinimum best;
    int mostIterations = 0;
    for (const auto& start : starts) {
        const TMinimum m = Minimise(problem, start[0], start[1]);
        mostIterations = std::max(mostIterations, m.iterations);
        // Only a strictly lower χ² replaces the best so far; on a tie the earlier start wins,
        // which is the azeotrope's where it was added.
        if (m.converged && (!best.converged || m.chi2 < best.chi2))
            best = m;
    }
    if (!best.converged) {
        fit.message = TMessage(QT_TRANSLATE_NOOP("Velmarin", "The fit comes to a result from "
                                                             "no start (after %1 at the "
                                                             "most)."),
                               {Steps(mostIterations)});
        return fit;
    }
    fit.iterations = best.iterations;
    auto coefficientName = [&] {
        return std::fabs(best.A12) > std::fabs(best.A21) ? QStringLiteral("A12")
                                                         : QStringLiteral("A21");
    };
    // Magnitudes are compared because a fit can run off in either direction. A12 and A21 of the
    // result are assigned only after this test and the next, so a refusal here does not present
    // them as fitted values.
    if (std::fabs(best.A12) > MaxFittedCoefficient || std::fabs(best.A21) > MaxFittedCoefficient) {
        fit.message = NotDetermined(
            TMessage(QT_TRANSLATE_NOOP("Velmarin", "the fit runs off to |%1| above %2, where the "
                                                   "deviations no longer change."),
                     {TMessage::Verbatim(coefficientName()),
                      TMessage::Verbatim(GeneralNumberText(MaxFittedCoefficient))}));
        return fit;
    }
    // Written as a negation so that a NaN is refused too.
    if (!(best.rcond >= MinJacobianRcond)) {
        fit.message = NotDetermined(TMessage(QT_TRANSLATE_NOOP(
            "Velmarin", "their deviations do not change with A12 and A21 independently of each "
                        "other.")));
        return fit;
    }
    fit.A12 = best.A12;
    fit.A21 = best.A21;
    fit.chi2 = best.chi2;
    const TMixtureModel fitted = WithCoefficients(problem.base, fit.A12, fit.A21);
    const TResiduals after = Evaluate(fitted, problem.points, settings, cancel);
    // The minimiser can settle while a point still has the fixed penalty, so convergence alone
    // does not show that each point was solved.
    if (after.unsolved > 0) {
        fit.message = TMessage(QT_TRANSLATE_NOOP("Velmarin", "The model cannot solve %1 of the "
                                                             "measured points with the fitted "
                                                             "coefficients."),
                               {TMessage::Verbatim(QString::number(after.unsolved))});
        return fit;
    }
    fit.rmsDTAfter = after.countDT > 0 ? std::sqrt(after.sumDT2 / after.countDT) : 0;
    if (after.countDy > 0)
        fit.rmsDyAfter = std::sqrt(after.sumDy2 / after.countDy);

    // Standard errors: the covariance (JᵀJ)⁻¹ of the weighted residuals as it stands, when the
    // stated uncertainties are to be trusted; otherwise scaled by the scatter left, χ²/(n − 2).
    const std::size_t n = std::size_t(problem.residuals), p = 2;
    // Two points with x alone give n = 2 and leave no scatter to judge, so the reduced χ² stays
    // empty.
    if (n > p)
        fit.reducedChi2 = fit.chi2 / double(n - p);
    if (best.variance12 && best.variance21 && (settings.errorsFromUncertainties || n > p)) {
        // The condition above guarantees a reduced χ² whenever it is read here. With a variance of
        // 0.0004 and a reduced χ² of 2.25, the scaled error is 0.03 instead of 0.02.
        const double scale = settings.errorsFromUncertainties ? 1.0 : *fit.reducedChi2;
        const double e12 = std::sqrt(*best.variance12 * scale);
        const double e21 = std::sqrt(*best.variance21 * scale);
        // Where the points leave a scatter, a coefficient without one is not determined.
        const bool zero = (e12 == 0 || e21 == 0) && (fit.chi2 > 0 || settings.errorsFromUncertainties);
        // A zero error is accepted only when the errors come from the scatter and χ² is 0, since
        // an exact fit leaves no scatter to scale by. If both errors fail, the message names A12.
        if (!std::isfinite(e12) || !std::isfinite(e21) || zero) {
            fit.message = NotDetermined(TMessage(
                QT_TRANSLATE_NOOP("Velmarin", "no uncertainty results for %1."),
                {TMessage::Verbatim(std::isfinite(e12) && e12 != 0 ? QStringLiteral("A21")
                                                                   : QStringLiteral("A12"))}));
            return fit;
        }
        fit.errorA12 = e12;
        fit.errorA21 = e21;
    }

    // Every point of the table, used or not, against the fitted model.
    {
        TModelAtPointPressures atPressures(fitted);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TModelDeviation d = atPressures.Deviation(points[i]);
            // Left-out points are included, so deviations and outliers share the index of the
            // table.
            fit.deviations.push_back(d);
            // The sign does not matter and either quantity is enough: with sigmaT = 0.1 K and
            // three uncertainties allowed, −0.35 K marks the point. An empty deviation marks
            // nothing.
            fit.outliers[i] = (d.dT && std::fabs(*d.dT) > OutlierUncertainties * settings.sigmaT) ||
                              (d.dy && std::fabs(*d.dy) > OutlierUncertainties * settings.sigmaY);
        }
    }

    if (fit.A12 * fit.A21 < 0) {
        // Opposite signs: 1 + A12 x1 / (A21 x2) vanishes inside the range.
        fit.pole = fit.A12 / (fit.A12 - fit.A21);
    } else {
        // Looked for only where there is no pole, so a result never has both.
        fit.azeotrope = AzeotropeOf(fitted);
    }
    for (int i = 0; i < PointCount; ++i) {
        const double x = GridComposition(i);
        // No curve runs through the pole: the rows on either side of it stay gaps.
        const bool atPole = fit.pole && std::fabs(x - *fit.pole) < CompositionStep;
        const auto bubble = atPole ? std::nullopt : BubblePointAt(fitted, x);
        // A gap keeps its x and has zeros for T and y, so that row i always belongs to grid
        // composition i.
        fit.curves[std::size_t(i)] = bubble ? TSimPoint{bubble->T, x, bubble->y} : TSimPoint{0, x, 0};
    }
    // Set last, after each check has passed and each list is filled.
    fit.ok = true;
    return fit;
}

// The reduced χ² is expected to be 1 with a standard deviation of √(2/dof), and the band is two of
// these wide on either side. With 50 degrees of freedom it runs from 0.6 to 1.4. Up to 8 degrees
// its lower end is not above 0, so TooSmall cannot result. The degrees of freedom must be
// positive.
ChiSquareVerdict Verdict(double reducedChi2, int degreesOfFreedom)
{
    const double band = 2 * std::sqrt(2.0 / degreesOfFreedom);
    if (reducedChi2 > 1 + band)
        return ChiSquareVerdict::TooLarge;
    if (reducedChi2 < 1 - band)
        return ChiSquareVerdict::TooSmall;
    return ChiSquareVerdict::AsExpected;
}

// Covers the whole table, so left-out points far from the curve are counted as well.
int OutlierCount(const TVanLaarFit& fit)
{
    return int(std::count(fit.outliers.begin(), fit.outliers.end(), true));
}

// A refused fit yields its message as the only line, since its numbers may be incomplete.
// Otherwise the lines follow a fixed order, and parts without a value are dropped or replaced by
// another wording.
QStringList FitSummaryLines(const TVanLaarFit& fit)
{
    if (!fit.ok)
        return {fit.message.German()};
    auto coefficient = [](const char* name, double value, const std::optional<double>& error,
                          double azeotrope) {
        // A coefficient without a standard error is shown with "?", so that it is not mistaken for
        // an exact one.
        return QStringLiteral("%1 = %2 ± %3 (aus dem Azeotrop %4)")
            .arg(QLatin1String(name), Fixed(value, 4),
                 error ? Fixed(*error, 4) : QStringLiteral("?"), Fixed(azeotrope, 4));
    };
    QStringList lines;
    QString head = QStringLiteral("Angepasst an %1 Messpunkte").arg(fit.pointsUsed);
    if (fit.pointsLeftOut > 0)
        head += QStringLiteral(" (%1 nicht verwendet)").arg(fit.pointsLeftOut);
    lines << head + u':' << coefficient("A12", fit.A12, fit.errorA12, fit.A12Azeotrope)
          << coefficient("A21", fit.A21, fit.errorA21, fit.A21Azeotrope);
    QString rms = QStringLiteral("RMS ΔT vorher %1 K, nachher %2 K")
                      .arg(Fixed(fit.rmsDTBefore, 2), Fixed(fit.rmsDTAfter, 2));
    // Vapour deviations are shown as a pair or not at all, as one number alone would allow no
    // comparison.
    if (fit.rmsDyBefore && fit.rmsDyAfter)
        rms += QStringLiteral(" · RMS Δy vorher %1, nachher %2")
                   .arg(Fixed(*fit.rmsDyBefore, 3), Fixed(*fit.rmsDyAfter, 3));
    lines << rms;
    const QString sigmas = QStringLiteral("σT = %1 K, σy = %2")
                               .arg(GeneralNumberText(fit.settings.sigmaT),
                                    GeneralNumberText(fit.settings.sigmaY));
    if (fit.reducedChi2) {
        // At least 1 here, because a reduced χ² exists only for more than two residuals; Verdict
        // divides by this number.
        const int dof = fit.residuals - 2;
        QString verdict;
        switch (Verdict(*fit.reducedChi2, dof)) {
        case ChiSquareVerdict::AsExpected:
            verdict = QStringLiteral("passt zu den angegebenen Unsicherheiten");
            break;
        case ChiSquareVerdict::TooLarge:
            verdict = QStringLiteral("größer als erwartet: die Punkte streuen mehr, als die "
                                     "Unsicherheiten sagen, oder das Modell passt nicht");
            break;
        case ChiSquareVerdict::TooSmall:
            verdict = QStringLiteral("kleiner als erwartet: die angegebenen Unsicherheiten sind "
                                     "wohl zu groß");
            break;
        }
        lines << QStringLiteral("χ²/(n−2) = %1 bei %2: %3.")
                     .arg(Fixed(*fit.reducedChi2, 2), sigmas, verdict);
    } else {
        lines << QStringLiteral("Unsicherheiten %1.").arg(sigmas);
    }
    lines << (fit.settings.errorsFromUncertainties
                  ? QStringLiteral("Fehler aus den angegebenen Unsicherheiten.")
                  : QStringLiteral("Fehler aus der Streuung (mit χ²/(n−2) skaliert)."));
    if (const int outliers = OutlierCount(fit); outliers > 0)
        lines << (outliers == 1 ? QStringLiteral("1 Messpunkt liegt")
                                : QStringLiteral("%1 Messpunkte liegen").arg(outliers)) +
                     QStringLiteral(" mehr als drei Unsicherheiten neben der Anpassung "
                                    "(„Ausreißer?“).");
    // The pole comes first: with one, the azeotrope was never looked for, and the text for a
    // missing azeotrope would be misleading.
    if (fit.pole)
        lines << QStringLiteral("Die angepassten Koeffizienten haben verschiedene Vorzeichen; "
                                "das Modell ist bei x(2) = %1 singulär.")
                     .arg(Fixed(*fit.pole, 3));
    else
        lines << (fit.azeotrope
                      ? QStringLiteral("Azeotrop der angepassten Koeffizienten: x(2) = %1 "
                                       "bei %2 °C")
                            .arg(Fixed(fit.azeotrope->x, 3), Fixed(fit.azeotrope->T, 2))
                      : QStringLiteral("Die angepassten Koeffizienten ergeben kein Azeotrop."));
    return lines;
}

} // namespace velmarin
