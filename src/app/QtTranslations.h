// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

QT_BEGIN_NAMESPACE
class QCoreApplication;
class QTranslator;
QT_END_NAMESPACE

namespace velmarin {

//! Loads Qt's own translation for `locale` (the save dialog, its overwrite prompt, the fields'
//! context menus, the key names the menu shows: "Strg+N") into `app`. The program's texts and
//! the message boxes' titles and buttons keep their form. Returns the translator, owned by `app`;
//! null, leaving everything English, where no translation for the locale is installed.
QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

} // namespace velmarin
