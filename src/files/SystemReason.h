// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velmarin {

//! The system's reason for the error number `error`, in German, whatever the C library's
//! language: "Auf dem Gerät ist kein Speicherplatz mehr verfügbar" for ENOSPC.
QString SystemReason(int error);

} // namespace velmarin
