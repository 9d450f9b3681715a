// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The head of the lab protocol as the student fills it in: kept in the session file, printed at
// the top of the protocol's first page; an empty field is left out.

#include <QString>

namespace velmarin {

struct TProtocolHead
{
    QString title = QStringLiteral("Siedediagramm eines azeotropen Gemisches");
    QString names;      //!< who measured: names, group
    QString date;       //!< as typed, e.g. "17.12.2026"
    QString component1; //!< the components' names, e.g. "Ethanol", "Wasser"
    QString component2;
    QString apparatus; //!< what was measured with, e.g. "Siedeapparatur nach Othmer, Platz 4"

    bool operator==(const TProtocolHead& o) const
    {
        return title == o.title && names == o.names && date == o.date &&
               component1 == o.component1 && component2 == o.component2 && apparatus == o.apparatus;
    }
    bool operator!=(const TProtocolHead& o) const { return !(*this == o); }
};

//! The longest text a field of the head holds: a line of the page, with room to spare.
constexpr int MaxProtocolHeadText = 200;

} // namespace velmarin
