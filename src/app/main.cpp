// SPDX-License-Identifier: GPL-3.0-or-later
// Velmarin: the program's start-up and shutdown.

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "app/MessageBoxes.h"
#include "app/QtTranslations.h"
#include "app/WindowHints.h"
#include "app/a11y/Accessibility.h"
#include "diagram/Diagram.h"
#include "files/SaveFile.h"
#include "texts/Translations.h"
#include "work/BackgroundJob.h"

#include <QApplication>
#include <QByteArray>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

//! Shows any error a handler lets through in the general error box and goes on.
class VelmarinApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (velmarin::OfferKeyToScreenReader(receiver, event))
            return true;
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
            // Said before the application exists, in the language of the messages' locale.
            std::fputs(velmarin::TextIn(
                           velmarin::LanguageOfEnvironment(),
                           QT_TRANSLATE_NOOP(
                               "Velmarin",
                               "Usage: velmarin [--help | --version] [FILE.velmarin]\n"
                               "\n"
                               "Simulates the boiling diagram of a binary mixture that forms an\n"
                               "azeotrope, in a window (German user interface). A session file\n"
                               "given opens in it: its inputs, measured points and settings, run\n"
                               "at once where the inputs are complete. velmarin-report runs the\n"
                               "same simulation without a window.\n"))
                           .toLocal8Bit()
                           .constData(),
                       stdout);
        } else {
            continue;
        }
        status = std::fflush(stdout) == 0 ? 0 : 1;
        return true;
    }
    return false;
}

//! Qt ends a program that finds no display with an abort, after lines of its own in English
//! (one of them advising a reinstall, which does not help). The program says why in German,
//! alone, and ends with exit status 1 instead, as its manual page says. What Qt says while the
//! application starts is held back until it has started, and then passed on as it was.
QtMessageHandler qtMessages = nullptr;
struct THeldMessage
{
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};
std::vector<THeldMessage> heldMessages;

void NoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back(
            {type, context.category, context.file, context.function, context.line, message});
        return;
    }
    // Said while the application is still being made: in the language of the messages' locale.
    const QString why = velmarin::TextIn(
        velmarin::LanguageOfEnvironment(),
        QT_TRANSLATE_NOOP("Velmarin", "No graphical desktop found: the window cannot be opened. "
                                      "Velmarin needs a display (DISPLAY or WAYLAND_DISPLAY); "
                                      "for runs without a window there is velmarin-report."));
    std::fputs((QStringLiteral("velmarin: ") + why + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

//! The messages held back while the application started, to Qt's own handler.
void PassHeldMessagesOn()
{
    for (const THeldMessage& m : heldMessages) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData());
        qtMessages(m.type, context, m.text);
    }
    heldMessages.clear();
}

} // namespace

int main(int argc, char** argv)
{
    if (int status = 0; AnsweredAnOption(argc, argv, status))
        return status;
    velmarin::PrepareProcessForSaving();
#ifdef Q_OS_WIN
    // Text through FreeType, as on Linux: the diagram, the program's own raster, comes out
    // the same pixels on both (Windows' own engines hint and smooth glyphs their own way).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    qtMessages = qInstallMessageHandler(NoDisplay);
    VelmarinApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    PassHeldMessagesOn();
    velmarin::SetApplicationIdentity();
    velmarin::InstallQtTranslations(app);

    int status = 0;
    {
        velmarin::TMainForm mainForm;
        velmarin::TAboutBox aboutBox; // destroyed first, before the main window
        mainForm.SetAboutBox(&aboutBox);
        mainForm.show();
        if (velmarin::DiagramFontMissing()) {
            // Once, on standard error and in the window: otherwise every label is an empty box.
            const QString text = velmarin::DiagramFontMissingMessage();
            std::fputs(("velmarin: " + text + u'\n').toLocal8Bit().constData(), stderr);
            QTimer::singleShot(0, &mainForm, [text] { velmarin::ShowInformation(text); });
        }
        // A session named on the command line (a double-click in a file manager) opens once the
        // window is up; a file that cannot be read says why in the window.
        const QStringList arguments = QCoreApplication::arguments().mid(1);
        if (!arguments.isEmpty())
            QTimer::singleShot(0, &mainForm, [&mainForm, path = arguments.first()] {
                mainForm.OpenSession(path);
            });
        status = QApplication::exec();
    } // the window's work beside it cancelled, and waited for a moment
    // Work given up that nothing can interrupt (a long protocol's layout) must not keep the
    // program alive once its window is gone: it saves nothing, and nothing of the program's
    // needs tearing down after the window's own ending (settings are written as they change).
    if (velmarin::TBackgroundJob::AnyWorkRunning()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
