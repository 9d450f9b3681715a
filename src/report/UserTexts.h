// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own German texts that more than one part shows, and the checks of "Starten":
// the window and the batch tool take them from here.

#include "report/InputFields.h"
#include "simulation/SimulationTypes.h"

#include <QString>

#include <optional>

namespace velmarin {

//! "Bitte alle Felder ausfüllen!"
QString FillAllFieldsMessage();

//! "Die Siedetemperaturen von Reinsubstanz und Azeotrop dürfen nicht gleich sein."
QString SameTemperaturesMessage();

//! "T ( x = 0,37 ) konnte nicht berechnet werden.", x in QLocale()'s general form.
QString FailedPointMessage(double x);

//! The text of the general error box: the message, with a full stop appended when its last
//! character comes after '.' in the character table ("Floating point overflow.").
QString ErrorBoxText(const QString& message);

//! Why "Starten" refuses to run, and the field (tab order) that then gets the focus; -1 where
//! the focus stays where "Starten" put it.
struct TStartRefusal
{
    QString Message;
    int Field = -1;
};

//! The checks of "Starten" on the fields' values (0 is an empty field): the first empty field
//! in tab order, then an azeotrope that boils at a pure component's boiling point, compared
//! as numbers.
std::optional<TStartRefusal> CheckStart(const TInputData& values);

//! The value a field holds once `typed` was entered and the field left with its lower limit
//! on: clamped, shown in the general form and read back from that text.
double CommittedValue(double typed, const TInputFieldSpec& field);

} // namespace velmarin
