// SPDX-License-Identifier: GPL-3.0-or-later
// The window's lab protocol: "Protokoll drucken …" and "Protokoll als PDF …". The head is asked
// for first; the protocol is then made beside the window from a copy of the run, so that the
// window stays responsive, and a window with "Abbrechen" shows where it takes a while. The
// pictures saved and copied are made beside the window the same way.

#include "app/FileDialogs.h"
#include "app/MainForm.h"
#include "app/MessageBoxes.h"
#include "app/Printing.h"
#include "app/ProtocolHeadDialog.h"
#include "files/SaveFile.h"
#include "texts/WindowTexts.h"
#include "work/BackgroundJob.h"

#include <QFileDialog>
#include <QFileInfo>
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
        // Beside the session, where there is one: the lab's files lie together.
        if (!Work.SessionPath().isEmpty())
            ProtocolDialog->setDirectory(QFileInfo(Work.SessionPath()).absolutePath());
        const auto path = ChooseFile(ProtocolDialog, QString(), Work.SessionPath().isEmpty());
        if (!path)
            return;
        auto bytes = std::make_shared<QByteArray>();
        MakeProtocol(
            [bytes](const TProtocolSource& source, const std::atomic<bool>& cancel) {
                *bytes = ProtocolPdf(source.Outlets(), source.head, &cancel);
            },
            [this, path = *path, bytes] { SaveAndSay(path, *bytes); });
    });
}

void TMainForm::MakeProtocol(
    std::function<void(const TProtocolSource& source, const std::atomic<bool>& cancel)> make,
    std::function<void()> then)
{
    auto source =
        std::make_shared<const TProtocolSource>(Work.Session().Outlets(), Work.ProtocolHead());
    RunBeside(
        ProtocolWork, {"ProtocolProgress", ProtocolWaitText(), ProtocolFailedText()},
        [source, make = std::move(make)](const std::atomic<bool>& cancel) {
            make(*source, cancel);
        },
        std::move(then));
}

void TMainForm::RunBeside(TBeside& lane, const TBesideTexts& texts,
                          std::function<void(const std::atomic<bool>&)> work,
                          std::function<void()> then)
{
    EndBesideWait(lane); // what the lane is still making gives way to this
    QProgressDialog*& progress = lane.progress;
    progress = new QProgressDialog(texts.waiting, QStringLiteral("Abbrechen"), 0, 0, this);
    progress->setObjectName(QLatin1String(texts.name));
    progress->setWindowTitle(QStringLiteral("Velmarin"));
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(500);
    // Counts the half second from now: a busy dialog (no steps) otherwise shows after Qt's
    // default of four seconds.
    progress->setValue(0);
    connect(progress, &QProgressDialog::canceled, this, [this, &lane] {
        lane.job->Cancel();
        EndBesideWait(lane);
    });
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    lane.job->Start(std::move(work), [this, &lane, failed = texts.failed,
                                      then = std::move(then)](const QString& error) {
        EndBesideWait(lane);
        if (!error.isEmpty()) {
            ShowGeneralError(failed.arg(error));
            return;
        }
        try {
            then();
        } catch (const std::exception& e) {
            ShowGeneralError(QString::fromUtf8(e.what()));
        }
    });
}

void TMainForm::EndBesideWait(TBeside& lane)
{
    if (!lane.progress)
        return;
    lane.job->Cancel();
    lane.progress->disconnect(this);
    // Its timer that shows it after half a second stops: a message box's loop that follows
    // must not bring it back.
    lane.progress->reset();
    lane.progress->deleteLater();
    lane.progress->hide();
    lane.progress = nullptr;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace velmarin
