// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
class QFileDialog;
class QWidget;
QT_END_NAMESPACE

namespace velmarin {

//! A save dialog that asks before it replaces a file and proposes `name` the first time; the
//! type chosen (a filter and its ending) gives a name typed without an ending its ending.
QFileDialog* CreateSaveDialog(QWidget* owner, const char* objectName,
                              const std::vector<std::pair<const char*, const char*>>& types,
                              const QString& name);

//! Shows a file dialog; the path chosen, which the dialog proposes again next time.
std::optional<QString> ChooseFile(QFileDialog* dialog);

} // namespace velmarin
