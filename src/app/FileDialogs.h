// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
class QFileDialog;
class QWidget;
QT_END_NAMESPACE

namespace velmarin {

//! A save dialog titled `title` (empty: the platform's title) that asks before it replaces a file and proposes `name` the
//! first time; the type chosen (a filter and its ending) gives a name typed without an ending
//! its ending.
QFileDialog* CreateSaveDialog(QWidget* owner, const char* objectName, const QString& title,
                              const std::vector<std::pair<const char*, const char*>>& types,
                              const QString& name);

//! An open dialog titled `title` for an existing file of the types `filters`.
QFileDialog* CreateOpenDialog(QWidget* owner, const char* objectName, const QString& title,
                              const QStringList& filters);

//! Shows a file dialog in the folder of the last file any of the program's dialogs chose in
//! this session (at first the working folder; without `sharedFolder` the folder this dialog
//! chose last), proposing `name` where one is given, else the name this dialog was given last;
//! the path chosen.
std::optional<QString> ChooseFile(QFileDialog* dialog, const QString& name = {},
                                  bool sharedFolder = true);

} // namespace velmarin
