// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Protocol.h"

#include "diagram/Diagram.h"
#include "diagram/DocumentDiagram.h"
#include "diagram/PdfColours.h"
#include "diagram/Views.h"
#include "inputs/InputFields.h"
#include "report/MeasuredData.h"
#include "texts/NumberTexts.h"

#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace velmarin {

namespace {

//! The pictures' width in the document's pixels (96 dpi): the text width of A4 within 2 cm.
constexpr int PictureWidth = 640;
//! Pixels of a picture for the page: three times the picture's own, sharp on paper.
constexpr int PictureScale = 3;

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString Row(const QStringList& cells, bool heading = false)
{
    const QString tag = heading ? QStringLiteral("th") : QStringLiteral("td");
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        row += QStringLiteral("<%1>%2</%1>").arg(tag, Escaped(cell));
    return row + QStringLiteral("</tr>");
}

//! The eight inputs as the mask names them, with their units.
QString InputsTable(const TInputData& in)
{
    static const char* const names[8] = {
        "Siedepunkt Komponente 1", "Siedepunkt Komponente 2",
        "Verdampfungsenthalpie Komponente 1", "Verdampfungsenthalpie Komponente 2",
        "Molenbruch Komponente 1 im Azeotrop", "Molenbruch Komponente 2 im Azeotrop",
        "Siedepunkt des Azeotrops", "Außendruck"};
    static const char* const units[8] = {"°C", "°C", "kJ/mol", "kJ/mol", "", "", "°C", "mbar"};
    QString table = QStringLiteral("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">");
    for (std::size_t k = 0; k < InputFields.size(); ++k) {
        const double v = in.*InputFields[k].value;
        table += Row({QString::fromUtf8(names[k]),
                      (GeneralNumberText(v) + u' ' + QString::fromUtf8(units[k])).trimmed()});
    }
    return table + QStringLiteral("</table>");
}

QString Picture(QTextDocument& document, const QString& name, const TPlot& plot)
{
    const QImage image = PlotImage(plot, PictureScale);
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    const double height = double(PictureWidth) * image.height() / image.width();
    return QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
        .arg(name)
        .arg(PictureWidth)
        .arg(int(height));
}

} // namespace

std::unique_ptr<QTextDocument> ProtocolDocument(const TRunOutlets& o, const TProtocolHead& head)
{
    auto document = std::make_unique<QTextDocument>();
    // The diagrams' face at a size for reading on paper.
    QFont font = DiagramFont();
    font.setPointSizeF(10);
    document->setDefaultFont(font);
    QString html =
        QStringLiteral("<p style=\"font-size: 16pt; font-weight: bold\">%1</p>").arg(Escaped(head.title));
    if (!head.date.isEmpty())
        html += QStringLiteral("<p>Datum: %1</p>").arg(Escaped(head.date));

    html += QStringLiteral("<h2>Eingaben</h2>") + InputsTable(o.inputs);
    html += QStringLiteral("<h2>Van-Laar-Koeffizienten (dekadisch)</h2>");
    html += QStringLiteral("<p>Aus dem Azeotrop: A12 = %1, A21 = %2</p>")
                .arg(FixedNumberText(o.run.A12, 6), FixedNumberText(o.run.A21, 6));
    if (o.fit)
        for (const QString& line : FitSummaryLines(*o.fit))
            html += QStringLiteral("<p>%1</p>").arg(Escaped(line));
    if (const QString gaps = RunGapsSentence(o.run.Points, false); !gaps.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(Escaped(gaps));

    const TDiagramExtras extras = OutletExtras(o);
    // Both diagrams on a page of their own.
    html += QStringLiteral("<h2 style=\"page-break-before: always\">Siedediagramm</h2>") +
            Picture(*document, QStringLiteral("bild:siedediagramm"),
                    ViewPlot(TView::Boiling, o.inputs, o.run, extras));
    html += QStringLiteral("<h2>Gleichgewichtsdiagramm</h2>") +
            Picture(*document, QStringLiteral("bild:gleichgewicht"),
                    ViewPlot(TView::Equilibrium, o.inputs, o.run, extras));

    // The points with their deviations, as the report's section has them.
    if (!o.points.empty() && o.comparison.rows.size() == o.points.size()) {
        html += QStringLiteral("<h2>Messwerte</h2>");
        QString table = QStringLiteral("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">");
        bool heading = true;
        for (const QStringList& row : MeasuredReportRows(o.points, o.comparison)) {
            table += Row(row, heading);
            heading = false;
        }
        html += table + QStringLiteral("</table>");
        html += QStringLiteral("<p>%1</p>").arg(Escaped(MeasuredSummaryText(o.comparison.summary)));
    }
    document->setHtml(html);
    return document;
}

void PrintProtocol(QPagedPaintDevice& device, const TRunOutlets& outlets, const TProtocolHead& head)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    // The document's own margins of 2 cm and page numbers come with its printing.
    ProtocolDocument(outlets, head)->print(&device);
}

QByteArray ProtocolPdf(const TRunOutlets& outlets, const TProtocolHead& head)
{
    return ProgramPdf(head.title, 300,
                      [&](QPdfWriter& pdf) { PrintProtocol(pdf, outlets, head); });
}

} // namespace velmarin
