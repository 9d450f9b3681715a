// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/UserTexts.h"

#include "report/NumberTexts.h"

#include <algorithm>

namespace velmarin {

QString FillAllFieldsMessage()
{
    return QStringLiteral("Bitte alle Felder ausfüllen!");
}

QString SameTemperaturesMessage()
{
    return QStringLiteral(
        "Die Siedetemperaturen von Reinsubstanz und Azeotrop dürfen nicht gleich sein.");
}

QString FailedPointMessage(double x)
{
    return QStringLiteral("T ( x = ") + GeneralNumberText(x) +
           QStringLiteral(" ) konnte nicht berechnet werden.");
}

QString ErrorBoxText(const QString& message)
{
    // Compares character codes: "overflow" ends in w, which comes after the full stop, and gets
    // one; a text ending in "!" or "." stays as it is.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

std::optional<TStartRefusal> CheckStart(const TInputData& values)
{
    // Runs before the temperatures are compared, so that two empty fields, both 0, are reported as
    // empty and not as equal.
    for (std::size_t k = 0; k < InputFields.size(); ++k)
        if (values.*InputFields[k].value == 0)
            return TStartRefusal{FillAllFieldsMessage(), int(k)};
    if (values.Taz == values.T1 || values.Taz == values.T2)
        return TStartRefusal{SameTemperaturesMessage(), -1};
    return std::nullopt;
}

double CommittedValue(double typed, const TInputFieldSpec& field)
{
    // Has to precede the clamp, which would turn an empty field into its lower limit wherever that
    // is above 0.
    if (typed == 0)
        return 0;
    return ReadNumberText(GeneralNumberText(std::clamp(typed, field.minValue, field.maxValue)));
}

} // namespace velmarin
