// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/UserTexts.h"

#include "texts/NumberTexts.h"
#include "texts/Translations.h"

#include "simulation/FloatingPoint.h"

#include <algorithm>

namespace velmarin {

// Supplies messages shared by several parts of the program, either translated at once through
// Texts::tr or kept as a TMessage whose language is chosen when it is shown. Caught exceptions
// pass through ErrorMessage; ErrorBoxText only finishes the punctuation.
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

TMessage ErrorMessage(const std::exception& error)
{
    // The program's floating-point errors by their kind (FloatingPointError's order), their
    // messages as FloatingPointError::message words them.
    static const char* const Arithmetic[] = {
        QT_TRANSLATE_NOOP("Velmarin", "Invalid floating point operation"),
        QT_TRANSLATE_NOOP("Velmarin", "Floating point division by zero"),
        QT_TRANSLATE_NOOP("Velmarin", "Floating point overflow")};
    // The kind is the index into the table, so a new kind needs its entry here too.
    if (const auto* arithmetic = dynamic_cast<const FloatingPointError*>(&error))
        return TMessage(Arithmetic[int(arithmetic->kind())]);
    return TMessage::Verbatim(QString::fromUtf8(error.what()));
}

TMessage ErrorMessage(const std::exception_ptr& error)
{
    try {
        // Rethrowing is how the kept exception's type is recovered; a null pointer must not be
        // rethrown and falls through to the empty message.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ErrorMessage(e);
    } catch (...) {
    }
    return TMessage::Verbatim(QString());
}

QString ErrorBoxText(const QString& message)
{
    // "overflow" gains a full stop, since 'w' comes after '.'; a final '.', '!' or ')' does not.
    // The empty check protects back().
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

} // namespace velmarin
