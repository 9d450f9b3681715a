// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Protocol.h"

#include "diagram/Diagram.h"
#include "diagram/DocumentDiagram.h"
#include "diagram/PdfColours.h"
#include "diagram/Views.h"
#include "inputs/InputFields.h"
#include "measured/Analysis.h"
#include "measured/PointActivity.h"
#include "report/MeasuredData.h"
#include "texts/ConsistencyTexts.h"
#include "texts/NumberTexts.h"
#include "texts/ProtocolTexts.h"

#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

namespace velmarin {

namespace {

//! The pictures' width in the document's pixels (96 dpi): the text width of A4 within 2 cm.
constexpr int PictureWidth = 640;
//! Pixels of a picture for the page: three times the picture's own, sharp on paper.
constexpr int PictureScale = 3;

// Text from the head or the tables goes through here before it joins the HTML string; otherwise a
// name such as "A<B" would be parsed as markup.
QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

//! A table's row; a cell is never broken inside (a number stays whole), a heading's words stand
//! one a line, so that the columns stay narrow.
QString Row(const QStringList& cells, bool heading = false);

//! A table's heading row: repeated at the top of every page the table runs onto.
QString HeadRow(const QStringList& cells)
{
    return QStringLiteral("<thead>") + Row(cells, true) + QStringLiteral("</thead>");
}

QString Row(const QStringList& cells, bool heading)
{
    const QString tag = heading ? QStringLiteral("th") : QStringLiteral("td");
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells) {
        const QString text =
            heading ? Escaped(cell).replace(u' ', QStringLiteral("<br>")) : Escaped(cell);
        row += QStringLiteral("<%1 style=\"white-space: nowrap\">%2</%1>").arg(tag, text);
    }
    return row + QStringLiteral("</tr>");
}

//! The eight inputs as the mask names them, with their units; a component's name, where the
//! head has one, beside its number.
QString InputsTable(const TInputData& in, const TProtocolHead& head)
{
    const auto& names = ProtocolWords().inputNames;
    static_assert(std::tuple_size_v<std::decay_t<decltype(names)>> == InputFields.size());
    static const char* const units[8] = {"°C", "°C", "kJ/mol", "kJ/mol", "", "", "°C", "mbar"};
    const QString components[2] = {head.component1.trimmed(), head.component2.trimmed()};
    QString table = QStringLiteral("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">");
    for (std::size_t k = 0; k < InputFields.size(); ++k) {
        const double v = in.*InputFields[k].value;
        QString name = names[k];
        // The first six name a component: 1, 2, 1, 2 …
        if (const QString& component = components[k % 2]; k < 6 && !component.isEmpty())
            name += QStringLiteral(" (%1)").arg(component);
        table += Row({name, (GeneralNumberText(v) + u' ' + QString::fromUtf8(units[k])).trimmed()});
    }
    return table + QStringLiteral("</table>");
}

QString Picture(QTextDocument& document, const QString& name, const TPlot& plot,
                const std::atomic<bool>* cancel)
{
    ThrowIfCancelled(cancel);
    const QImage image = PlotImage(plot, PictureScale, true, cancel);
    ThrowIfCancelled(cancel); // the picture may have been left unfinished
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    const double height = double(PictureWidth) * image.height() / image.width();
    return QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
        .arg(name)
        .arg(PictureWidth)
        .arg(int(height));
}

//! The head's lines below the title: who, when, with what; empty fields left out. Each is a
//! paragraph of its own, so that a field's text cannot change the next's layout (an unclosed
//! right-to-left override in "Namen" reversed the date below it while they shared one).
QString HeadLines(const TProtocolHead& head)
{
    QString html;
    const TProtocolWords& words = ProtocolWords();
    const std::pair<QString, QString> lines[] = {{words.names, head.names},
                                                 {words.date, head.date},
                                                 {words.apparatus, head.apparatus},
                                                 {words.component1, head.component1},
                                                 {words.component2, head.component2}};
    for (const auto& [label, text] : lines)
        if (!text.trimmed().isEmpty())
            html += QStringLiteral("<p style=\"margin-top: 0; margin-bottom: 0\">%1: %2</p>")
                        .arg(label, Escaped(text.trimmed()));
    // The space below the head that one paragraph had.
    return html.isEmpty() ? html : html + QStringLiteral("<p style=\"margin: 0\"></p>");
}

//! The calibration: the curve with its coefficients, how a reading becomes a composition, and
//! the standards with their deviations from the curve; or why there is no curve.
QString CalibrationSection(QTextDocument& document, const TCalibrationSettings& c,
                           const TMeasuredPoints& points, int& figures, int& tables,
                           const std::atomic<bool>* cancel)
{
    const TProtocolWords& words = ProtocolWords();
    // On a page of its own, as the diagrams.
    QString html =
        QStringLiteral("<h2 style=\"page-break-before: always\">%1</h2>").arg(words.calibration);
    const TCalibration cal = FitCalibration(c.standards, c.properties, c.degree);
    if (!cal.ok)
        return html + QStringLiteral("<p>%1</p>").arg(Escaped(cal.message.German()));
    for (const QString& sentence : CalibrationSentences(cal, c.sigmaN))
        html += QStringLiteral("<p>%1</p>").arg(Escaped(sentence));
    std::vector<double> readings;
    for (const TStandard& s : c.standards)
        readings.push_back(s.nD);
    const auto caption = [](const QString& text) {
        return QStringLiteral("<p style=\"font-style: italic\">%1</p>").arg(Escaped(text));
    };
    html += Picture(document, QStringLiteral("bild:kalibrierung"), CalibrationPlot(cal, readings),
                    cancel) +
            caption(FigureCaption(++figures, CalibrationFigureText()));
    html += Picture(document, QStringLiteral("bild:kalibrierung-abweichungen"),
                    StandardDeviationPlot(cal), cancel) +
            caption(FigureCaption(++figures, StandardDeviationsFigureText()));
    html += caption(TableCaption(++tables, StandardsTableText()));
    QString table = QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">");
    table += HeadRow(QStringList(words.standardColumns.begin(), words.standardColumns.end()));
    for (std::size_t i = 0; i < cal.x.size(); ++i)
        table +=
            Row({QString::number(i + 1), FixedNumberText(cal.x[i], 4),
                 RefractiveIndexText(c.standards[i].nD), FixedNumberText(cal.residuals[i], 6)});
    html += table + QStringLiteral("</table>");
    // Each point given by its readings, with its composition and σ.
    const std::vector<TReadPoint> read = ReadPoints(points);
    if (read.empty())
        return html;
    html += QStringLiteral("<h3>%1</h3>").arg(words.readPoints) +
            caption(TableCaption(++tables, ReadPointsTableText()));
    table = QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">");
    table += HeadRow(QStringList(words.readingColumns.begin(), words.readingColumns.end()));
    const auto index = [](const std::optional<double>& n) {
        return n ? RefractiveIndexText(*n) : QString();
    };
    const auto composition = [](const std::optional<double>& x, const std::optional<double>& s) {
        return x && s ? FixedNumberText(*x, 4) + QStringLiteral(" ± ") + FixedNumberText(*s, 4)
                      : QString();
    };
    for (const TReadPoint& r : read)
        table += Row({QString::number(r.number), index(r.nLiquid), composition(r.x, r.sigmaX),
                      index(r.nVapour), composition(r.y, r.sigmaY)});
    return html + table + QStringLiteral("</table>");
}

} // namespace

