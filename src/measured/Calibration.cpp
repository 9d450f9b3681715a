// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/Calibration.h"

#include "measured/GslHandles.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace velmarin {

namespace {

// Fits a polynomial of refractive index over x(2) to the standards and inverts it for a sample's
// reading. Each standard is first turned into a mole fraction, then GSL solves the least-squares
// problem and the coefficients, their covariance and the calibrated range are kept together. A
// reading is solved for on each monotonic piece of that range, which gives zero or more
// compositions with their uncertainties. Of these at most one is taken into a measured point;
// otherwise the point's composition is emptied and the reason is returned. Failures travel as
// values: a calibration with ok false and a message, or an empty optional.
TCalibration Refused(TMessage why)
{
    TCalibration c;
    c.message = std::move(why);
    return c;
}

TMessage Number(int n)
{
    return TMessage::Verbatim(QString::number(n));
}

using TMatrix = TGslMatrix;
using TVector = TGslVector;
using TWorkspace = TGslLinearWorkspace;

//! The critical points of the curve (where its slope is 0) strictly inside (a, b), ascending.
std::vector<double> TurningPoints(const TCalibration& c, double a, double b)
{
    // The slope c1 + 2 c2 x + 3 c3 x², solved as q2 x² + q1 x + q0 = 0.
    const double q0 = c.coefficients.size() > 1 ? c.coefficients[1] : 0;
    // A coefficient the degree lacks counts as 0, so a parabola ends in the linear branch below
    // and a straight line yields no turning point.
    const double q1 = c.coefficients.size() > 2 ? 2 * c.coefficients[2] : 0;
    const double q2 = c.coefficients.size() > 3 ? 3 * c.coefficients[3] : 0;
    std::vector<double> roots;
    if (q2 != 0) {
        const double d = q1 * q1 - 4 * q2 * q0;
        // A negative discriminant means the slope never reaches 0: the cubic rises or falls
        // throughout.
        if (d >= 0) {
            // Without cancellation: the larger root by the formula, the other from the product.
            const double q = -0.5 * (q1 + std::copysign(std::sqrt(d), q1));
            // q is 0 only where q1 and the discriminant both vanish, hence q0 too; the double root
            // is then at 0, and q0 / q would be 0 / 0.
            if (q != 0) {
                // For a slope of x² − 3x + 2, d is 1 and q is 2, so the roots are 2 / 1 = 2 and 2
                // / 2 = 1.
                roots.push_back(q / q2);
                roots.push_back(q0 / q);
            } else {
                roots.push_back(0);
            }
        }
    } else if (q1 != 0) {
        roots.push_back(-q0 / q1);
    }
    std::vector<double> inside;
    // The ends are excluded because ReadSample adds them as edges itself.
    for (double r : roots)
        if (r > a && r < b)
            inside.push_back(r);
    std::sort(inside.begin(), inside.end());
    // A double root was pushed twice; left in, it would make a piece of zero length.
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    return inside;
}

} // namespace

// Amounts are brought to masses, then to moles, whose share of component 2 is the result. The
// conditions are written as negated ranges, so that a NaN fails them as well and gives no
// composition.
std::optional<double> StandardComposition(const TStandard& s, const TComponentProperties& p)
{
    if (s.given == TStandardAmount::MoleFraction) {
        if (!(s.first >= 0 && s.first <= 1))
            return std::nullopt;
        return s.first;
    }
    if (!(p.M1 > 0 && p.M2 > 0))
        return std::nullopt;
    double m1 = s.first, m2 = s.second;
    if (s.given == TStandardAmount::Volumes) {
        if (!(p.rho1 > 0 && p.rho2 > 0))
            return std::nullopt;
        m1 *= p.rho1;
        m2 *= p.rho2;
    }
    // Both amounts at zero would end in 0 / 0 below; one of them at zero is a pure component and
    // valid.
    if (!(m1 >= 0 && m2 >= 0 && std::isfinite(m1) && std::isfinite(m2)) || m1 + m2 == 0)
        return std::nullopt;
    // Volumes of 50 and 100 ml with densities 0.8 and 1.2 are 40 and 120 g; with both molar masses
    // 40 that is 1 and 3 mol, so x(2) = 0.75.
    const double n1 = m1 / p.M1, n2 = m2 / p.M2;
    return n2 / (n1 + n2);
}

// Horner's scheme from the highest coefficient down; k is unsigned, so the loop tests before it
// decrements. Without coefficients the value is 0.
double TCalibration::Value(double at) const
{
    double v = 0;
    for (std::size_t k = coefficients.size(); k-- > 0;)
        v = v * at + coefficients[k];
    return v;
}

