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

//! The coarse scan of χ² before the minimiser: both signs of both coefficients, their
//! magnitudes 10^(k/2 − 3), k = 0 … 8 (0,001 … 10, the bound), so that every basin within the
//! bound has a cell in it: opposite signs (whose pole may lie beyond the points) as well as
//! either kind of azeotrope.
constexpr int ScanMagnitudes = 9;
//! The cells with the lowest χ² the minimiser starts from (none a neighbour of a better one),
//! besides the azeotrope's coefficients.
constexpr std::size_t ScanStarts = 4;
//! The scan and the search for the basins use at most this many points, spread evenly over the
//! table; the best two minima found so are then refined with all of them, and the profiles use
//! all of them.
constexpr std::size_t SamplePoints = 64;

struct TFitProblem
{
    TMixtureModel base;
    TMeasuredPoints points; //!< the points used
    TFitSettings settings;
    int residuals = 0;
    const std::atomic<bool>* cancel = nullptr;
    //! Where one coefficient is held (a profile): its index (0: A12, 1: A21) and value; the
    //! minimiser then varies the other alone, to a looser tolerance.
    int held = -1;
    double heldValue = 0;

    //! The two coefficients of the minimiser's parameters.
    std::array<double, 2> Coefficients(const gsl_vector* x) const
    {
        if (held < 0)
            return {gsl_vector_get(x, 0), gsl_vector_get(x, 1)};
        return held == 0 ? std::array<double, 2>{heldValue, gsl_vector_get(x, 0)}
                         : std::array<double, 2>{gsl_vector_get(x, 0), heldValue};
    }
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

//! The uncertainties a point's deviations are weighed with. A point with its own σx: the
//! effective variance σT² + (dT/dx)² σx² of its boiling temperature, the model's slope taken
//! at the point (at the coefficients being tried); its own σy, or the settings'.
struct TEffectiveSigma
{
    double T, y;
};
TEffectiveSigma EffectiveSigma(const TMeasuredPoint& p, const TModelDeviation& d,
                               const TFitSettings& settings)
{
    double sigmaT = settings.sigmaT;
    if (p.sigmaX && d.slope)
        sigmaT = std::sqrt(settings.sigmaT * settings.sigmaT +
                           (*d.slope * *d.slope) * (*p.sigmaX * *p.sigmaX));
    return {sigmaT, p.sigmaY.value_or(settings.sigmaY)};
}

TResiduals Evaluate(const TMixtureModel& model, const TMeasuredPoints& points,
                    const TFitSettings& settings, const std::atomic<bool>* cancel)
{
    TModelAtPointPressures atPressures(model);
    TResiduals r;
    for (const TMeasuredPoint& p : points) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            throw AnalysisCancelled();
        const TModelDeviation d = atPressures.Deviation(p, p.x && p.sigmaX);
        r.deviations.push_back(d);
        if (!d.dT)
            ++r.unsolved;
        const TEffectiveSigma sigma = EffectiveSigma(p, d, settings);
        r.values.push_back(d.dT ? *d.dT / sigma.T : Unsolved);
        if (d.dT) {
            r.sumDT2 += *d.dT * *d.dT;
            ++r.countDT;
        }
        if (p.x && p.y) {
            r.values.push_back(d.dy ? *d.dy / sigma.y : Unsolved);
            if (d.dy) {
                r.sumDy2 += *d.dy * *d.dy;
                ++r.countDy;
            }
        }
    }
    return r;
}

