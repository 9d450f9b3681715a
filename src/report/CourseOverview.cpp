// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/CourseOverview.h"

#include "diagram/Diagram.h"
#include "diagram/PdfColours.h"
#include "inputs/StartChecks.h"
#include "measured/Calibration.h"
#include "report/CurveData.h"
#include "texts/MeasuredTexts.h"
#include "texts/NumberTexts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace velmarin {

namespace {

// Turns the sessions of a course into rows of text cells and writes them as a CSV table or a PDF.
// OverviewRow takes a session through the start check, the readings, the day's pressure, the fit
// and the consistency tests, and stops at the first obstacle with its reason in `problem`;
// UnreadRow fills in just a file name and such a reason. Cells then turns a row into strings for
// both outputs. Headings and Cells must agree in the number and order of columns, sixteen at
// present, because only its position ties a value to its heading.
QStringList Headings()
{
    return {QStringLiteral("Datei"),
            QStringLiteral("Gruppe"),
            QStringLiteral("Datum"),
            QStringLiteral("Punkte"),
            QStringLiteral("A12"),
            QStringLiteral("σ A12"),
            QStringLiteral("A21"),
            QStringLiteral("σ A21"),
            QStringLiteral("RMS ΔT angepasst [K]"),
            QStringLiteral("χ²/(n−2)"),
            QStringLiteral("Redlich–Kister"),
            QStringLiteral("Herington"),
            QStringLiteral("van Ness"),
            QStringLiteral("Fredenslund"),
            QStringLiteral("Gamma-Offset"),
            QStringLiteral("Hinweis")};
}

QStringList Cells(const TOverviewRow& r, bool brief = false)
{
    QStringList cells{r.file, r.group, r.date};
    if (!r.problem.isEmpty()) {
        // Three cells are there already; twelve empty ones make fifteen, so that the reason lands
        // in the sixteenth column, under "Hinweis".
        while (cells.size() < Headings().size() - 1)
            cells << QString();
        return cells << r.problem;
    }
    cells << QString::number(r.points);
    // Null both where there is no fit and where the fit gave no result, so that one test below
    // covers the two cases.
    const TVanLaarFit* fit = r.fit && r.fit->ok ? &*r.fit : nullptr;
    // The error sets the decimals of both cells, so that a coefficient is not written finer than
    // its uncertainty. Without an error the σ cell stays empty, which keeps the columns in place.
    const auto coefficient = [&cells](double value, const std::optional<double>& error) {
        const int decimals = UncertaintyDecimals(error ? *error : 0);
        cells << FixedNumberText(value, decimals)
              << (error ? FixedNumberText(*error, decimals) : QString());
    };
    if (fit) {
        coefficient(fit->A12, fit->errorA12);
        coefficient(fit->A21, fit->errorA21);
        cells << FixedNumberText(fit->rmsDTAfter, 2)
              << (fit->reducedChi2 ? FixedNumberText(*fit->reducedChi2, 2) : QString());
    } else {
        // Six empty cells stand in for two coefficients, their two errors, the RMS and χ²/(n−2);
        // with fewer the verdicts would slide under the wrong headings.
        cells << QString() << QString() << QString() << QString() << QString() << QString();
    }
    const TConsistency& c = r.consistency;
    cells << VerdictText(c.area, c.area.redlichKisterPassed, brief)
          << VerdictText(c.area, c.area.passed, brief)
          << VerdictText(c.vanNess, c.vanNess.passed, brief)
          << VerdictText(c.fredenslund, c.fredenslund.passed, brief)
          << VerdictText(c.gammaOffset, c.gammaOffset.passed, brief);
    cells << (r.fit && !r.fit->ok ? r.fit->message.German() : QString());
    return cells;
}

} // namespace

TOverviewRow UnreadRow(const QString& file, const QString& why)
{
    TOverviewRow row;
    row.file = file;
    row.problem = why;
    return row;
}

