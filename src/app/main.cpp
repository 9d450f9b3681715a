// Velmarin: the program's start-up and shutdown.

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "app/MessageBoxes.h"
#include "app/QtTranslations.h"

#include <QApplication>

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

} // namespace

int main(int argc, char** argv)
{
    VelmarinApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmarin"));
    velmarin::InstallQtTranslations(app);

    velmarin::TMainForm mainForm;
    velmarin::TAboutBox aboutBox; // destroyed first, before the main window
    mainForm.SetAboutBox(&aboutBox);
    mainForm.show();
    return QApplication::exec();
}
