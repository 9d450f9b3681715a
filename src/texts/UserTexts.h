// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own German texts that more than one part shows: the window and the batch tool
// take them from here.

#include <QString>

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

} // namespace velmarin