int Residuals(const gsl_vector* x, void* data, gsl_vector* f)
{
    const auto& problem = *static_cast<const TFitProblem*>(data);
    // No exception may cross GSL's C frames: a cancel or a failure ends the minimiser through
    // its status, and the caller looks at the flag.
    try {
        const std::array<double, 2> a = problem.Coefficients(x);
        const TResiduals r = Evaluate(WithCoefficients(problem.base, a[0], a[1]), problem.points,
                                      problem.settings, problem.cancel);
        for (std::size_t i = 0; i < r.values.size(); ++i)
            gsl_vector_set(f, i, r.values[i]);
        return GSL_SUCCESS;
    } catch (...) {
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
    bool converged = false;
    double A12 = 0, A21 = 0;
    double chi2 = HUGE_VAL;
    int iterations = 0;
    std::optional<double> variance12, variance21; //!< diagonal of (JᵀJ)⁻¹
};

//! Least squares from the start (a12, a21); where the problem holds a coefficient, only the
//! other one moves (from its value in the start).
TMinimum Minimise(TFitProblem& problem, double a12, double a21)
{
    TMinimum result;
    gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
    parameters.trs = gsl_multifit_nlinear_trs_lm;
    parameters.fdtype = GSL_MULTIFIT_NLINEAR_CTRDIFF; // the model's values carry Newton's noise
    parameters.h_df = 1e-6;
    const std::size_t n = std::size_t(problem.residuals), p = problem.held < 0 ? 2 : 1;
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
    fdf.params = &problem;
    double start[2] = {a12, a21};
    if (problem.held == 0)
        start[0] = a21;
    gsl_vector_view x0 = gsl_vector_view_array(start, p);
    int status = gsl_multifit_nlinear_init(&x0.vector, &fdf, work.get());
    int info = 0;
    if (status == GSL_SUCCESS)
        status = problem.held < 0 ? gsl_multifit_nlinear_driver(200, 1e-10, 1e-10, 0, nullptr,
                                                                nullptr, &info, work.get())
                                  : gsl_multifit_nlinear_driver(100, 1e-7, 1e-7, 0, nullptr,
                                                                nullptr, &info, work.get());
    if (problem.cancel && problem.cancel->load())
        throw AnalysisCancelled();
    result.iterations = int(gsl_multifit_nlinear_niter(work.get()));
    if (status != GSL_SUCCESS)
        return result;
    const std::array<double, 2> a = problem.Coefficients(gsl_multifit_nlinear_position(work.get()));
    result.A12 = a[0];
    result.A21 = a[1];
    if (!std::isfinite(result.A12) || !std::isfinite(result.A21))
        return result;
    result.converged = true;
    gsl_blas_ddot(gsl_multifit_nlinear_residual(work.get()),
                  gsl_multifit_nlinear_residual(work.get()), &result.chi2);
    if (p == 2 && gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(work.get()), 0.0,
                                             covariance.get()) == GSL_SUCCESS) {
        result.variance12 = gsl_matrix_get(covariance.get(), 0, 0);
        result.variance21 = gsl_matrix_get(covariance.get(), 1, 1);
    }
    return result;
}

bool WithinBound(double a12, double a21)
{
    return std::fabs(a12) <= MaxFittedCoefficient && std::fabs(a21) <= MaxFittedCoefficient;
}

//! χ² of the problem's points at (a12, a21).
double Chi2At(const TFitProblem& problem, double a12, double a21)
{
    const TResiduals r = Evaluate(WithCoefficients(problem.base, a12, a21), problem.points,
                                  problem.settings, problem.cancel);
    double sum = 0;
    for (double v : r.values)
        sum += v * v;
    return sum;
}

//! The problem with at most SamplePoints of its points, spread evenly over the table.
TFitProblem Sample(const TFitProblem& problem)
{
    TFitProblem sample = problem;
    if (problem.points.size() > SamplePoints) {
        sample.points.clear();
        sample.residuals = 0;
        for (std::size_t k = 0; k < SamplePoints; ++k) {
            const TMeasuredPoint& p = problem.points[k * problem.points.size() / SamplePoints];
            sample.points.push_back(p);
            sample.residuals += 1 + (p.x && p.y);
        }
    }
    return sample;
}

