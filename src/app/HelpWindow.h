// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace velmarin {

//! "Hilfe": the program's German help in a window of its own beside the main window, with a
//! search line; shown again (not opened twice) when asked for once more.
void ShowHelp(QWidget* owner);

} // namespace velmarin
