// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/UserTexts.h"

#include "texts/NumberTexts.h"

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
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

} // namespace velmarin