TProtocolSource::TProtocolSource(const TRunOutlets& o, TProtocolHead protocolHead)
    : inputs(o.inputs), run(o.run), texts(o.texts), points(o.points), comparison(o.comparison),
      fit(o.fit), view(o.view),
      calibration(o.calibration ? std::optional<TCalibrationSettings>(*o.calibration)
                                : std::nullopt),
      day(o.day), idealWanted(o.idealWanted), ideal(o.ideal),
      consistencyWanted(o.consistencyWanted), consistency(o.consistency),
      head(std::move(protocolHead))
{
}

TRunOutlets TProtocolSource::Outlets() const
{
    return {inputs,     run,         texts, points,
            comparison, fit,         view,  calibration ? &*calibration : nullptr,
            day,        idealWanted, ideal, consistencyWanted,
            consistency};
}

QString UncomparedPointsSentence(const TComparison& comparison)
{
    std::vector<TUncomparedPoint> uncompared;
    for (std::size_t i = 0; i < comparison.rows.size(); ++i) {
        // A point without a temperature at p0 has no marker but is still compared at its own
        // pressure: only a point without a ΔT is named.
        const TPointComparison& c = comparison.rows[i];
        if (!c.dT)
            uncompared.push_back({int(i) + 1, c.unsolved, !c.TAtP0});
    }
    return UncomparedPointsText(uncompared);
}

