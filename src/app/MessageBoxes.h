// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velmarin {

//! "Information" box with one "OK", centred on the screen.
void ShowInformation(const QString& text);

//! The warning after a failed point: "&Abort" and "&Ignore", neither of them default;
//! closing the box counts as "&Abort". True means go on.
bool AskGoOnAfterFailedPoint(const QString& text);

//! The general error box: error icon, one "OK", caption "Velmarin", the message with a full
//! stop appended where its last character asks for one.
void ShowGeneralError(const QString& message);

} // namespace velmarin
