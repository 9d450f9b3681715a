// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The checks of "Starten" and what a field holds once left: the window and the batch tool
// take them from here.

#include "inputs/InputFields.h"
#include "simulation/SimulationTypes.h"

#include <QString>

#include <optional>

namespace velmarin {

//! Why "Starten" refuses to run, and the field (tab order) that then gets the focus; -1 where
//! the focus stays where "Starten" put it.
struct TStartRefusal
{
    QString Message;
    int Field = -1;
};

//! The checks of "Starten" on what the fields hold: the first empty field in tab order, then an
//! azeotrope that boils at a pure component's boiling point, compared as numbers.
std::optional<TStartRefusal> CheckStart(const TMaskInputs& fields);

//! The inputs of a run of `fields`, each of which holds a number.
TInputData RunInputs(const TMaskInputs& fields);

//! What a field holds once `typed` was entered and the field left with its lower limit on:
//! clamped, shown in the general form and read back from that text; none where it then shows
//! empty (a 0).
std::optional<double> CommittedValue(double typed, const TInputFieldSpec& field);

} // namespace velmarin
