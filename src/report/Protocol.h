// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lab protocol of a run: what a teaching assistant wants on paper, on A4 pages with margins
// of 2 cm and page numbers — a head, the eight inputs with units, the van Laar coefficients
// (with a fit: the fitted ones with their standard errors, χ²/(n−2), the RMS before and after,
// the implied azeotrope), the boiling diagram and the x-y diagram with the points, and the
// points' table with their deviations. One document for the PDF and the printer alike.

#include "report/Outlets.h"

#include <QByteArray>
#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QPagedPaintDevice;
class QTextDocument;
QT_END_NAMESPACE

namespace velmarin {

struct TProtocolHead
{
    QString title = QStringLiteral("Siedediagramm eines azeotropen Gemisches");
    QString date; //!< as printed, e.g. "17.12.2026"; empty: left out
};

//! The protocol as a document, laid out page by page when printed (QTextDocument::print).
std::unique_ptr<QTextDocument> ProtocolDocument(const TRunOutlets& outlets,
                                                const TProtocolHead& head);

//! The protocol printed on `device` (a printer, a PDF writer), A4.
void PrintProtocol(QPagedPaintDevice& device, const TRunOutlets& outlets,
                   const TProtocolHead& head);

//! The protocol as a PDF: A4, fonts embedded, the title and "Velmarin" in its metadata.
QByteArray ProtocolPdf(const TRunOutlets& outlets, const TProtocolHead& head);

} // namespace velmarin
