// SPDX-License-Identifier: GPL-3.0-or-later
// The window's lab protocol: the head asked for and kept with the session, the protocol made
// beside the window, and a protocol given up.

#include "FileHelpers.h"
#include "WindowFixture.h"

#include "report/SessionFile.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

class ProtocolCommandsTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        WindowFixture::SetUp();
        form->findChild<QFileDialog*>("ProtocolDialog")
            ->setOption(QFileDialog::DontUseNativeDialog);
        pdf = form->findChild<QAction*>("MenuProtocolPdf");
        print = form->findChild<QAction*>("MenuProtocolPrint");
        ASSERT_TRUE(pdf && print);
    }
    QTemporaryDir settings;
    QTemporaryDir dir;
    QAction* pdf = nullptr;
    QAction* print = nullptr;

    //! The head dialog's fields as shown.
    struct TShownHead
    {
        QString title, names, date, component1, component2;
    };
    //! Answers the head dialog (`names` over the names' field, then Enter) and the file
    //! dialog (`file`); what the head dialog showed comes back in `shown`.
    std::function<void(QWidget*)> Answers(TShownHead& shown, const QString& names,
                                          const QString& file)
    {
        return [&shown, names, file](QWidget* modal) {
            if (modal->objectName() != QLatin1String("ProtocolHeadDialog")) {
                ChooseFileNamed(file)(modal);
                return;
            }
            auto text = [modal](const char* name) {
                return modal->findChild<QLineEdit*>(QLatin1String(name))->text();
            };
            shown = {text("EditProtocolTitle"), text("EditProtocolNames"), text("EditProtocolDate"),
                     text("EditProtocolComponent1"), text("EditProtocolComponent2")};
            auto* edit = modal->findChild<QLineEdit*>("EditProtocolNames");
            edit->selectAll();
            edit->insert(names); // as typed: QTest types ASCII alone
            QTest::keyClick(edit, Qt::Key_Return);
        };
    }
    //! "Protokoll als PDF …" into `file` under the names "Gruppe 3": the wait's window it opens.
    QProgressDialog* StartPdf(const QString& file)
    {
        TShownHead shown;
        {
            ModalAnswerer answers(Answers(shown, QStringLiteral("Gruppe 3"), file));
            pdf->trigger();
        }
        return form->findChild<QProgressDialog*>("ProtocolProgress");
    }
    static QString PdfText(const QString& path)
    {
        QProcess text;
        text.start("pdftotext", {"-layout", path, "-"});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

} // namespace

