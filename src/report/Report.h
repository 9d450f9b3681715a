// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/SimulationTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace velmarin {

//! The texts a report takes from the window: four captions and the eight field texts,
//! exactly as shown, in tab order (T1, T2, Hv1, Hv2, X1az, X2az, Taz, P0).
struct TReportTexts
{
    QString CaptionK1 = QStringLiteral("Komponente 1");
    QString CaptionK2 = QStringLiteral("Komponente 2");
    QString CaptionRs = QStringLiteral("Reinsubstanz");
    QString CaptionAz = QStringLiteral("Azeotrop");
    std::array<QString, 8> Fields;
};

//! The texts of a run of `inputs` as the window shows them: the captions, and each field as
//! it shows its value once committed.
TReportTexts RunTexts(const TInputData& inputs);

constexpr int ReportLineCount = 122;

//! The 122 lines of the report of a run: inputs, van Laar coefficients and the point table,
//! columns joined by TAB. Numbers take QLocale()'s decimal separator.
QStringList BuildReport(const TReportTexts& texts, long double a12, long double a21,
                        const TPointTable& points);

//! The whole text: every line followed by CR LF, the last one too.
QString ReportText(const QStringList& lines);

//! The whole text in Windows-1252, without byte-order mark, as the program has always saved
//! it. Where Windows-1252 cannot hold a character (a decimal separator of another script),
//! the text is written whole in UTF-8 behind a byte-order mark instead.
QByteArray ReportBytes(const QStringList& lines);

} // namespace velmarin
