// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the measured points obey the Gibbs–Duhem equation, as far as the classical tests of
// isobaric vapour–liquid equilibrium data can tell. Every test takes the points the student
// uses that have x, y and T with both components in both phases, and their activity
// coefficients from the modified Raoult law with the run's vapour-pressure laws, as the γ view
// shows them. A test that cannot be applied to the points says why and gives no number.
//
// - Area tests (Redlich & Kister 1948; Herington 1951): the areas above and below the axis of
//   ln(γ1/γ2) over x(2), the points joined by straight lines, D = 100 |A₊ − A₋| / (A₊ + A₋);
//   Herington's J = 150 (T_max − T_min) / T_min [K] for isobaric data. Redlich–Kister: D < 10;
//   Herington: D − J < 10. Only where the points reach x(2) ≤ 0,1 and x(2) ≥ 0,9.
// - Van Ness (1995): the mean |Δy| of the points against the fitted van Laar model, ·100 on
//   van Ness's scale of 1 (≤ 0,025) to 10 (> 0,7); consistent below 1 (|Δy| < 0,01).
// - Fredenslund et al. (1977): G^E/RT = x1 x2 Σ a_k L_k(x1 − x2), 3 to 5 Legendre terms, fitted
//   to T-x by Barker's method (the pressure each point's x, T and the series give, against its
//   own), the order with the least mean |Δy| kept; consistent where mean |Δy| < 0,01.
// - Gamma offset (after Zbytovský et al. 2025): ln γ1 = c1 + x2² (A + 2 (B − A) x1) and
//   ln γ2 = c2 + x1² (B + 2 (A − B) x2) fitted jointly by linear least squares; c1 and c2 are
//   what ln γ becomes at the pure component, which must be 0. Consistent where both
//   |e^c − 1| < 2 %.

#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"
#include "simulation/SimulationTypes.h"
#include "texts/ConsistencyTexts.h"

#include <atomic>
#include <optional>
#include <vector>

namespace velmarin {

//! Van Ness's index of a mean |Δy|: 1 up to 0,025 (·100), 2 to 0,05, 3 to 0,1, 4 to 0,2, then one
//! a 0,1 up to 9 (0,7), 10 beyond.
int VanNessIndex(double meanDy);

//! The tests of the points (at their own pressures, the outside pressure where none), with the
//! run's vapour-pressure laws, and van Ness's against `fit` where it is a fit. `cancel`, when set
//! by another thread, ends them with AnalysisCancelled.
TConsistency TestConsistency(const TMeasuredPoints& points, const TInputData& run,
                             const std::optional<TVanLaarFit>& fit,
                             const std::atomic<bool>* cancel = nullptr);

} // namespace velmarin