// "Protokoll als PDF …" is enabled with the result commands; it asks for the protocol's head
// (today's date filled in), then for the file, and writes the protocol beside the window: the
// command returns before the file is there. The head typed is kept with the session.
TEST_F(ProtocolCommandsTest, TheProtocolLeavesTheWindowWithTheHeadTyped)
{
    EXPECT_EQ(pdf->text(), QStringLiteral("Protokoll als PDF …"));
    EXPECT_EQ(print->text(), QStringLiteral("Protokoll drucken …"));
    EXPECT_FALSE(pdf->isEnabled());
    EXPECT_FALSE(print->isEnabled());
    FillIn(MinimumGerman);
    MenuStart->trigger();
    EXPECT_TRUE(pdf->isEnabled());
    EXPECT_TRUE(print->isEnabled());

    TShownHead shown;
    const QString file = dir.filePath("protokoll.pdf");
    {
        ModalAnswerer answers(Answers(shown, QStringLiteral("Anna Müller, Gruppe 3"), file));
        pdf->trigger();
        EXPECT_EQ(answers.answered, 2);
    }
    EXPECT_EQ(shown.title, QStringLiteral("Siedediagramm eines azeotropen Gemisches"));
    EXPECT_EQ(shown.names, QString());
    EXPECT_EQ(shown.date, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_FALSE(QFile::exists(file)) << "made beside the window, not before the command returns";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 30000));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait's cursor is gone";
    EXPECT_EQ(form->findChild<QProgressDialog*>("ProtocolProgress"), nullptr);
    const QString read = PdfText(file);
    for (const char* part :
         {"Siedediagramm eines azeotropen Gemisches", "Namen: Anna Müller, Gruppe 3", "78,3 °C",
          "1000 mbar", "Aus dem Azeotrop: A12 = 1,258038, A21 = 0,380404"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(part))) << part << "\n" << read.toStdString();

    // The head is the session's now: saved with it, and shown the next time.
    EXPECT_EQ(form->CurrentSession().head.names, QStringLiteral("Anna Müller, Gruppe 3"));
    EXPECT_EQ(form->CurrentSession().head.date, shown.date);
    {
        ModalAnswerer answers(Answers(shown, QStringLiteral("Gruppe 4"), dir.filePath("zwei.pdf")));
        pdf->trigger();
    }
    EXPECT_EQ(shown.names, QStringLiteral("Anna Müller, Gruppe 3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("zwei.pdf")); }, 30000));
}

// A session's head fills the dialog; "Abbrechen" there asks for no file and changes nothing.
TEST_F(ProtocolCommandsTest, TheSessionsHeadIsShownAndAbbrechenLeavesIt)
{
    TSessionFile session;
    session.inputs = {78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    session.head = {QStringLiteral("Versuch 7"),  QStringLiteral("Gruppe 3"),
                    QStringLiteral("01.12.2026"), QStringLiteral("Ethanol"),
                    QStringLiteral("Wasser"),     QString()};
    const QString path = dir.filePath("versuch.velmarin");
    ASSERT_TRUE(WriteAll(path, SessionBytes(session)));
    ASSERT_TRUE(form->OpenSession(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pdf->isEnabled(); }, 30000));

    QStringList seen;
    {
        ModalAnswerer answers([&](QWidget* modal) {
            seen << modal->objectName();
            for (const char* name : {"EditProtocolTitle", "EditProtocolNames", "EditProtocolDate",
                                     "EditProtocolComponent1", "EditProtocolComponent2"})
                if (auto* edit = modal->findChild<QLineEdit*>(QLatin1String(name)))
                    seen << edit->text();
            auto* names = modal->findChild<QLineEdit*>("EditProtocolNames");
            names->setText(QStringLiteral("jemand anders"));
            QTest::keyClick(names, Qt::Key_Escape);
        });
        pdf->trigger();
    }
    EXPECT_EQ(seen, (QStringList{"ProtocolHeadDialog", "Versuch 7", "Gruppe 3", "01.12.2026",
                                 "Ethanol", "Wasser"}))
        << "the head dialog alone, as the session has it";
    EXPECT_EQ(form->CurrentSession(), session);
}

// A protocol given up ("Abbrechen" of the wait's window) writes nothing, and the wait's cursor
// goes.
TEST_F(ProtocolCommandsTest, AProtocolGivenUpWritesNothing)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    const QString file = dir.filePath("abgebrochen.pdf");
    QProgressDialog* progress = StartPdf(file);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->labelText(), QStringLiteral("Das Protokoll wird erstellt …"));
    // Its button, as it shows after half a second.
    QPushButton* giveUp = progress->findChild<QPushButton*>();
    ASSERT_NE(giveUp, nullptr);
    EXPECT_EQ(giveUp->text(), QStringLiteral("Abbrechen"));
    giveUp->click();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::qWait(2000);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(form->findChild<QProgressDialog*>("ProtocolProgress"), nullptr);
}

// A long protocol given up stops at once in its pictures (10 000 markers each at a printer's
// resolution), and the program ends without waiting for the rest: made whole, it takes over ten
// seconds.
TEST_F(ProtocolCommandsTest, ALongProtocolGivenUpStopsAtOnce)
{
    OpenSessionWithBoilingPoints(dir.path(), 10000);
    ASSERT_TRUE(pdf->isEnabled());

    const QString file = dir.filePath("lang.pdf");
    QProgressDialog* progress = StartPdf(file);
    ASSERT_NE(progress, nullptr);
    // Into the pictures, long before the document's layout: a picture takes over a second.
    QTest::qWait(1600);
    EXPECT_TRUE(progress->isVisible()) << "the wait's window shows after half a second";
    progress->findChild<QPushButton*>()->click();
    // The window goes as "Beenden" ends it, waiting for what still runs beside it.
    QElapsedTimer ending;
    ending.start();
    form.reset();
    EXPECT_LT(ending.elapsed(), 700);
    EXPECT_FALSE(QFile::exists(file));
}

