// Velmarin: the program's start-up and shutdown.

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "app/MessageBoxes.h"
#include "app/QtTranslations.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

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

//! Tahoma 8 pt (an 11 pixel em), from Wine's Tahoma-compatible font where Tahoma itself is
//! not installed; otherwise the system font at that size.
QFont WindowFont()
{
    QFont font = QApplication::font();
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        for (const char* path :
             {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/fonts/truetype/wine/tahoma.ttf"}) {
            if (QFile::exists(QLatin1String(path)) &&
                QFontDatabase::addApplicationFont(QLatin1String(path)) >= 0)
                break;
        }
    }
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

} // namespace

int main(int argc, char** argv)
{
    VelmarinApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmarin"));
    QApplication::setFont(WindowFont());
    velmarin::InstallQtTranslations(app);

    velmarin::TMainForm mainForm;
    velmarin::TAboutBox aboutBox; // destroyed first, before the main window
    mainForm.SetAboutBox(&aboutBox);
    mainForm.show();
    return QApplication::exec();
}
