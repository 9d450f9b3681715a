// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputs/StartChecks.h"

#include "texts/NumberTexts.h"
#include "texts/UserTexts.h"

namespace velmarin {

// Decides whether a run may start and turns the mask's fields into its inputs. Empty fields are
// refused first, by index, so the temperature comparison sees only entered numbers; its refusal
// carries -1 instead of a field.
std::optional<TStartRefusal> CheckStart(const TMaskInputs& fields)
{
    for (std::size_t k = 0; k < fields.size(); ++k)
        if (!fields[k])
            return TStartRefusal{FillAllFieldsMessage(), int(k)};
    const TInputData values = RunInputs(fields);
    if (values.Taz == values.T1 || values.Taz == values.T2)
        return TStartRefusal{SameTemperaturesMessage(), -1};
    return std::nullopt;
}

TInputData RunInputs(const TMaskInputs& fields)
{
    TInputData values;
    // Index k must mean the same field in both arrays.
    for (std::size_t k = 0; k < fields.size(); ++k)
        values.*InputFields[k].value = fields[k].value_or(0);
    return values;
}

std::optional<double> CommittedValue(double typed, const TInputFieldSpec& field)
{
    if (typed == 0)
        return std::nullopt; // an empty field, whose lower limit stays off
    // Clamping comes before the round trip through text: 1.5 for X1az goes in as 0.9999.
    const double held =
        ReadNumberText(GeneralNumberText(std::clamp(typed, field.minValue, field.maxValue)));
    if (held == 0)
        return std::nullopt;
    return held;
}

} // namespace velmarin
