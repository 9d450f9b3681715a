// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/Consistency.h"

#include "measured/Comparison.h"
#include "measured/GslHandles.h"
#include "measured/PointActivity.h"
#include "simulation/FloatingPoint.h"
#include "simulation/MixtureModel.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <set>

namespace velmarin {

namespace {

using TMatrix = TGslMatrix;
using TVector = TGslVector;

//! A point the tests take: its liquid and vapour, temperature, pressure, the pure components'
//! vapour pressures at its temperature and its activity coefficients.
struct TTested
{
    // Index into the measured points. VanNessTest looks up the fit's deviations with it, and the
    // flagged lists and the result's tested list hold it, so it must survive sorting and
    // filtering.
    int row = 0;
    double x = 0, y = 0;   //!< of component 2
    double TK = 0, p = 0;  //!< [K], [Pa]
    double p1 = 0, p2 = 0; //!< [Pa]
    double lnGamma1 = 0, lnGamma2 = 0;
};

// Keeps the points that are used, have both x and y, and have both activity coefficients. Without
// a mixture model for the run the list is empty, and the tests then report why they do not apply.
std::vector<TTested> TestedPoints(const TMeasuredPoints& points, const TInputData& run)
{
    std::vector<TTested> tested;
    const std::optional<TMixtureModel> model = ModelOf(run);
    if (!model)
        return tested;
    const std::vector<TPointActivity> activities = PointActivities(points, run);
    std::size_t a = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TMeasuredPoint& point = points[i];
        if (!point.x || !point.y)
            continue;
        // The activities are matched to the points that have both x and y, so `a` advances for
        // each of those, used or not. Moving the `used` check above this line would pair the later
        // points with the wrong activities.
        const TPointActivity& activity = activities[a++];
        if (!point.used || !activity.gamma1 || !activity.gamma2)
            continue;
        TTested t;
        t.row = int(i);
        t.x = activity.x;
        t.y = activity.y;
        t.TK = activity.T + KelvinOffset;
        // From mbar to Pa, the unit Barker's residuals are scaled with: 1013 mbar becomes 101300
        // Pa.
        t.p = activity.p * 100;
        const long double TK = (long double)activity.T + KelvinOffset;
        // Both vapour pressures follow a·exp(b/T) with T in kelvin, and are rounded to double only
        // once the result is there.
        t.p1 = double(model->a1 * Exp(model->b1 / TK));
        t.p2 = double(model->a2 * Exp(model->b2 / TK));
        t.lnGamma1 = std::log(*activity.gamma1);
        t.lnGamma2 = std::log(*activity.gamma2);
        tested.push_back(t);
    }
    return tested;
}

// Counts exactly equal x once: 0.2, 0.2 and 0.5 give 2. Repeated measurements at one composition
// add points but do not help to tell a model's terms apart, so the fits limit themselves by this
// count and not by the number of points.
std::size_t DistinctCompositions(const std::vector<TTested>& tested)
{
    std::set<double> xs;
    for (const TTested& t : tested)
        xs.insert(t.x);
    return xs.size();
}

// Takes the points by value because it sorts them; the caller's list keeps the measured order.
TAreaTest AreaTest(std::vector<TTested> tested)
{
    TAreaTest test;
    if (tested.size() < std::size_t(ConsistencyMinimumPoints)) {
        test.why = TNotApplicable::TooFewPoints;
        test.needed = ConsistencyMinimumPoints;
        return test;
    }
    // Pieces between neighbours need ascending x. Points of equal x stay in measured order, and
    // the piece between them has zero width and adds no area.
    std::stable_sort(tested.begin(), tested.end(),
                     [](const TTested& a, const TTested& b) { return a.x < b.x; });
    test.xMin = tested.front().x;
    test.xMax = tested.back().x;
    // These iterators are read again for J below, so the points must not be reordered after this.
    const auto [coolest, hottest] =
        std::minmax_element(tested.begin(), tested.end(),
                            [](const TTested& a, const TTested& b) { return a.TK < b.TK; });
    test.TMin = coolest->TK - KelvinOffset;
    test.TMax = hottest->TK - KelvinOffset;
    // The ranges of x and T are already filled in here, so a result refused for its range still
    // carries them.
    if (test.xMin > AreaRangeLow || test.xMax < AreaRangeHigh) {
        test.why = TNotApplicable::RangeNotCovered;
        return test;
    }
    // ln(γ1/γ2) joined by straight lines: each piece's area, split where it crosses the axis.
    const auto add = [&test](double area) {
        (area >= 0 ? test.above : test.below) += std::fabs(area);
    };
    // Each piece's width times its mean height is its signed area, and `add` sorts it by sign into
    // above or below.
    for (std::size_t i = 0; i + 1 < tested.size(); ++i) {
        const double h = tested[i + 1].x - tested[i].x;
        const double fa = tested[i].lnGamma1 - tested[i].lnGamma2;
        const double fb = tested[i + 1].lnGamma1 - tested[i + 1].lnGamma2;
        // Zero counts as positive, so a piece that only touches the axis from above is not split.
        if ((fa >= 0) == (fb >= 0)) {
            add(h * (fa + fb) / 2);
        } else {
            // The signs differ, so the divisor cannot be zero. With h = 0.2, fa = 0.3 and fb =
            // −0.1, t is 0.75: a triangle of 0.0225 goes above the axis and one of 0.0025 below.
            // Unsplit, the two would partly cancel and both sums would come out too small.
            const double t = fa / (fa - fb); // where the line crosses, as a part of h
            add(h * t * fa / 2);
            add(h * (1 - t) * fb / 2);
        }
    }
    const double total = test.above + test.below;
    // Areas of 0.06 above and 0.04 below give D = 20. Where both are zero the curve lies on the
    // axis, and D is set to 0 instead of dividing by zero.
    test.D = total > 0 ? 100 * std::fabs(test.above - test.below) / total : 0;
    // Uses kelvin: boiling from 351.15 K to 373.15 K gives J = 150 · 22 / 351.15 ≈ 9.4.
    test.J = 150 * (hottest->TK - coolest->TK) / coolest->TK;
    test.redlichKisterPassed = test.D < AreaCriterion;
    // The difference keeps its sign, so a D smaller than J passes too. With J = 9.4, D = 15 fails
    // Redlich–Kister but passes here with 5.6.
    test.passed = test.D - test.J < AreaCriterion;
    return test;
}

// Judges the deviations the van Laar fit already holds and fits nothing itself. They are indexed
// by measured row, so `fit` must come from the same list of points.
TVanNessTest VanNessTest(const std::vector<TTested>& tested, const std::optional<TVanLaarFit>& fit)
{
    TVanNessTest test;
    if (!fit || !fit->ok) {
        test.why = TNotApplicable::NoFit;
        return test;
    }
    double sum = 0;
    int n = 0;
    for (const TTested& t : tested) {
        const std::optional<double>& dy = fit->deviations[std::size_t(t.row)].dy;
        if (!dy)
            continue;
        sum += std::fabs(*dy);
        ++n;
        if (std::fabs(*dy) > FlaggedDy)
            test.flagged.push_back(t.row);
    }
    // Counts only the points with a Δy, which can be fewer than those tested. The flags collected
    // so far are dropped, since a test without a result must not mark points.
    if (n < ConsistencyMinimumPoints) {
        test.why = TNotApplicable::TooFewPoints;
        test.needed = ConsistencyMinimumPoints;
        test.flagged.clear();
        return test;
    }
    test.meanDy = sum / n;
    test.index = VanNessIndex(test.meanDy);
    test.passed = test.meanDy < DyCriterion;
    return test;
}

// The Legendre polynomials L_0 … L_4 at z and their derivatives.
void Legendre(double z, double L[5], double dL[5])
{
    // At z = 1 all five polynomials are 1 and their derivatives are 0, 1, 3, 6 and 10, a quick
    // check after touching a coefficient.
    L[0] = 1;
    L[1] = z;
    L[2] = (3 * z * z - 1) / 2;
    L[3] = (5 * z * z * z - 3 * z) / 2;
    L[4] = (35 * z * z * z * z - 30 * z * z + 3) / 8;
    dL[0] = 0;
    dL[1] = 1;
    dL[2] = 3 * z;
    dL[3] = (15 * z * z - 3) / 2;
    dL[4] = (140 * z * z * z - 60 * z) / 8;
}

//! ln γ1 and ln γ2 of the series are linear in its coefficients: u_k and v_k are what a_k
//! contributes to each. From g = x1 x2 Σ a_k L_k(z), z = x1 − x2:
//! ln γ1 = g + x2 dg/dx1, ln γ2 = g − x1 dg/dx1.
struct TLegendreTerms
{
    double u[5], v[5];
};

// All five terms are worked out whatever the order of the fit, which then reads the first m.
TLegendreTerms Terms(double x2)
{
    const double x1 = 1 - x2, z = x1 - x2;
    double L[5], dL[5];
    Legendre(z, L, dL);
    TLegendreTerms t;
    for (int k = 0; k < 5; ++k) {
        const double g = x1 * x2 * L[k];
        // The product rule with d(x1 x2)/dx1 = x2 − x1 = −z and dz/dx1 = 2. For k = 0 and x2 =
        // 0.2, g is 0.16 and dg is −0.6, so u = 0.04 = x2² and v = 0.64 = x1².
        const double dg = -z * L[k] + 2 * x1 * x2 * dL[k];
        t.u[k] = g + x2 * dg;
        t.v[k] = g - x1 * dg;
    }
    return t;
}

// What GSL's callbacks get through their `void*`. `terms` runs parallel to `tested`, which is only
// pointed to and must outlive the fit. As the terms depend on x alone, they are computed once and
// not at every iteration.
struct TBarkerProblem
{
    const std::vector<TTested>* tested;
    std::vector<TLegendreTerms> terms;
    int m = 3;

