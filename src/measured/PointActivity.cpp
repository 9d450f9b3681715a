// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/PointActivity.h"

#include "simulation/FloatingPoint.h"
#include "simulation/MixtureModel.h"

#include <cmath>

namespace velmarin {

// Solves the run's mixture model once, then turns each point with both mole fractions into one
// result, computing the two coefficients independently in long double. Without a model the points
// are still returned, with both coefficients empty.
std::vector<TPointActivity> PointActivities(const TMeasuredPoints& points, const TInputData& run)
{
    using Ext = long double;
    const std::optional<TMixtureModel> model = ModelOf(run);
    std::vector<TPointActivity> result;
    for (const TMeasuredPoint& point : points) {
        if (!point.x || !point.y)
            continue;
        TPointActivity a;
        a.x = *point.x;
        a.y = *point.y;
        a.T = point.T;
        a.p = point.p ? *point.p : run.P0;
        a.used = point.used;
        a.decimals = point.decimals;
        if (model) {
            const Ext TK = Ext(a.T) + KelvinOffset;
            // From mbar to Pa, the unit pi must share for the ratio below: 1013.25 mbar gives
            // 101325 Pa.
            const Ext pPa = Ext(a.p) * 100;
            // One component's γ where it is in both phases and its vapour pressure is a number.
            auto gamma = [&](Ext xi, Ext yi, long double ai, long double bi) -> std::optional<double> {
                const Ext pi = ai * Exp(bi / TK);
                // Negated as a whole so that a NaN, which fails every comparison, is rejected too.
                if (!(xi > 0 && yi > 0 && TK > 0 && pi > 0 && std::isfinite(pi)))
                    return std::nullopt;
                const double g = double(yi * pPa / (xi * pi));
                // Checked again because narrowing to double can overflow to infinity.
                return std::isfinite(g) ? std::optional<double>(g) : std::nullopt;
            };
            // At x = 0 component 1 has xi = 1 and can keep its value while gamma2 stays empty.
            a.gamma1 = gamma(1 - Ext(a.x), 1 - Ext(a.y), model->a1, model->b1);
            a.gamma2 = gamma(Ext(a.x), Ext(a.y), model->a2, model->b2);
        }
        result.push_back(a);
    }
    return result;
}

} // namespace velmarin