std::unique_ptr<QTextDocument> ProtocolDocument(const TRunOutlets& o, const TProtocolHead& head,
                                                const std::atomic<bool>* cancel)
{
    auto document = std::make_unique<QTextDocument>();
    // The diagrams' face at a size for reading on paper.
    QFont font = DiagramFont();
    font.setPointSizeF(10);
    document->setDefaultFont(font);
    const TProtocolWords& words = ProtocolWords();
    const auto paragraph = [](const QString& text) {
        return QStringLiteral("<p>%1</p>").arg(Escaped(text));
    };
    const auto caption = [](const QString& text) {
        return QStringLiteral("<p style=\"font-style: italic\">%1</p>").arg(Escaped(text));
    };

    // Figures and tables numbered in the order they come.
    const bool compared = !o.points.empty() && o.comparison.rows.size() == o.points.size();
    const bool fitted =
        compared && o.fit && o.fit->ok && o.fit->deviations.size() == o.points.size();
    const bool activity = compared && !PointActivities(o.points, o.inputs).empty();
    const bool consistency = compared && o.consistencyWanted;
    TProtocolGuide guide;
    int figures = 0, tables = 0;
    guide.inputsTable = ++tables;
    guide.boilingFigure = ++figures;
    guide.equilibriumFigure = ++figures;
    if (activity)
        guide.activityFigure = ++figures;
    if (compared) {
        guide.deviationsFigure = ++figures;
        guide.pointsTable = ++tables;
    }
    guide.consistency = consistency;

    QString html;
    if (!head.title.trimmed().isEmpty())
        html += QStringLiteral("<p style=\"font-size: 16pt; font-weight: bold\">%1</p>")
                    .arg(Escaped(head.title.trimmed()));
    html += HeadLines(head);
    html += paragraph(ProtocolGuideText(guide));

    html += QStringLiteral("<h2>%1</h2>").arg(words.inputs) +
            caption(TableCaption(guide.inputsTable, InputsTableText())) +
            InputsTable(o.inputs, head);
    html += QStringLiteral("<h2>%1</h2>").arg(words.assumptions);
    for (const QString& sentence : AssumptionsText())
        html += paragraph(sentence);
    html += QStringLiteral("<h2>%1</h2>").arg(words.coefficients);
    html += paragraph(
        AzeotropeCoefficientsLine(FixedNumberText(o.run.A12, 6), FixedNumberText(o.run.A21, 6)));
    if (o.fit)
        for (const QString& line : FitSummaryLines(FitFacts(*o.fit)))
            html += paragraph(line);
    if (const QString gaps = RunGapsSentence(o.run.Points, false); !gaps.isEmpty())
        html += paragraph(gaps);

    const TDiagramExtras extras = OutletExtras(o);
    // Each diagram on a page of its own, its heading and caption with it.
    html += QStringLiteral("<h2 style=\"page-break-before: always\">%1</h2>")
                .arg(words.boilingDiagram) +
            Picture(*document, QStringLiteral("bild:siedediagramm"),
                    ViewPlot(TView::Boiling, o.inputs, o.run, extras), cancel) +
            caption(FigureCaption(guide.boilingFigure,
                                  BoilingFigureText(GeneralNumberText(o.inputs.P0), compared,
                                                    fitted, o.idealWanted)));
    html += QStringLiteral("<h2 style=\"page-break-before: always\">%1</h2>")
                .arg(words.equilibriumDiagram) +
            Picture(*document, QStringLiteral("bild:gleichgewicht"),
                    ViewPlot(TView::Equilibrium, o.inputs, o.run, extras), cancel) +
            caption(FigureCaption(guide.equilibriumFigure, EquilibriumFigureText()));
    if (activity)
        html +=
            QStringLiteral("<h2 style=\"page-break-before: always\">%1</h2>").arg(words.activity) +
            Picture(*document, QStringLiteral("bild:aktivitaet"),
                    ViewPlot(TView::Activity, o.inputs, o.run, extras), cancel) +
            caption(FigureCaption(guide.activityFigure, ActivityFigureText()));

    // The points with their deviations (against the fitted model too, where there is a fit), as
    // the Messwerte dialog shows them, numbered.
    if (compared) {
        html +=
            QStringLiteral("<h2 style=\"page-break-before: always\">%1</h2>")
                .arg(words.deviations) +
            Picture(*document, QStringLiteral("bild:abweichungen"),
                    DeviationPlot(o.points, o.comparison, fitted ? &o.fit->deviations : nullptr),
                    cancel) +
            caption(FigureCaption(guide.deviationsFigure, DeviationsFigureText(fitted)));
        html += QStringLiteral("<h2>%1</h2>").arg(words.points);
        if (o.day.pressure || o.day.roomTemperature)
            html += paragraph(DayConditionsText(
                o.day.pressure ? GeneralNumberText(*o.day.pressure) : QString(),
                o.day.roomTemperature ? GeneralNumberText(*o.day.roomTemperature) : QString()));
        html += caption(TableCaption(guide.pointsTable, PointsTableText(guide.deviationsFigure)));
        QString table = QStringLiteral(
            "<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" style=\"font-size: 8pt\">");
        int number = 0;
        for (QStringList row : MeasuredShownRows(o.points, o.comparison)) {
            row.prepend(number == 0 ? words.number : QString::number(number));
            table += number == 0 ? HeadRow(row) : Row(row);
            ++number;
        }
        html += table + QStringLiteral("</table>");
        html += paragraph(MeasuredSummaryText(o.comparison.summary));
        if (o.idealWanted)
            html += paragraph(IdealSummaryText(IdealFacts(o.ideal, o.comparison.summary, o.fit)));
        if (const QString uncompared = UncomparedPointsSentence(o.comparison);
            !uncompared.isEmpty())
            html += paragraph(uncompared);
    }
    if (consistency) {
        html += QStringLiteral("<h2>%1</h2>").arg(words.consistency);
        for (const QString& line : ConsistencyLines(o.consistency))
            html += paragraph(line);
        html += paragraph(ConsistencyBasisText());
    }
    if (o.calibration)
        html += CalibrationSection(*document, *o.calibration, o.points, figures, tables, cancel);
    html += QStringLiteral("<h2>%1</h2>").arg(words.literature);
    for (const QString& entry : LiteratureList(consistency))
        html += QStringLiteral("<p style=\"margin-top: 0; margin-bottom: 2px\">%1</p>")
                    .arg(Escaped(entry));
    ThrowIfCancelled(cancel);
    document->setHtml(html);
    return document;
}

void PrintProtocol(QPagedPaintDevice& device, const TRunOutlets& outlets, const TProtocolHead& head,
                   const std::atomic<bool>* cancel)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    const std::unique_ptr<QTextDocument> document = ProtocolDocument(outlets, head, cancel);
    // The document's own margins of 2 cm and page numbers come with its printing. A device that
    // refuses a new page once `cancel` is set (ProtocolPdf's writer, the window's printer)
    // ends the printing at the page it is on.
    document->print(&device);
    ThrowIfCancelled(cancel);
}

QByteArray ProtocolPdf(const TRunOutlets& outlets, const TProtocolHead& head,
                       const std::atomic<bool>* cancel)
{
    const QString title =
        head.title.trimmed().isEmpty() ? ProtocolWords().untitled : head.title.trimmed();
    return ProgramPdf(
        title, 300, [&](QPdfWriter& pdf) { PrintProtocol(pdf, outlets, head, cancel); },
        head.names.trimmed(), cancel);
}

} // namespace velmarin