// A protocol that cannot be saved (a FIFO nobody reads) says so in the error box, and the wait's
// window stays gone behind it, however long the box stands.
TEST_F(ProtocolCommandsTest, AFailedSaveLeavesTheWaitsWindowGone)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    const QString fifo = dir.filePath("niemand-liest.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TShownHead shown;
    SeenBox replace;
    {
        const auto answer = Answers(shown, QStringLiteral("Gruppe 3"), fifo);
        ModalAnswerer answers([&](QWidget* modal) {
            // The file dialog asks before it names an existing file: yes.
            if (qobject_cast<QFileDialog*>(modal))
                AnswerNextModal(replace, [](QWidget* box) {
                    if (auto* question = qobject_cast<QMessageBox*>(box))
                        question->button(QMessageBox::Yes)->click();
                });
            answer(modal);
        });
        pdf->trigger();
    }
    EXPECT_TRUE(replace.shown);
    SeenBox box;
    bool progressShown = false;
    {
        ModalAnswerer answers([&](QWidget* modal) {
            if (qobject_cast<QMessageBox*>(modal)) {
                box = Inspect(modal);
                // Past the half second after which the wait's window would show.
                QTest::qWait(900);
                for (QWidget* w : QApplication::topLevelWidgets())
                    progressShown |= qobject_cast<QProgressDialog*>(w) && w->isVisible();
            }
            Click(QStringLiteral("OK"))(modal);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return box.shown; }, 30000));
    }
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Die Datei „"))) << box.text.toStdString();
    EXPECT_FALSE(progressShown) << "the wait's window came back behind the error box";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// "Protokoll drucken …" through a real CUPS queue (cups-pdf), as tests/app/cups_print.sh sets
// one up as the default printer: the head, the print dialog accepted as it comes, and the
// PDF that CUPS writes holds the protocol's pages. Skipped where no such queue is named.
TEST_F(ProtocolCommandsTest, PrintedThroughACupsQueue)
{
    const QString folder = qEnvironmentVariable("VELMARIN_TEST_PRINT_FOLDER");
    if (qEnvironmentVariableIsEmpty("VELMARIN_TEST_PRINTER") || folder.isEmpty())
        GTEST_SKIP() << "no CUPS queue: tests/app/cups_print.sh sets one up";
    const QStringList nameFilter{QStringLiteral("*Protokoll*.pdf")};
    for (const QString& old : QDir(folder).entryList(nameFilter, QDir::Files))
        QFile::remove(QDir(folder).filePath(old));
    FillIn(MinimumGerman);
    MenuStart->trigger();
    QStringList seen;
    {
        ModalAnswerer answers([&](QWidget* modal) {
            seen << modal->objectName();
            if (modal->objectName() == QLatin1String("ProtocolHeadDialog")) {
                modal->findChild<QLineEdit*>("EditProtocolNames")
                    ->setText(QStringLiteral("Gruppe 3"));
                QMetaObject::invokeMethod(modal, "accept");
            } else {
                QMetaObject::invokeMethod(modal, "accept"); // the print dialog, its printer
            }
        });
        print->trigger();
    }
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], QStringLiteral("ProtocolHeadDialog"));
    const QString printed = WaitForPrintedPdf(folder, nameFilter, 60000);
    ASSERT_FALSE(printed.isEmpty()) << "no PDF from the queue in " << folder.toStdString();
    // What CUPS writes (through Ghostscript) keeps no text to extract: the pages are looked at.
    QProcess info;
    info.start("pdfinfo", {printed});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pages.contains(QRegularExpression(QStringLiteral("(?m)^Pages: +3$"))))
        << pages.toStdString();
    QProcess raster;
    raster.start("pdftoppm", {"-r", "40", "-png", printed, dir.filePath("seite")});
    ASSERT_TRUE(raster.waitForFinished(30000));
    QFile::remove(printed);
    // The first page: the head, the inputs and the coefficients in black; the second and third:
    // the diagrams in their colours.
    auto count = [](const QImage& page, auto&& which) {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += which(page.pixel(x, y));
        return n;
    };
    const auto dark = [](QRgb c) { return qGray(c) < 100; };
    const auto coloured = [](QRgb c) { return std::abs(qBlue(c) - qRed(c)) > 60; };
    const QImage first(dir.filePath("seite-1.png")), second(dir.filePath("seite-2.png")),
        third(dir.filePath("seite-3.png"));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    ASSERT_FALSE(third.isNull());
    EXPECT_GT(count(first, dark), 1000) << "text on the first page";
    EXPECT_EQ(count(first, coloured), 0) << "no diagram on the first page";
    EXPECT_GT(count(second, coloured), 200) << "the boiling diagram's curves on the second page";
    EXPECT_GT(count(third, coloured), 200) << "the equilibrium diagram's on the third";
}