// Horner's scheme on the derivative, which drops c0 and weights each coefficient with its power:
// for 1 + 2x + 3x² at x = 2 it goes 6, then 6 · 2 + 2 = 14.
double TCalibration::Slope(double at) const
{
    double v = 0;
    for (std::size_t k = coefficients.size(); k-- > 1;)
        v = v * at + double(k) * coefficients[k];
    return v;
}

// The quadratic form gᵀ C g, where g = (1, x, x², …) is the derivative of the curve's value by
// each coefficient and C their covariance, stored row by row.
double TCalibration::CurveVariance(double at) const
{
    const std::size_t p = coefficients.size();
    std::vector<double> g(p);
    double power = 1;
    for (std::size_t k = 0; k < p; ++k, power *= at)
        g[k] = power;
    double v = 0;
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t j = 0; j < p; ++j)
            v += g[i] * covariance[i * p + j] * g[j];
    // Large terms of opposite sign cancel here, and rounding can leave a tiny negative sum; a
    // variance must not go below 0 before a root is taken of it.
    return std::max(v, 0.0);
}

// The checks run from degree to standards to their number, and the first that fails gives the
// message. Standards are counted from 1 in the messages, in the order they were passed.
TCalibration FitCalibration(const std::vector<TStandard>& standards,
                            const TComponentProperties& properties, int degree)
{
    if (degree < MinCalibrationDegree || degree > MaxCalibrationDegree)
        return Refused(TMessage(QT_TRANSLATE_NOOP("Velmarin", "The calibration curve is a "
                                                              "polynomial of degree 1, 2 or 3.")));
    std::vector<double> xs, ns;
    for (std::size_t i = 0; i < standards.size(); ++i) {
        const auto x = StandardComposition(standards[i], properties);
        if (!x) {
            const bool fraction = standards[i].given == TStandardAmount::MoleFraction;
            return Refused(
                fraction
                    ? TMessage(QT_TRANSLATE_NOOP("Velmarin",
                                                 "Standard %1: x(2) must lie between 0 and 1."),
                               {Number(int(i) + 1)})
                    : TMessage(QT_TRANSLATE_NOOP("Velmarin",
                                                 "Standard %1: its composition needs both molar "
                                                 "masses (and, given by volume, both densities) "
                                                 "and amounts of at least one component."),
                               {Number(int(i) + 1)}));
        }
        if (!std::isfinite(standards[i].nD) || standards[i].nD <= 0)
            return Refused(
                TMessage(QT_TRANSLATE_NOOP("Velmarin", "Standard %1 has no refractive index."),
                         {Number(int(i) + 1)}));
        xs.push_back(*x);
        ns.push_back(standards[i].nD);
    }
    const int coefficients = degree + 1;
    const int n = int(xs.size());
    // One standard more than coefficients at least: the scatter about the curve is what its
    // uncertainty is judged by.
    if (n < coefficients + 1)
        return Refused(
            TMessage(QT_TRANSLATE_NOOP("Velmarin", "A curve of degree %1 needs at least %2 "
                                                   "standards; there are %3."),
                     {Number(degree), Number(coefficients + 1), Number(n)}));
    // Repeated compositions add scatter but do not fix the shape: four standards at 0, 0, 1 and 1
    // suffice in number for degree 2, yet two different compositions cannot determine three
    // coefficients. Compositions are distinct here unless exactly equal.
    const std::set<double> distinct(xs.begin(), xs.end());
    if (int(distinct.size()) < coefficients)
        return Refused(
            TMessage(QT_TRANSLATE_NOOP("Velmarin", "A curve of degree %1 needs standards of at "
                                                   "least %2 different compositions; there are "
                                                   "%3."),
                     {Number(degree), Number(coefficients), Number(int(distinct.size()))}));

    // The design matrix has one row for each standard, holding 1, x, x², … up to the degree, and y
    // holds the refractive indices.
    const TMatrix X(gsl_matrix_alloc(std::size_t(n), std::size_t(coefficients)));
    const TVector y(gsl_vector_alloc(std::size_t(n)));
    const TVector c(gsl_vector_alloc(std::size_t(coefficients)));
    const TMatrix cov(gsl_matrix_alloc(std::size_t(coefficients), std::size_t(coefficients)));
    const TWorkspace work(gsl_multifit_linear_alloc(std::size_t(n), std::size_t(coefficients)));
    for (int i = 0; i < n; ++i) {
        double power = 1;
        for (int k = 0; k < coefficients; ++k, power *= xs[std::size_t(i)])
            gsl_matrix_set(X.get(), std::size_t(i), std::size_t(k), power);
        gsl_vector_set(y.get(), std::size_t(i), ns[std::size_t(i)]);
    }
    double chisq = 0;
    // GSL's default handler aborts the program on an error. It is switched off so that the failure
    // comes back as a status, and put back before any return, as it is a global setting.
    gsl_error_handler_t* handler = gsl_set_error_handler_off();
    const int status =
        gsl_multifit_linear(X.get(), y.get(), c.get(), cov.get(), &chisq, work.get());
    gsl_set_error_handler(handler);
    if (status != GSL_SUCCESS)
        return Refused(
            TMessage(QT_TRANSLATE_NOOP("Velmarin", "The standards do not determine the curve.")));

    TCalibration cal;
    cal.ok = true;
    cal.degree = degree;
    for (int k = 0; k < coefficients; ++k)
        cal.coefficients.push_back(gsl_vector_get(c.get(), std::size_t(k)));
    // GSL's covariance of the unweighted fit is already (XᵀX)⁻¹ times the residuals' variance.
    for (int i = 0; i < coefficients; ++i)
        for (int k = 0; k < coefficients; ++k)
            cal.covariance.push_back(gsl_matrix_get(cov.get(), std::size_t(i), std::size_t(k)));
    // The check on the number of standards keeps this divisor at 1 or more.
    cal.residualSD = std::sqrt(chisq / double(n - coefficients));
    cal.x = xs;
    for (int i = 0; i < n; ++i)
        cal.residuals.push_back(ns[std::size_t(i)] - cal.Value(xs[std::size_t(i)]));
    // Readings are later solved only within this span, so the curve is never extrapolated.
    cal.xMin = *std::min_element(xs.begin(), xs.end());
    cal.xMax = *std::max_element(xs.begin(), xs.end());
    return cal;
}