//! The scan's cells with the lowest χ², best first, none next to a better one: the starts of
//! the minimiser in different basins.
std::vector<std::array<double, 2>> ScanStartsOf(const TFitProblem& problem)
{
    std::vector<double> values;
    for (int k = ScanMagnitudes - 1; k >= 0; --k)
        values.push_back(-std::pow(10.0, k / 2.0 - 3));
    for (int k = 0; k < ScanMagnitudes; ++k)
        values.push_back(std::pow(10.0, k / 2.0 - 3));
    struct TCell
    {
        double chi2;
        int i, j;
    };
    std::vector<TCell> cells;
    for (int i = 0; i < int(values.size()); ++i)
        for (int j = 0; j < int(values.size()); ++j)
            cells.push_back(
                {Chi2At(problem, values[std::size_t(i)], values[std::size_t(j)]), i, j});
    std::sort(cells.begin(), cells.end(),
              [](const TCell& a, const TCell& b) { return a.chi2 < b.chi2; });
    std::vector<TCell> chosen;
    for (const TCell& c : cells) {
        const bool neighbour = std::any_of(chosen.begin(), chosen.end(), [&](const TCell& o) {
            return std::abs(o.i - c.i) <= 1 && std::abs(o.j - c.j) <= 1;
        });
        if (!neighbour)
            chosen.push_back(c);
        if (chosen.size() == ScanStarts)
            break;
    }
    std::vector<std::array<double, 2>> starts;
    for (const TCell& c : chosen)
        starts.push_back({values[std::size_t(c.i)], values[std::size_t(c.j)]});
    return starts;
}

//! χ² with the coefficient `which` (0: A12, 1: A21) held at `value`, the other one
//! re-optimised from `other`, or from the opposite sign where χ² is lower there (a valley on
//! the other side of a pole). Returns the lowest χ² and the other coefficient there.
std::pair<double, double> ProfileAt(const TFitProblem& problem, int which, double value,
                                    double other)
{
    TFitProblem held = problem;
    held.held = which;
    held.heldValue = value;
    auto at = [&](double o) {
        return which == 0 ? Chi2At(problem, value, o) : Chi2At(problem, o, value);
    };
    std::pair<double, double> best{at(other), other};
    if (const double mirrored = at(-other); mirrored < best.first)
        best = {mirrored, -other};
    const double start = best.second;
    const TMinimum m = which == 0 ? Minimise(held, value, start) : Minimise(held, start, value);
    const double moved = which == 0 ? m.A21 : m.A12;
    if (m.converged && std::fabs(moved) <= MaxFittedCoefficient && m.chi2 < best.first)
        best = {m.chi2, moved};
    return best;
}

//! Where the profile of one coefficient rises by `rise` on one side of the minimum: the value
//! (interpolated between the last two steps), or empty where it stays below up to the bound.
std::optional<double> ProfileCrossing(const TFitProblem& problem, int which, double value,
                                      double other, double chi2, double rise, double step,
                                      int direction)
{
    const double bound = direction * MaxFittedCoefficient;
    double lastValue = value, lastRise = 0;
    for (int k = 0; k < 40; ++k, step *= 2) {
        double v = value + direction * step;
        if (std::fabs(v) > MaxFittedCoefficient)
            v = bound;
        const auto [profile, otherThere] = ProfileAt(problem, which, v, other);
        const double risen = profile - chi2;
        if (risen >= rise) {
            // χ² grows about quadratically: its square root about linearly.
            const double a = std::sqrt(std::max(lastRise, 0.0)), b = std::sqrt(risen);
            const double t = (std::sqrt(rise) - a) / (b - a);
            return lastValue + t * (v - lastValue);
        }
        if (v == bound)
            return std::nullopt;
        lastValue = v;
        lastRise = risen;
        other = otherThere;
    }
    return std::nullopt;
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

//! Why these points cannot fix the coefficients whatever they hold, or empty: a pure
//! component's boiling point does not depend on the activity coefficients.
TMessage UndeterminedByKind(const TMeasuredPoints& points)
{
    const bool onlyPure = std::all_of(points.begin(), points.end(), [](const TMeasuredPoint& p) {
        const double c = CompositionOf(p);
        return !(c > 0 && c < 1);
    });
    if (onlyPure)
        return NotDetermined(TMessage(QT_TRANSLATE_NOOP(
            "Velmarin", "measured points of the pure substances (x(2) = 0 or 1) do not depend "
                        "on the coefficients.")));
    return {};
}

TMessage Steps(int n)
{
    return n == 1 ? TMessage(QT_TRANSLATE_NOOP("Velmarin", "1 step"))
                  : TMessage(QT_TRANSLATE_NOOP("Velmarin", "%1 steps"),
                             {TMessage::Verbatim(QString::number(n))});
}

} // namespace