    // The pressure the series gives at the point's x and T, and its two parts.
    void Pressure(std::size_t i, const gsl_vector* a, double& part1, double& part2) const
    {
        const TTested& t = (*tested)[i];
        double ln1 = 0, ln2 = 0;
        for (int k = 0; k < m; ++k) {
            ln1 += gsl_vector_get(a, std::size_t(k)) * terms[i].u[k];
            ln2 += gsl_vector_get(a, std::size_t(k)) * terms[i].v[k];
        }
        // Modified Raoult law: mole fraction times γ times vapour pressure. The parts stay
        // separate because the Jacobian weights them differently and part2 / (part1 + part2) is
        // the calculated y.
        part1 = (1 - t.x) * std::exp(ln1) * t.p1;
        part2 = t.x * std::exp(ln2) * t.p2;
    }
};

// Relative deviations: 102 kPa calculated against 100 kPa measured gives 0.02, so points at
// different pressures weigh alike. The measured y takes no part.
int BarkerResiduals(const gsl_vector* a, void* data, gsl_vector* f)
{
    const auto& problem = *static_cast<const TBarkerProblem*>(data);
    for (std::size_t i = 0; i < problem.tested->size(); ++i) {
        double part1, part2;
        problem.Pressure(i, a, part1, part2);
        const double p = (*problem.tested)[i].p;
        gsl_vector_set(f, i, (part1 + part2 - p) / p);
    }
    return GSL_SUCCESS;
}

// A coefficient enters each part only through its exponential, so the derivative of part1 by a_k
// is part1 · u_k, and likewise part2 · v_k. The scaling by p must match BarkerResiduals, or the
// minimiser gets wrong slopes.
int BarkerJacobian(const gsl_vector* a, void* data, gsl_matrix* J)
{
    const auto& problem = *static_cast<const TBarkerProblem*>(data);
    for (std::size_t i = 0; i < problem.tested->size(); ++i) {
        double part1, part2;
        problem.Pressure(i, a, part1, part2);
        const double p = (*problem.tested)[i].p;
        for (int k = 0; k < problem.m; ++k)
            gsl_matrix_set(J, i, std::size_t(k),
                           (part1 * problem.terms[i].u[k] + part2 * problem.terms[i].v[k]) / p);
    }
    return GSL_SUCCESS;
}

struct TNlinearFree
{
    void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};

//! The series of m terms fitted to the points; empty where the minimiser does not converge.
std::optional<TFredenslundTest> FredenslundOfOrder(const std::vector<TTested>& tested, int m)
{
    TBarkerProblem problem{&tested, {}, m};
    for (const TTested& t : tested)
        problem.terms.push_back(Terms(t.x));
    const std::size_t n = tested.size();
    gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
    parameters.trs = gsl_multifit_nlinear_trs_lm;
    const std::unique_ptr<gsl_multifit_nlinear_workspace, TNlinearFree> work(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, n, std::size_t(m)));
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = BarkerResiduals;
    fdf.df = BarkerJacobian;
    fdf.n = n;
    fdf.p = std::size_t(m);
    // GSL keeps this pointer and hands it to both callbacks, so `problem` has to live as long as
    // the iteration runs.
    fdf.params = &problem;
    double start[5] = {0, 0, 0, 0, 0}; // the ideal mixture
    gsl_vector_view a0 = gsl_vector_view_array(start, std::size_t(m));
    int info = 0;
    // At most 500 iterations, with tolerances of 1e-14 for step and gradient and 0 for the change
    // of the sum. Any status but success discards this order.
    if (gsl_multifit_nlinear_init(&a0.vector, &fdf, work.get()) != GSL_SUCCESS ||
        gsl_multifit_nlinear_driver(500, 1e-14, 1e-14, 0, nullptr, nullptr, &info, work.get()) !=
            GSL_SUCCESS)
        return std::nullopt;
    // This vector belongs to the workspace and is valid only while `work` is.
    const gsl_vector* a = gsl_multifit_nlinear_position(work.get());
    TFredenslundTest test;
    test.terms = m;
    for (int k = 0; k < m; ++k) {
        test.coefficients.push_back(gsl_vector_get(a, std::size_t(k)));
        if (!std::isfinite(test.coefficients.back()))
            return std::nullopt;
    }
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double part1, part2;
        problem.Pressure(i, a, part1, part2);
        // Measured minus calculated. Since the fit saw only x, T and p, the vapour composition is
        // an independent check of the data.
        const double dy = tested[i].y - part2 / (part1 + part2);
        // One value that is not finite rejects the order; a NaN mean would make the comparison
        // between orders meaningless.
        if (!std::isfinite(dy))
            return std::nullopt;
        test.dy.push_back(dy);
        sum += std::fabs(dy);
        if (std::fabs(dy) > FlaggedDy)
            test.flagged.push_back(tested[i].row);
    }
    test.meanDy = sum / double(n);
    test.passed = test.meanDy < DyCriterion;
    return test;
}

