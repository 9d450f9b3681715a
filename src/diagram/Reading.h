// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the boiling diagram at a composition and a temperature, from the model solved there
// (never interpolated between the rows): the bubble point and its vapour, the dew point, and in
// the two-phase region the tie line on the cursor's side of the azeotrope with the lever rule.

#include "simulation/Equilibrium.h"
#include "simulation/MixtureModel.h"
#include "texts/ReadingTexts.h"

#include <optional>

namespace velmarin {

//! The diagram read at x (0 ≤ x ≤ 1) and, where given, at the temperature T.
TReading ReadDiagram(const TMixtureModel& model, double x, std::optional<double> T);

} // namespace velmarin