// Every match is found by splitting the range at the turning points and solving each piece on its
// own. A calibration without a curve gives no match and a covered range of 0 to 0.
TSampleReading ReadSample(const TCalibration& cal, double nD, double sigmaN)
{
    TSampleReading reading;
    if (!cal.ok)
        return reading;
    // The calibrated range in pieces on which the curve rises or falls throughout.
    std::vector<double> edges{cal.xMin};
    for (double t : TurningPoints(cal, cal.xMin, cal.xMax))
        edges.push_back(t);
    edges.push_back(cal.xMax);
    reading.nLow = reading.nHigh = cal.Value(cal.xMin);
    // On a closed range a polynomial takes its extremes at an end or a turning point, so the edges
    // alone give the covered n_D.
    for (double e : edges) {
        reading.nLow = std::min(reading.nLow, cal.Value(e));
        reading.nHigh = std::max(reading.nHigh, cal.Value(e));
    }
    // A reading that is no number has no match, but the covered range is still reported.
    if (!std::isfinite(nD))
        return reading;
    std::vector<double> roots;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        double a = edges[k], b = edges[k + 1];
        double fa = cal.Value(a) - nD, fb = cal.Value(b) - nD;
        // A root exactly on an edge is taken directly, as no change of sign would show it. An
        // inner edge belongs to two pieces and is pushed twice; the duplicate is removed below.
        if (fa == 0)
            roots.push_back(a);
        if (fb == 0)
            roots.push_back(b);
        if (fa == 0 || fb == 0 || (fa < 0) == (fb < 0))
            continue;
        // Bisection to the last bit: the piece is monotonic, the root in it single.
        for (int step = 0; step < 200 && b - a > 0; ++step) {
            const double m = a + (b - a) / 2;
            // Once a and b are neighbouring doubles the midpoint rounds to one of them, and
            // halving cannot go on.
            if (m <= a || m >= b)
                break;
            const double fm = cal.Value(m) - nD;
            // The end whose sign the midpoint shares moves there, so the root stays between a and
            // b. Only fa is kept up to date, which is why b is evaluated afresh below.
            if ((fm < 0) == (fa < 0)) {
                a = m;
                fa = fm;
            } else {
                b = m;
            }
        }
        // Of the two last neighbours, the one whose value lies nearer the reading.
        roots.push_back(std::fabs(fa) <= std::fabs(cal.Value(b) - nD) ? a : b);
    }
    std::sort(roots.begin(), roots.end());
    // Merges the double finds at edges, including those that rounding has set slightly apart; it
    // relies on the sorting before it.
    roots.erase(std::unique(roots.begin(), roots.end(),
                            [](double p, double q) { return std::fabs(p - q) < 1e-12; }),
                roots.end());
    for (double x : roots) {
        TSampleComposition m;
        m.x = x;
        const double slope = cal.Slope(x);
        const double variance = sigmaN * sigmaN + cal.CurveVariance(x);
        // The uncertainty in n_D is divided by the slope: with 0.0002 from the reading alone, a
        // slope of 0.05 gives 0.004, a slope of 0.002 gives 0.1 and is marked flat. At a slope of
        // 0 it is infinite.
        m.sigma = slope != 0 ? std::sqrt(variance) / std::fabs(slope) : HUGE_VAL;
        // Negated so that a NaN uncertainty counts as flat too.
        m.flat = !(m.sigma <= FlatSlopeSigma);
        reading.matches.push_back(m);
    }
    return reading;
}