TFredenslundTest FredenslundTest(const std::vector<TTested>& tested,
                                 const std::atomic<bool>* cancel)
{
    TFredenslundTest best;
    if (tested.size() < std::size_t(ConsistencyMinimumPoints)) {
        best.why = TNotApplicable::TooFewPoints;
        best.needed = ConsistencyMinimumPoints;
        return best;
    }
    // At least two compositions more than the series has terms, so that its order is tested.
    const int most = std::min(5, int(DistinctCompositions(tested)) - 2);
    std::optional<TFredenslundTest> kept;
    // With 5 distinct compositions only m = 3 is tried, with 7 or more m = 3 to 5. With 4 or fewer
    // the loop does not run and the test ends as NotDetermined.
    for (int m = 3; m <= most; ++m) {
        // Cancelling takes effect between two orders, not inside a running fit.
        ThrowIfCancelled(cancel);
        std::optional<TFredenslundTest> test = FredenslundOfOrder(tested, m);
        // On equal means the series with fewer terms stays, as it was tried first.
        if (test && (!kept || test->meanDy < kept->meanDy))
            kept = std::move(test);
    }
    if (!kept) {
        best.why = TNotApplicable::NotDetermined;
        return best;
    }
    return *kept;
}

TGammaOffsetTest GammaOffsetTest(const std::vector<TTested>& tested)
{
    TGammaOffsetTest test;
    if (tested.size() < std::size_t(ConsistencyMinimumPoints)) {
        test.why = TNotApplicable::TooFewPoints;
        test.needed = ConsistencyMinimumPoints;
        return test;
    }
    // Two compositions give only four different equations for the four unknowns, which leaves
    // nothing to test the model with.
    if (DistinctCompositions(tested) < 3) {
        test.why = TNotApplicable::NotDetermined;
        return test;
    }
    // Unknowns A, B, c1, c2; a row for each point's ln γ1 and one for its ln γ2.
    const std::size_t n = tested.size(), rows = 2 * n;
    const TMatrix X(gsl_matrix_alloc(rows, 4));
    const TVector y(gsl_vector_alloc(rows));
    const TVector c(gsl_vector_alloc(4));
    const TMatrix cov(gsl_matrix_alloc(4, 4));
    // Each row sets three of its four cells; the other point equation's offset column has to be
    // zero.
    gsl_matrix_set_zero(X.get());
    for (std::size_t i = 0; i < n; ++i) {
        const double x2 = tested[i].x, x1 = 1 - x2;
        // The model sorted by A and B: x2²(A + 2(B − A)x1) = A·x2²(1 − 2x1) + B·2x1x2². At x2 =
        // 0.2 the two factors are −0.024 and 0.064. The ln γ2 row below is the same with the
        // components exchanged.
        gsl_matrix_set(X.get(), 2 * i, 0, x2 * x2 * (1 - 2 * x1));
        gsl_matrix_set(X.get(), 2 * i, 1, 2 * x1 * x2 * x2);
        gsl_matrix_set(X.get(), 2 * i, 2, 1);
        gsl_vector_set(y.get(), 2 * i, tested[i].lnGamma1);
        gsl_matrix_set(X.get(), 2 * i + 1, 0, 2 * x2 * x1 * x1);
        gsl_matrix_set(X.get(), 2 * i + 1, 1, x1 * x1 * (1 - 2 * x2));
        gsl_matrix_set(X.get(), 2 * i + 1, 3, 1);
        gsl_vector_set(y.get(), 2 * i + 1, tested[i].lnGamma2);
    }
    const TGslLinearWorkspace work(gsl_multifit_linear_alloc(rows, 4));
    double chisq = 0;
    // GSL's default handler aborts the program on an error. It is switched off so that the status
    // can be checked, and restored at once because the setting is global.
    gsl_error_handler_t* handler = gsl_set_error_handler_off();
    const int status =
        gsl_multifit_linear(X.get(), y.get(), c.get(), cov.get(), &chisq, work.get());
    gsl_set_error_handler(handler);
    if (status != GSL_SUCCESS || !std::isfinite(chisq)) {
        test.why = TNotApplicable::NotDetermined;
        return test;
    }
    test.A = gsl_vector_get(c.get(), 0);
    test.B = gsl_vector_get(c.get(), 1);
    test.offset1 = gsl_vector_get(c.get(), 2);
    test.offset2 = gsl_vector_get(c.get(), 3);
    // Divides by the degrees of freedom, equations less unknowns. Three distinct compositions mean
    // at least six rows, so the divisor is at least 2.
    test.residualSD = std::sqrt(chisq / double(rows - 4));
    for (std::size_t i = 0; i < n; ++i) {
        double r1 = 0, r2 = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            r1 += gsl_matrix_get(X.get(), 2 * i, k) * gsl_vector_get(c.get(), k);
            r2 += gsl_matrix_get(X.get(), 2 * i + 1, k) * gsl_vector_get(c.get(), k);
        }
        r1 -= tested[i].lnGamma1;
        r2 -= tested[i].lnGamma2;
        // Either of a point's two residuals beyond three standard deviations flags it, once. A
        // deviation of zero flags nothing.
        if (test.residualSD > 0 && std::max(std::fabs(r1), std::fabs(r2)) > 3 * test.residualSD)
            test.flagged.push_back(tested[i].row);
    }
    // Turns an offset in ln γ into a relative error of γ: 0.015 gives 1.51 %. Both components have
    // to pass.
    test.passed = std::fabs(std::expm1(test.offset1)) < GammaOffsetCriterion &&
                  std::fabs(std::expm1(test.offset2)) < GammaOffsetCriterion;
    return test;
}

} // namespace

