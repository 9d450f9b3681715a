// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable gtest messages for Qt strings.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Lets gtest print Qt strings in quotes: it finds these overloads by argument-dependent lookup, so
// they must stand in the Qt types' own namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    // A space follows each entry, the last too: a and b give {"a" "b" }, an empty list {}.
    for (const QString& s : list) {
        PrintTo(s, os);
        *os << ' ';
    }
    *os << '}';
}
QT_END_NAMESPACE
