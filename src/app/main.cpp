// Velmarin: the program's start-up and shutdown.

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "app/MessageBoxes.h"
#include "app/QtTranslations.h"
#include "app/WindowHints.h"
#include "diagram/Diagram.h"
#include "report/SaveFile.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace {

//! Shows any error a handler lets through in the general error box and goes on.
class VelmarinApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            velmarin::ShowGeneralError(QString::fromUtf8(e.what()));
        }
        return false;
    }
};

//! --help and --version answer before any window opens; true when one of them did.
bool AnsweredAnOption(int argc, char** argv, int& status)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--version") {
            std::fputs("velmarin " VELMARIN_VERSION "\n", stdout);
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(
                "Usage: velmarin [--help | --version]\n"
                "\n"
                "Simulates the boiling diagram of a binary mixture that forms an azeotrope,\n"
                "in a window (German user interface). velmarin-report runs the same\n"
                "simulation without a window.\n",
                stdout);
        } else {
            continue;
        }
        status = std::fflush(stdout) == 0 ? 0 : 1;
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (int status = 0; AnsweredAnOption(argc, argv, status))
        return status;
    velmarin::PrepareProcessForSaving();
    VelmarinApplication app(argc, argv);
    velmarin::SetApplicationIdentity();
    velmarin::InstallQtTranslations(app);

    velmarin::TMainForm mainForm;
    velmarin::TAboutBox aboutBox; // destroyed first, before the main window
    mainForm.SetAboutBox(&aboutBox);
    mainForm.show();
    if (velmarin::DiagramFontMissing()) {
        // Once, on standard error and in the window: otherwise every label is an empty box.
        const QString text = QString::fromUtf8(velmarin::DiagramFontMissingText);
        std::fputs(("velmarin: " + text + u'\n').toLocal8Bit().constData(), stderr);
        QTimer::singleShot(0, &mainForm, [text] { velmarin::ShowInformation(text); });
    }
    return QApplication::exec();
}
