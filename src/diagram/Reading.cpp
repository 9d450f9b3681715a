// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Reading.h"

#include <algorithm>
#include <cmath>

namespace velmarin {

TReading ReadDiagram(const TMixtureModel& m, double x, std::optional<double> T)
{
    TReading r;
    r.x = x;
    r.T = T;
    r.bubble = BubblePointAt(m, x);
    if (!r.bubble)
        return r;
    // A vapour of the cursor's composition condenses first at its dew point; where the dew line
    // has several temperatures there, the one nearest the bubble point.
    if (const auto dew = NearestDewPoint(m, x, r.bubble->T))
        r.dewT = dew->T;
    if (!T || !r.dewT)
        return r;
    const double low = std::min(r.bubble->T, *r.dewT), high = std::max(r.bubble->T, *r.dewT);
    if (!(*T > low && *T < high))
        return r;
    // The tie line on the cursor's side of the azeotrope. Where the boiling line turns on that
    // side, several liquids boil at T: the one nearest the cursor whose tie line holds it.
    const bool left = x < m.X2az;
    const double from = left ? 0.0 : m.X2az, to = left ? m.X2az : 1.0;
    constexpr int Pieces = 64;
    for (int k = 0; k < Pieces; ++k) {
        const auto tie = BoilingAt(m, *T, from + (to - from) * k / Pieces,
                                   k + 1 == Pieces ? to : from + (to - from) * (k + 1) / Pieces);
        if (!tie || tie->y == tie->x)
            continue;
        const double share = (tie->y - x) / (tie->y - tie->x);
        if (share >= 0 && share <= 1 &&
            (!r.tie || std::fabs(tie->x - x) < std::fabs(r.tie->x - x))) {
            r.tie = tie;
            r.liquidShare = share;
        }
    }
    return r;
}

} // namespace velmarin
