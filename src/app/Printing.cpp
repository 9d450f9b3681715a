// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Printing.h"

#include "app/WindowHints.h"
#include "app/a11y/Accessibility.h"

#include "diagram/DocumentDiagram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmarin {

// Paints a plot through a QPrinter, straight from the measured data or by way of a modal preview
// dialog; both ways end in PrintPlot, so the preview and the paper show the same drawing. The
// dialog lends one printer to the preview widget and then to the print dialog, which is how an
// orientation chosen in the preview reaches the printed page. Cancelling rests on a flag read as
// each new page is asked for, so a page already begun is not interrupted by it.
bool TCancellablePrinter::newPage()
{
    // A null flag means the job cannot be cancelled this way. Relaxed order is enough because only
    // the flag itself is read, not data published with it.
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
        abort();
        return false;
    }
    return QPrinter::newPage();
}

void PrintDiagram(QPrinter& printer, const TInputData& inputs, const TPointTable& points,
                  const TDiagramExtras& extras)
{
    // Margins and document name stay as the caller set them; PreparePrinter is not called here.
    PrintPlot(printer, BoilingPlot(inputs, points, extras));
}

void PreparePrinter(QPrinter& printer, const TPlot& plot)
{
    // Must run before a painter opens the printer, since the document name cannot change once the
    // job is active.
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("Velmarin – ") + plot.title);
}

void PrintPlot(QPrinter& printer, const TPlot& plot)
{
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF picture = DocumentDiagramSize();
    // The smaller ratio fits both sides undistorted: a page of 3000 x 2000 pixels and a picture of
    // 1000 x 800 give min(3, 2.5) = 2.5.
    const double scale = std::min(page.width() / picture.width(), page.height() / picture.height());
    // Shifted before scaling, so the offset counts in printer pixels: (3000 - 2500) / 2 = 250 from
    // the left. The picture stays at the top.
    painter.translate((page.width() - picture.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    PaintPlot(painter, plot);
}

void PreviewAndPrint(QWidget* owner, const TPlot& plot)
{
    // Declared before the dialog so that it outlives the preview widget, which keeps a pointer to
    // it.
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, plot);
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QStringLiteral("Druckvorschau"));
    dialog.setSizeGripEnabled(true);

    auto* preview = new QPrintPreviewWidget(&printer, &dialog);
    preview->setObjectName(QStringLiteral("PreviewPage"));
    // The page is Qt's graphics view inside the widget: that is what Tab reaches.
    for (QGraphicsView* page : preview->findChildren<QGraphicsView*>())
        page->setAccessibleName(QStringLiteral("Vorschau der Seite"));
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &dialog,
                     [&plot](QPrinter* p) { PrintPlot(*p, plot); });

    // The view's size: the whole page, its width, or a share in the locale's numbers.
    auto* zoomLabel = new QLabel(QStringLiteral("&Größe:"), &dialog);
    auto* zoom = new QComboBox(&dialog);
    zoom->setObjectName(QStringLiteral("PreviewZoom"));
    zoomLabel->setBuddy(zoom);
    // The item data steers the zoom handler: 0 fits the page, a negative value fits the width, a
    // positive one is the factor itself (12.5 % is stored as 0.125).
    zoom->addItem(QStringLiteral("Ganze Seite"), 0.0);
    zoom->addItem(QStringLiteral("Seitenbreite"), -1.0);
    const QLocale locale;
    for (const double percent : {12.5, 25.0, 50.0, 75.0, 100.0, 125.0, 150.0, 200.0, 400.0})
        zoom->addItem(locale.toString(percent, 'g', 4) + QStringLiteral(" %"), percent / 100);
    // Its value is its description too, and a change is said: Orca 43 says a closed box's
    // label and role alone ("Größe: Kombinationsfeld"), though Qt gives the value as its name.
    const auto nameWithValue = [zoom] { zoom->setAccessibleDescription(zoom->currentText()); };
    nameWithValue();
    QObject::connect(zoom, &QComboBox::currentIndexChanged, &dialog, [zoom, nameWithValue] {
        nameWithValue();
        Announce(zoom, zoom->currentText());
    });
    QObject::connect(zoom, &QComboBox::currentIndexChanged, preview, [zoom, preview] {
        const double factor = zoom->currentData().toDouble();
        if (factor == 0.0)
            preview->fitInView();
        else if (factor < 0.0)
            preview->fitToWidth();
        else
            preview->setZoomFactor(factor);
    });
    // The first item was already current before the handlers were connected, so its zoom is
    // applied by hand.
    preview->fitInView();
    auto* landscape = new QCheckBox(QStringLiteral("&Querformat"), &dialog);
    landscape->setObjectName(QStringLiteral("PreviewLandscape"));
    QObject::connect(landscape, &QCheckBox::toggled, preview, [preview, zoom](bool on) {
        if (on)
            preview->setLandscapeOrientation();
        else
            preview->setPortraitOrientation();
        // Selecting the current index again would emit nothing, hence the direct emit; the
        // announcing handler runs too.
        emit zoom->currentIndexChanged(zoom->currentIndex()); // the same size of view again
    });

    auto* print = new QPushButton(QStringLiteral("&Drucken …"), &dialog);
    print->setObjectName(QStringLiteral("PreviewPrint"));
    print->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("S&chließen"), &dialog);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Capturing locals by reference holds because exec() below blocks until the dialog closes.
    // Cancelling the print dialog leads back to the open preview.
    const auto printNow = [&] {
        QPrintDialog ask(&printer, &dialog);
        ask.setWindowTitle(QStringLiteral("Drucken"));
        if (ask.exec() != QDialog::Accepted)
            return;
        PrintPlot(printer, plot);
        dialog.accept();
    };
    QObject::connect(print, &QPushButton::clicked, &dialog, printNow);
    auto* printKey = new QShortcut(QKeySequence::Print, &dialog);
    QObject::connect(printKey, &QShortcut::activated, &dialog, printNow);

    auto* controls = new QHBoxLayout;
    controls->addWidget(zoomLabel);
    controls->addWidget(zoom);
    controls->addWidget(landscape);
    controls->addStretch();
    controls->addWidget(print);
    controls->addWidget(close);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(controls);
    layout->addWidget(preview, 1);
    ResizeWithinScreen(&dialog, QSize(640, 720));
    // The keys start on "Drucken …", once the page has been laid out (the preview takes the
    // focus as it shows).
    QTimer::singleShot(0, print, [print] { print->setFocus(Qt::OtherFocusReason); });
    dialog.exec();
}

} // namespace velmarin