TOverviewRow OverviewRow(const QString& file, const TSessionFile& session)
{
    TOverviewRow row;
    row.file = file;
    row.group = session.head.names.trimmed();
    row.date = session.head.date.trimmed();
    if (const std::optional<TStartRefusal> refusal = CheckStart(session.inputs)) {
        // Fit and consistency keep their defaults on an early return, so `problem` has to be
        // looked at before them, as Cells does.
        row.problem = refusal->Message;
        return row;
    }
    const TInputData run = RunInputs(session.inputs);
    TMeasuredPoints points = session.points;
    const auto problems = TakeReadings(points, session.calibration);
    for (std::size_t i = 0; i < problems.size(); ++i)
        if (problems[i]) {
            // The number goes in first and the text last: a '%' within the problem's text is then
            // not taken for a place marker.
            row.problem = QStringLiteral("Messpunkt %1: %2")
                              .arg(i + 1)
                              .arg(ReadingProblemText(*problems[i], TReadingPlace::Session));
            return row;
        }
    points = AtDayPressure(points, session.day);
    row.fit = FitVanLaar(points, run, session.settings);
    row.points = row.fit->pointsUsed;
    // The tests get the very points, inputs and fit of the lines above, so that a row's verdicts
    // and coefficients rest on the same data.
    row.consistency = TestConsistency(points, run, row.fit);
    return row;
}

QByteArray OverviewCsv(const std::vector<TOverviewRow>& rows)
{
    QString text = CsvLine(Headings());
    for (const TOverviewRow& r : rows)
        text += CsvLine(Cells(r));
    return text.toUtf8();
}

QByteArray OverviewPdf(const std::vector<TOverviewRow>& rows)
{
    QString html = QStringLiteral("<p style=\"font-size: 14pt; font-weight: bold\">%1</p>")
                       .arg(QStringLiteral("Übersicht des Kurses: %1 Sitzungen").arg(rows.size()));
    html += QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" "
                           "width=\"100%\" style=\"font-size: 7pt\"><thead><tr>");
    // A heading's words one a line; a cell whole on its line but the group's and the note's.
    const int group = 1, note = int(Headings().size()) - 1;
    // Escaping comes before the line breaks are put in, otherwise the <br> tags would be escaped
    // too and show as text. "Gamma-Offset" becomes two lines, "RMS ΔT angepasst [K]" four.
    for (int k = 0; k < Headings().size(); ++k)
        html += QStringLiteral("<th style=\"white-space: nowrap\"%1>%2</th>")
                    .arg(k == note    ? QStringLiteral(" width=\"25%\"")
                         : k == group ? QStringLiteral(" width=\"12%\"")
                                      : QString(),
                         Headings()[k]
                             .toHtmlEscaped()
                             .replace(u' ', QStringLiteral("<br>"))
                             .replace(u'–', QStringLiteral("–<br>"))
                             .replace(u'-', QStringLiteral("-<br>")));
    html += QStringLiteral("</tr></thead>");
    for (const TOverviewRow& r : rows) {
        html += QStringLiteral("<tr>");
        const QStringList cells = Cells(r, true);
        // File names, group names and notes are free text; escaped, a '<' or '&' in them cannot
        // break the table's markup.
        for (int k = 0; k < cells.size(); ++k)
            html += (k == group || k == note
                         ? QStringLiteral("<td>%1</td>")
                         : QStringLiteral("<td style=\"white-space: nowrap\">%1</td>"))
                        .arg(cells[k].toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><p>%1</p>")
                .arg(QStringLiteral("Konsistenztests: ja – konsistent, nein – nicht konsistent, "
                                    "n. a. – nicht anwendbar (das Protokoll der Gruppe nennt den "
                                    "Grund). Die Koeffizienten sind dekadisch, mit ihren "
                                    "Standardfehlern."));
    return ProgramPdf(QStringLiteral("Übersicht des Kurses"), 300, [&](QPdfWriter& pdf) {
        // Set before the document is printed, since the page decides where lines and pages break.
        // A4 across is 297 × 210 mm, so margins of 15 mm leave 267 × 180 mm.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QTextDocument document;
        QFont font = DiagramFont();
        font.setPointSizeF(7);
        document.setDefaultFont(font);
        document.setHtml(html);
        document.print(&pdf);
    });
}

} // namespace velmarin
