// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/UserTexts.h"

#include "texts/NumberTexts.h"
#include "texts/Translations.h"

#include <algorithm>

namespace velmarin {

// Builds the shared messages: fixed ones are translated at the call, while ErrorMessage returns a
// TMessage whose language is chosen when it is said.
QString FillAllFieldsMessage()
{
    return Texts::tr("Please fill in all fields!");
}

QString SameTemperaturesMessage()
{
    return Texts::tr("The boiling points of a pure substance and of the azeotrope must not be "
                     "equal.");
}

QString FailedPointMessage(double x)
{
    return Texts::tr("T ( x = %1 ) could not be computed.").arg(GeneralNumberText(x));
}

TMessage ErrorMessage(const std::string& what)
{
    // The messages of the program's floating-point errors.
    static const char* const Arithmetic[] = {
        QT_TRANSLATE_NOOP("Velmarin", "Invalid floating point operation"),
        QT_TRANSLATE_NOOP("Velmarin", "Floating point division by zero"),
        QT_TRANSLATE_NOOP("Velmarin", "Floating point overflow")};
    // The comparison is by characters and must match whole; the array's literal, not `what`, goes
    // into the message because TMessage keeps the pointer.
    for (const char* message : Arithmetic)
        if (what == message)
            return TMessage(message);
    return TMessage::Verbatim(QString::fromStdString(what));
}

QString ErrorBoxText(const QString& message)
{
    // The empty check must come first, since back() needs a character. "overflow" gains a stop; a
    // text ending in "." or "!" does not, as neither is greater than '.'.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

} // namespace velmarin