// Relies on the matches being in ascending x, so the lower branch is the front one. Three matches,
// which a cubic can give, yield none even with a branch chosen.
std::optional<TSampleComposition> TakeReading(const TSampleReading& reading, TBranch branch)
{
    if (reading.matches.size() == 1)
        return reading.matches.front();
    if (reading.matches.size() != 2 || branch == TBranch::Unchosen)
        return std::nullopt;
    return branch == TBranch::Lower ? reading.matches.front() : reading.matches.back();
}

TSampleFacts SampleFacts(const TSampleReading& reading, double nD)
{
    TSampleFacts facts;
    facts.nD = nD;
    for (const TSampleComposition& m : reading.matches)
        facts.matches.push_back({m.x, m.sigma, m.flat});
    facts.nLow = reading.nLow;
    facts.nHigh = reading.nHigh;
    facts.flatSigma = FlatSlopeSigma;
    return facts;
}

// Liquid and vapour go through the same steps, the liquid first, so its problem is the one
// returned when both fail. A composition without a reading behind it stays as it is.
std::optional<TReadingProblem> TakeReadings(TMeasuredPoint& point, const TCalibration* calibration,
                                            double sigmaN)
{
    std::optional<TReadingProblem> first;
    const auto take = [&](const std::optional<double>& nD, TBranch branch, int column,
                          std::optional<double>& value, std::optional<double>& sigma) {
        if (!nD)
            return;
        // Emptied before the attempt, so that a composition from an earlier curve or reading
        // cannot survive a failed one.
        value.reset();
        sigma.reset();
        point.decimals[std::size_t(column)] = -1;
        TReadingProblem problem;
        problem.reading = ColumnTitle(column == ColumnX ? ColumnNLiquid : ColumnNVapour);
        problem.composition = ColumnTitle(column);
        if (calibration && calibration->ok) {
            const TSampleReading reading = ReadSample(*calibration, *nD, sigmaN);
            if (const auto taken = TakeReading(reading, branch)) {
                value = taken->x;
                sigma = taken->sigma;
                point.decimals[std::size_t(column)] = ReadCompositionDecimals;
                return;
            }
            // Filled only where a curve exists: a problem without these facts means there was no
            // calibration to read from.
            problem.sample = SampleFacts(reading, *nD);
        }
        if (!first)
            first = problem;
    };
    take(point.nLiquid, point.liquidBranch, ColumnX, point.x, point.sigmaX);
    take(point.nVapour, point.vapourBranch, ColumnY, point.y, point.sigmaY);
    return first;
}

std::vector<std::optional<TReadingProblem>>
TakeReadings(TMeasuredPoints& points, const std::optional<TCalibrationSettings>& settings)
{
    std::optional<TCalibration> calibration;
    // The curve is fitted only when some point has a reading to use it. A refused fit is still
    // passed on, and each reading then fails on its ok flag.
    if (settings && std::any_of(points.begin(), points.end(),
                                [](const TMeasuredPoint& p) { return p.HasReadings(); }))
        calibration = FitCalibration(settings->standards, settings->properties, settings->degree);
    std::vector<std::optional<TReadingProblem>> problems;
    problems.reserve(points.size());
    // Each point adds exactly one entry, empty or not, so problems and points share their indices.
    for (TMeasuredPoint& p : points)
        problems.push_back(p.HasReadings() ? TakeReadings(p, calibration ? &*calibration : nullptr,
                                                          settings ? settings->sigmaN : 0)
                                           : std::nullopt);
    return problems;
}

} // namespace velmarin
