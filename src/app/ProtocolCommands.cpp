// SPDX-License-Identifier: GPL-3.0-or-later
// The window's lab protocol: "Protokoll drucken …" and "Protokoll als PDF …". The head is asked
// for first; the protocol is then made beside the window from a copy of the run, so that the
// window stays responsive, and a window with "Abbrechen" shows where it takes a while.

#include "work/BackgroundJob.h"
#include "app/FileDialogs.h"
#include "app/MainForm.h"
#include "app/MessageBoxes.h"
#include "app/Printing.h"
#include "app/ProtocolHeadDialog.h"
#include "files/SaveFile.h"

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <exception>
#include <memory>

namespace velmarin {

bool TMainForm::AskForProtocolHead()
{
    const std::optional<TProtocolHead> head = AskProtocolHead(this, Work.ProtocolHead());
    if (!head)
        return false;
    Work.SetProtocolHead(*head);
    return true;
}

void TMainForm::MenuProtocolPrintClick()
{
    Work.WhenAnalysed([this] {
        if (!AskForProtocolHead())
            return;
        auto printer = std::make_shared<TCancellablePrinter>(QPrinter::HighResolution);
        printer->setDocName(QStringLiteral("Velmarin – Protokoll"));
        QPrintDialog dialog(printer.get(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Qt paints on a printer from any thread; the printer lives until the job is done.
        MakeProtocol(
            [printer](const TProtocolSource& source, const std::atomic<bool>& cancel) {
                printer->CancelWith(&cancel);
                PrintProtocol(*printer, source.Outlets(), source.head, &cancel);
            },
            [] {});
    });
}

void TMainForm::MenuProtocolPdfClick()
{
    Work.WhenAnalysed([this] {
        if (!AskForProtocolHead())
            return;
        const auto path = ChooseFile(ProtocolDialog);
        if (!path)
            return;
        auto bytes = std::make_shared<QByteArray>();
        MakeProtocol(
            [bytes](const TProtocolSource& source, const std::atomic<bool>& cancel) {
                *bytes = ProtocolPdf(source.Outlets(), source.head, &cancel);
            },
            [path = *path, bytes] { SaveFile(path, *bytes, Waiting::Refused); });
    });
}

void TMainForm::MakeProtocol(
    std::function<void(const TProtocolSource& source, const std::atomic<bool>& cancel)> make,
    std::function<void()> then)
{
    EndProtocolWait(); // a protocol still being made gives way to this one
    const TReportTexts texts = ReportTexts();
    auto source = std::make_shared<const TProtocolSource>(Work.Session().Outlets(texts),
                                                          Work.ProtocolHead());

    ProtocolProgress = new QProgressDialog(QStringLiteral("Das Protokoll wird erstellt …"),
                                           QStringLiteral("Abbrechen"), 0, 0, this);
    ProtocolProgress->setObjectName(QStringLiteral("ProtocolProgress"));
    ProtocolProgress->setWindowTitle(QStringLiteral("Velmarin"));
    ProtocolProgress->setAutoClose(false);
    ProtocolProgress->setAutoReset(false);
    ProtocolProgress->setMinimumDuration(500);
    // Counts the half second from now: a busy dialog (no steps) otherwise shows after Qt's
    // default of four seconds.
    ProtocolProgress->setValue(0);
    connect(ProtocolProgress, &QProgressDialog::canceled, this, [this] {
        ProtocolJob->Cancel();
        EndProtocolWait();
    });
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    ProtocolJob->Start(
        [source, make = std::move(make)](const std::atomic<bool>& cancel) {
            make(*source, cancel);
        },
        [this, then = std::move(then)](const QString& error) {
            EndProtocolWait();
            if (!error.isEmpty()) {
                ShowGeneralError(
                    QStringLiteral("Das Protokoll wurde nicht erstellt: %1").arg(error));
                return;
            }
            try {
                then();
            } catch (const std::exception& e) {
                ShowGeneralError(QString::fromUtf8(e.what()));
            }
        });
}

void TMainForm::EndProtocolWait()
{
    if (!ProtocolProgress)
        return;
    ProtocolJob->Cancel();
    ProtocolProgress->disconnect(this);
    // Its timer that shows it after half a second stops: a message box's loop that follows
    // must not bring it back.
    ProtocolProgress->reset();
    ProtocolProgress->deleteLater();
    ProtocolProgress->hide();
    ProtocolProgress = nullptr;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace velmarin
