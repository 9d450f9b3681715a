// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputs/StartChecks.h"

#include "texts/NumberTexts.h"
#include "texts/UserTexts.h"

namespace velmarin {

// Refuses a start at the first reason it finds, and works out what a field keeps after clamping
// and a round trip through its text.
std::optional<TStartRefusal> CheckStart(const TInputData& values)
{
    for (std::size_t k = 0; k < InputFields.size(); ++k)
        if (values.*InputFields[k].value == 0)
            return TStartRefusal{FillAllFieldsMessage(), int(k)};
    if (values.Taz == values.T1 || values.Taz == values.T2)
        return TStartRefusal{SameTemperaturesMessage(), -1};
    return std::nullopt;
}

double CommittedValue(double typed, const TInputFieldSpec& field)
{
    // Zero stands for an empty field, so it skips the clamp, which would turn it into 0.0001 for
    // EditP0.
    if (typed == 0)
        return 0;
    return ReadNumberText(GeneralNumberText(std::clamp(typed, field.minValue, field.maxValue)));
}

} // namespace velmarin
