// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lab protocol of a run: what a teaching assistant wants on paper, on A4 pages with margins
// of 2 cm and page numbers — the head the student fills in, the eight inputs with units, the
// van Laar coefficients (with a fit: the fitted ones with their standard errors, χ²/(n−2), the
// RMS before and after, the implied azeotrope), the boiling diagram, the x-y diagram with the
// points, the points' deviations before and after the fit, and the points' table with the
// points that could not be compared named. One document for the PDF and the printer alike;
// made on any thread (pictures as QImage, no pixmaps), so that the window need not wait for it.

#include "report/Outlets.h"
#include "report/ProtocolHead.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

QT_BEGIN_NAMESPACE
class QPagedPaintDevice;
class QTextDocument;
QT_END_NAMESPACE

namespace velmarin {

//! What a protocol is made of, held by value: a run's outlets copied from the window, to be
//! made into a protocol on another thread while the window goes on.
struct TProtocolSource
{
    TInputData inputs;
    TSimulationState run;
    TReportTexts texts;
    TMeasuredPoints points;
    TComparison comparison;
    std::optional<TVanLaarFit> fit;
    TView view = TView::Boiling;
    std::optional<TCalibrationSettings> calibration;
    TDayConditions day;
    bool idealWanted = false;
    TIdealComparison ideal;
    bool consistencyWanted = false;
    TConsistency consistency;
    TProtocolHead head;

    TProtocolSource(const TRunOutlets& outlets, TProtocolHead protocolHead);
    TRunOutlets Outlets() const;
};

//! The protocol as a document, laid out page by page when printed (QTextDocument::print).
//! `cancel`, when set by another thread, ends it with AnalysisCancelled within a picture.
std::unique_ptr<QTextDocument> ProtocolDocument(const TRunOutlets& outlets,
                                                const TProtocolHead& head,
                                                const std::atomic<bool>* cancel = nullptr);

//! The protocol printed on `device` (a printer, a PDF writer), A4; `cancel` as above, and in
//! the printing of its pages where `device` refuses a new page once it is set (ProtocolPdf's
//! writer does, and so must a printer given).
void PrintProtocol(QPagedPaintDevice& device, const TRunOutlets& outlets, const TProtocolHead& head,
                   const std::atomic<bool>* cancel = nullptr);

//! The protocol as a PDF: A4, fonts embedded; its metadata name the title, the names of the
//! head as the author, and "Velmarin" as the creator.
QByteArray ProtocolPdf(const TRunOutlets& outlets, const TProtocolHead& head,
                       const std::atomic<bool>* cancel = nullptr);

//! The sentence after the points' table naming the points that could not be compared, by
//! their number in the table ("Nr. 3") and why; empty where every point was.
QString UncomparedPointsSentence(const TComparison& comparison);

} // namespace velmarin
