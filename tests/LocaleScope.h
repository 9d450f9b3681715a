// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// QLocale() in tests: every number text of the program takes its decimal separator from it.

#include <QLocale>
#include <QString>

namespace velmarin::testing {

//! Pins QLocale() for the life of the object and restores the previous default afterwards.
class LocaleScope
{
public:
    explicit LocaleScope(const QString& name) { QLocale::setDefault(QLocale(name)); }
    explicit LocaleScope(const char* name) : LocaleScope(QString::fromLatin1(name)) {}
    ~LocaleScope() { QLocale::setDefault(previous_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale previous_;
};

} // namespace velmarin::testing