TVanLaarFit FitVanLaar(const TMeasuredPoints& points, const TInputData& run,
                       const TFitSettings& settings, const std::atomic<bool>* cancel)
{
    TVanLaarFit fit;
    fit.settings = settings;
    fit.outliers.assign(points.size(), false);
    TFitProblem problem;
    problem.settings = settings;
    problem.cancel = cancel;
    std::exception_ptr error;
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
        problem.residuals += 1 + (p.x && p.y);
    }
    fit.pointsUsed = int(problem.points.size());
    fit.residuals = problem.residuals;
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

    const TResiduals before = Evaluate(problem.base, problem.points, settings, cancel);
    if (before.countDT > 0)
        fit.rmsDTBefore = std::sqrt(before.sumDT2 / before.countDT);
    if (before.countDy > 0)
        fit.rmsDyBefore = std::sqrt(before.sumDy2 / before.countDy);

    // GSL reports errors through its return values, never by aborting the program.
    gsl_set_error_handler_off();
    // The lowest sum of squares within the bound: the points decide, not the mask's azeotrope.
    // The minimiser starts from the azeotrope's coefficients and from the best cells of a
    // scan over both signs and all magnitudes.
    std::vector<std::array<double, 2>> starts;
    if (std::isfinite(fit.A12Azeotrope) && std::isfinite(fit.A21Azeotrope) &&
        fit.A12Azeotrope != 0 && fit.A21Azeotrope != 0 &&
        WithinBound(fit.A12Azeotrope, fit.A21Azeotrope))
        starts.push_back({fit.A12Azeotrope, fit.A21Azeotrope});
    TFitProblem sample = Sample(problem);
    for (const auto& start : ScanStartsOf(sample))
        starts.push_back(start);
    const bool sampled = sample.points.size() < problem.points.size();
    // The basins' minima (of the sample), best first; refined with every point where sampled.
    std::vector<TMinimum> minima;
    int mostIterations = 0;
    for (const auto& start : starts) {
        TMinimum m = Minimise(sample, start[0], start[1]);
        mostIterations = std::max(mostIterations, m.iterations);
        if (m.converged)
            minima.push_back(m);
    }
    std::sort(minima.begin(), minima.end(),
              [](const TMinimum& a, const TMinimum& b) { return a.chi2 < b.chi2; });
    if (sampled) {
        std::vector<TMinimum> refined;
        for (std::size_t k = 0; k < minima.size() && refined.size() < 2; ++k) {
            if (!WithinBound(minima[k].A12, minima[k].A21) && !refined.empty())
                continue;
            TMinimum m = Minimise(problem, minima[k].A12, minima[k].A21);
            mostIterations = std::max(mostIterations, m.iterations);
            if (m.converged)
                refined.push_back(m);
        }
        minima = refined;
    }
    TMinimum best, beyond;
    for (const TMinimum& m : minima) {
        TMinimum& kept = WithinBound(m.A12, m.A21) ? best : beyond;
        if (!kept.converged || m.chi2 < kept.chi2)
            kept = m;
    }
    if (!best.converged && !beyond.converged) {
        fit.message = TMessage(QT_TRANSLATE_NOOP("Velmarin", "The fit comes to a result from "
                                                             "no start (after %1 at the "
                                                             "most)."),
                               {Steps(mostIterations)});
        return fit;
    }
    if (!best.converged) {
        const QString name = std::fabs(beyond.A12) > std::fabs(beyond.A21) ? QStringLiteral("A12")
                                                                           : QStringLiteral("A21");
        fit.message = NotDetermined(
            TMessage(QT_TRANSLATE_NOOP("Velmarin", "the fit runs off to |%1| above %2, where the "
                                                   "deviations no longer change."),
                     {TMessage::Verbatim(name),
                      TMessage::Verbatim(GeneralNumberText(MaxFittedCoefficient))}));
        return fit;
    }
    fit.iterations = best.iterations;
    fit.A12 = best.A12;
    fit.A21 = best.A21;
    fit.chi2 = best.chi2;
    const TMixtureModel fitted = WithCoefficients(problem.base, fit.A12, fit.A21);
    const TResiduals after = Evaluate(fitted, problem.points, settings, cancel);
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
    if (n > p)
        fit.reducedChi2 = fit.chi2 / double(n - p);
    const double scale =
        settings.errorsFromUncertainties || !fit.reducedChi2 ? 1.0 : *fit.reducedChi2;
    std::optional<double> e12, e21;
    if (best.variance12 && best.variance21 && (settings.errorsFromUncertainties || n > p)) {
        e12 = std::sqrt(*best.variance12 * scale);
        e21 = std::sqrt(*best.variance21 * scale);
    }

    // Determined is what the χ² surface says, not the Jacobian at one point: each coefficient's
    // profile (χ² with the other one re-optimised) must rise, on both sides within the bound,
    // by as much as one standard error means in the errors' own scale (1 with the stated
    // uncertainties, χ²/(n − 2) where the scatter scales them, but never less than 1).
    const double rise = std::max(1.0, scale);
    const std::array<double, 2> value{fit.A12, fit.A21};
    // The first step of each profile: where a quadratic χ² would have risen that much.
    const std::array<std::optional<double>, 2> variance{best.variance12, best.variance21};
    std::array<std::optional<std::array<double, 2>>, 2> intervals;
    for (int which = 0; which < 2; ++which) {
        const std::optional<double>& v = variance[std::size_t(which)];
        const double step =
            std::max(v && std::isfinite(*v) && *v > 0 ? std::sqrt(*v * rise) : 0.01, 1e-6);
        std::array<double, 2> ends{};
        for (int side = 0; side < 2; ++side) {
            const int direction = side == 0 ? -1 : 1;
            const auto crossing =
                ProfileCrossing(problem, which, value[std::size_t(which)],
                                value[std::size_t(1 - which)], fit.chi2, rise, step, direction);
            if (!crossing) {
                const QString name = which == 0 ? QStringLiteral("A12") : QStringLiteral("A21");
                fit.message = NotDetermined(TMessage(
                    QT_TRANSLATE_NOOP("Velmarin", "they leave %1 open: from %1 = %2 to %1 = %3, "
                                                  "χ² rises by less than %4, whatever %5 is."),
                    {TMessage::Verbatim(name),
                     TMessage::Verbatim(Fixed(value[std::size_t(which)], 4)),
                     TMessage::Verbatim(GeneralNumberText(direction * MaxFittedCoefficient)),
                     TMessage::Verbatim(rise == 1 ? QStringLiteral("1") : Fixed(rise, 2)),
                     TMessage::Verbatim(which == 0 ? QStringLiteral("A21")
                                                   : QStringLiteral("A12"))}));
                return fit;
            }
            ends[std::size_t(side)] = *crossing;
        }
        intervals[std::size_t(which)] = ends;
    }
    fit.intervalA12 = intervals[0];
    fit.intervalA21 = intervals[1];
    fit.profileRise = rise;
    // An interval much wider or narrower than ± the standard error, or lopsided, is said beside
    // the errors: a χ² far from quadratic, or errors scaled down by a scatter smaller than the
    // stated uncertainties allow (down to nothing for points the model meets exactly).
    const std::array<std::optional<double>, 2> standardError{e12, e21};
    for (int which = 0; which < 2; ++which) {
        const std::optional<double>& sigma = standardError[std::size_t(which)];
        const double expected = sigma && std::isfinite(*sigma) ? *sigma : 0;
        const auto& ends = *intervals[std::size_t(which)];
        for (const double halfWidth :
             {value[std::size_t(which)] - ends[0], ends[1] - value[std::size_t(which)]})
            if (!(expected > 0) || !(halfWidth >= expected / 1.4 && halfWidth <= expected * 1.4))
                fit.intervalsWorthSaying = true;
    }

    if (e12 && e21) {
        // Where the points leave a scatter, a coefficient without one is not determined.
        const bool zero =
            (*e12 == 0 || *e21 == 0) && (fit.chi2 > 0 || settings.errorsFromUncertainties);
        if (!std::isfinite(*e12) || !std::isfinite(*e21) || zero) {
            fit.message = NotDetermined(TMessage(
                QT_TRANSLATE_NOOP("Velmarin", "no uncertainty results for %1."),
                {TMessage::Verbatim(std::isfinite(*e12) && *e12 != 0 ? QStringLiteral("A21")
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
            const TModelDeviation d =
                atPressures.Deviation(points[i], points[i].x && points[i].sigmaX);
            fit.deviations.push_back(d);
            const TEffectiveSigma sigma = EffectiveSigma(points[i], d, settings);
            fit.outliers[i] = (d.dT && std::fabs(*d.dT) > OutlierUncertainties * sigma.T) ||
                              (d.dy && std::fabs(*d.dy) > OutlierUncertainties * sigma.y);
        }
    }

    if (fit.A12 * fit.A21 < 0) {
        // Opposite signs: 1 + A12 x1 / (A21 x2) vanishes inside the range.
        fit.pole = fit.A12 / (fit.A12 - fit.A21);
    } else {
        fit.azeotrope = AzeotropeOf(fitted);
    }
    for (int i = 0; i < PointCount; ++i) {
        const double x = GridComposition(i);
        // No curve runs through the pole: the rows on either side of it stay gaps.
        const bool atPole = fit.pole && std::fabs(x - *fit.pole) < CompositionStep;
        const auto bubble = atPole ? std::nullopt : BubblePointAt(fitted, x);
        fit.curves[std::size_t(i)] = bubble ? TSimPoint{bubble->T, x, bubble->y} : TSimPoint{0, x, 0};
    }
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

TFitFacts FitFacts(const TVanLaarFit& fit)
{
    TFitFacts f;
    f.ok = fit.ok;
    f.message = fit.message;
    f.pointsUsed = fit.pointsUsed;
    f.pointsLeftOut = fit.pointsLeftOut;
    f.A12 = fit.A12;
    f.A21 = fit.A21;
    f.errorA12 = fit.errorA12;
    f.errorA21 = fit.errorA21;
    f.A12Azeotrope = fit.A12Azeotrope;
    f.A21Azeotrope = fit.A21Azeotrope;
    f.rmsDTBefore = fit.rmsDTBefore;
    f.rmsDTAfter = fit.rmsDTAfter;
    f.rmsDyBefore = fit.rmsDyBefore;
    f.rmsDyAfter = fit.rmsDyAfter;
    f.sigmaT = fit.settings.sigmaT;
    f.sigmaY = fit.settings.sigmaY;
    f.errorsFromUncertainties = fit.settings.errorsFromUncertainties;
    f.residuals = fit.residuals;
    f.reducedChi2 = fit.reducedChi2;
    if (fit.reducedChi2)
        f.verdict = Verdict(*fit.reducedChi2, fit.residuals - 2);
    if (fit.intervalsWorthSaying) {
        f.intervalA12 = fit.intervalA12;
        f.intervalA21 = fit.intervalA21;
    }
    f.profileRise = fit.profileRise;
    f.outliers = OutlierCount(fit);
    f.pole = fit.pole;
    if (fit.azeotrope) {
        f.azeotropeX = fit.azeotrope->x;
        f.azeotropeT = fit.azeotrope->T;
    }
    return f;
}

} // namespace velmarin