// Bounds are inclusive: 0.003 gives 5 and 0.0035 gives 6.
int VanNessIndex(double meanDy)
{
    // The scale's bounds of mean |Δy|·100, divided by 100.
    constexpr double bounds[] = {0.00025, 0.0005, 0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007};
    int index = 1;
    for (double bound : bounds) {
        if (meanDy <= bound)
            return index;
        ++index;
    }
    return 10;
}

// Selects the points once and gives all four tests the same list, so their results are comparable.
// Each test decides for itself whether it applies, and one that does not leaves the others
// untouched. A cancel leaves by exception from the Fredenslund test, so no partial result is
// returned.
TConsistency TestConsistency(const TMeasuredPoints& points, const TInputData& run,
                             const std::optional<TVanLaarFit>& fit, const std::atomic<bool>* cancel)
{
    TConsistency consistency;
    const std::vector<TTested> tested = TestedPoints(points, run);
    consistency.points = int(tested.size());
    for (const TTested& t : tested)
        consistency.tested.push_back(t.row);
    consistency.area = AreaTest(tested);
    consistency.vanNess = VanNessTest(tested, fit);
    consistency.fredenslund = FredenslundTest(tested, cancel);
    consistency.gammaOffset = GammaOffsetTest(tested);
    return consistency;
}

} // namespace velmarin
