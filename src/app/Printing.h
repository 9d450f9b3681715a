// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diagram/DocumentDiagram.h"
#include "simulation/SimulationTypes.h"

#include <QPrinter>

#include <atomic>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace velmarin {

//! A printer whose print run can be given up from another thread: once the flag given to
//! CancelWith() is set, it refuses a new page and aborts the job, so that no half a document
//! reaches the queue.
class TCancellablePrinter : public QPrinter
{
public:
    using QPrinter::QPrinter;
    void CancelWith(const std::atomic<bool>* cancel) { cancel_ = cancel; }
    bool newPage() override;

private:
    const std::atomic<bool>* cancel_ = nullptr;
};

//! Margins of 2 cm on every side, as office programs set a new document's page, and the job's
//! title "Velmarin – " and the plot's title, which print queues and PDF printers show.
void PreparePrinter(QPrinter& printer, const TPlot& plot);

//! Prints the picture of a run on one page of `printer`, as large as the page's printable
//! area (within the margins) allows with its proportions kept, centred at the top.
void PrintDiagram(QPrinter& printer, const TInputData& inputs, const TPointTable& points,
                  const TDiagramExtras& extras = {});
//! Prints a plot (a view of a run) the same way.
void PrintPlot(QPrinter& printer, const TPlot& plot);

//! The print preview ("Druckvorschau"), all of it reachable by keyboard: the size of the view
//! in the locale's numbers, portrait or landscape, and "Drucken …" (the default button, also
//! Strg+P), which asks for the printer and prints.
void PreviewAndPrint(QWidget* owner, const TPlot& plot);

} // namespace velmarin
