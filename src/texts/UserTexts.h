// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own messages that more than one part shows: the window and the batch tool take
// them from here, in the messages' language (the window's is German).

#include "texts/Translations.h"

#include <QString>

#include <exception>

#include <string>

namespace velmarin {

//! "Bitte alle Felder ausfüllen!"
QString FillAllFieldsMessage();

//! "Die Siedetemperaturen von Reinsubstanz und Azeotrop dürfen nicht gleich sein."
QString SameTemperaturesMessage();

//! "T ( x = 0,37 ) konnte nicht berechnet werden.", x in QLocale()'s general form.
QString FailedPointMessage(double x);

//! An error's message as a message of the program's: the arithmetic's three (FloatingPointError:
//! "Floating point overflow" …) in the messages' language, any other as it stands. The general
//! error box shows the arithmetic's in English, as the system says them; where they stand in a
//! message of the program's own, they are said in its language.
TMessage ErrorMessage(const std::exception& error);
//! The same for what was caught and kept; empty for nothing.
TMessage ErrorMessage(const std::exception_ptr& error);

//! The text of the general error box: the message, with a full stop appended when its last
//! character comes after '.' in the character table ("Floating point overflow.").
QString ErrorBoxText(const QString& message);

} // namespace velmarin
