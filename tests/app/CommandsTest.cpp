// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileHelpers.h"
#include "WindowFixture.h"

#include "app/Blackboard.h"
#include "app/Printing.h"
#include "diagram/DocumentDiagram.h"
#include "report/Report.h"
#include "simulation/Sweep.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef __linux__
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace velmarin;
using namespace velmarin::testing;

namespace {

using CommandsTest = WindowFixture;

const QString FillAll = QStringLiteral("Bitte alle Felder ausfüllen!");
const QString SameTemperatures =
    QStringLiteral("Die Siedetemperaturen von Reinsubstanz und Azeotrop dürfen nicht gleich sein.");

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

//! The report of the minimum azeotrope typed in German, as checked in (its rows agree with the
//! sweep's 60-digit reference rows).
QString MinimumReport()
{
    return QString::fromUtf8(
        ReadAll(QStringLiteral(VELMARIN_REPORT_DATA "/minimum-azeotrope.de.report.txt")));
}

} // namespace

// What "Starten" refuses: the message, and the field that has the focus afterwards.
TEST_F(CommandsTest, StartRefusesEmptyFieldsAndEqualTemperatures)
{
    const struct
    {
        const char* name;
        QStringList typed;
        QString message;
        int focused; // tab order
    } cases[] = {
        // In a fresh mask: T2, Hv2 and P0 empty; the first in tab order gets the focus.
        {"several empty fields", {"78,3", "", "38,6", "", "0,89", "0,11", "78,2", ""}, FillAll, 1},
        {"a boiling point of 0 counts as empty",
         Typed({0, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000}, u','), FillAll, 0},
        {"azeotrope at T1, compared as numbers",
         {"78,3", "100", "38,6", "40,7", "0,89", "0,11", "78,30", "1000"},
         SameTemperatures,
         0},
        {"azeotrope at T2",
         {"78,3", "100", "38,6", "40,7", "0,89", "0,11", "100,0", "1000"},
         SameTemperatures,
         0},
    };
    for (const auto& c : cases) {
        FillIn(c.typed);
        SeenBox seen;
        AnswerNextModal(seen, Click("OK"));
        Press(QKeySequence("Ctrl+B"));
        EXPECT_EQ(seen.title, "Information") << c.name;
        EXPECT_EQ(seen.text, c.message) << c.name;
        EXPECT_EQ(seen.buttons, QStringList{"OK"}) << c.name;
        Reactivate();
        EXPECT_EQ(Focused(), Fields[std::size_t(c.focused)]) << c.name;
        EXPECT_TRUE(MenuStart->isEnabled()) << c.name;
        EXPECT_FALSE(Blackboard->isVisible()) << c.name;
    }
}

// On an English desktop, whose language the batch tool would speak, the window stays German:
// its messages shared with the tool too.
class EnglishDesktopCommandsTest : public WindowFixture
{
protected:
    EnglishDesktopCommandsTest() : WindowFixture(QStringLiteral("en_US")) {}
    void SetUp() override
    {
        SetMessageLanguage(TLanguage::English);
        WindowFixture::SetUp();
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        SetMessageLanguage(TLanguage::German);
    }
};

TEST_F(EnglishDesktopCommandsTest, TheWindowsMessagesStayGerman)
{
    FillIn({"78.3", "", "38.6", "", "0.89", "0.11", "78.2", ""});
    SeenBox seen;
    AnswerNextModal(seen, Click("OK"));
    Press(QKeySequence("Ctrl+B"));
    EXPECT_EQ(seen.text, FillAll);
}

TEST_F(CommandsTest, CtrlBWithAHalfTypedFractionCompletesAndRuns)
{
    FillIn({"78,3", "100", "38,6", "40,7"});
    // in EditX1az now; type and press Ctrl+B without leaving the field
    QTest::keyClicks(Focused(), "0,89");
    EditTaz->SetValue(78.2);
    EditP0->SetValue(1000);
    Press(QKeySequence("Ctrl+B"));
    EXPECT_EQ(EditX2az->text(), "0,11");
    EXPECT_TRUE(Blackboard->isVisible());
    ASSERT_EQ(form->Report().size(), ReportLineCount);
    EXPECT_EQ(form->Report().at(21 + 50), "0,50\t0,389980\t79,440704");
    // result state
    EXPECT_TRUE(MenuNew->isEnabled());
    EXPECT_FALSE(MenuStart->isEnabled());
    EXPECT_TRUE(MenuClipboard->isEnabled());
    EXPECT_TRUE(MenuSave->isEnabled());
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(CommandsTest, StartIsDeadAfterARunAndNewKeepsTheInputs)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    ASSERT_TRUE(Blackboard->isVisible());
    const QStringList first = form->Report();
    const QImage diagram = Blackboard->Bitmap().Image().copy();

    QSignalSpy started(MenuStart, &QAction::triggered);
    Press(QKeySequence("Ctrl+B"));
    EXPECT_EQ(started.count(), 0) << "Ctrl+B ran a second time";

    Press(QKeySequence("Ctrl+N"));
    EXPECT_FALSE(Blackboard->isVisible());
    EXPECT_EQ(Focused(), EditT1);
    EXPECT_TRUE(MenuStart->isEnabled());
    EXPECT_FALSE(MenuNew->isEnabled());
    EXPECT_FALSE(MenuClipboard->isEnabled());
    EXPECT_FALSE(MenuSave->isEnabled());
    EXPECT_EQ(EditX1az->text(), "0,89");

    Press(QKeySequence("Ctrl+B"));
    EXPECT_EQ(form->Report(), first);
    EXPECT_EQ(Blackboard->Bitmap().Image(), diagram);
}

TEST_F(CommandsTest, AnErrorStillEnablesTheResultCommands)
{
    FillIn({"78,3", "100", "99999", "40,7", "0,89", "0,11", "78,2", "1000"});
    // The box stands in the middle of the window, wherever the window is.
    form->move(form->pos() + QPoint(37, 23));
    SeenBox seen;
    QPoint boxCentre;
    AnswerNextModal(seen, [&](QWidget* box) {
        boxCentre = box->frameGeometry().center();
        Click("OK")(box);
    });
    MenuStart->trigger();
    EXPECT_LE((boxCentre - form->frameGeometry().center()).manhattanLength(), 4)
        << boxCentre.x() << "," << boxCentre.y() << " window "
        << form->frameGeometry().center().x() << "," << form->frameGeometry().center().y();
    EXPECT_EQ(seen.title, "Velmarin");
    EXPECT_EQ(seen.text, "Floating point overflow.");
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_TRUE(MenuClipboard->isEnabled());
    EXPECT_TRUE(MenuNew->isEnabled());
    EXPECT_TRUE(MenuSave->isEnabled());
    EXPECT_FALSE(MenuStart->isEnabled()) << "stays off until Neu";
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(Blackboard->isVisible()) << "the run failed before showing it";
    EXPECT_EQ(form->Report().size(), ReportLineCount);
}

TEST_F(CommandsTest, WarningBoxAfterAFailedPoint)
{
    const struct
    {
        const char* name;
        std::function<void(QWidget*)> answer;
        bool goesOn;
    } cases[] = {
        {"&Ignore", Click("&Ignore"), true},
        {"&Abort", Click("&Abort"), false},
        {"closed from the title bar", CloseFromTitleBar(), false},
        {"Escape does nothing, then the close box",
         [](QWidget* box) {
             QTest::keyClick(box, Qt::Key_Escape);
             EXPECT_TRUE(box->isVisible()) << "Escape stopped the sweep";
             box->close();
         },
         false},
    };
    for (const auto& c : cases) {
        FillIn(FailingGerman);
        SeenBox seen;
        bool returnPressedNothing = false;
        // The first box is looked at and answered as the case says, later ones go on.
        ModalAnswerer rest([&](QWidget* box) {
            if (!seen.shown) {
                seen = Inspect(box);
                QTest::keyClick(box, Qt::Key_Return);
                returnPressedNothing = box->isVisible();
                c.answer(box);
            } else {
                Click("&Ignore")(box);
            }
        });
        MenuStart->trigger();
        EXPECT_EQ(seen.title, "Warning") << c.name;
        EXPECT_EQ(seen.text, "T ( x = 0,03 ) konnte nicht berechnet werden.") << c.name;
        EXPECT_EQ(seen.buttons, QStringList({"&Abort", "&Ignore"})) << c.name;
        EXPECT_TRUE(seen.defaultButton.isEmpty()) << c.name;
        EXPECT_TRUE(returnPressedNothing) << c.name;
        if (c.goesOn) {
            EXPECT_EQ(form->Report().at(21 + 10), "0,10\t0,956181\t38,882394") << c.name;
        }
        EXPECT_EQ(form->Report().at(21 + 3), "0,03\t0,000000\t0,000000") << c.name;
        EXPECT_TRUE(MenuNew->isEnabled());
        Reactivate();
        MenuNew->trigger();
    }
}

// One mixture, "Neu", another that is aborted: the rows the second run did not reach read as
// failed points, never as the first mixture's values under the second one's inputs.
TEST_F(CommandsTest, AbortedRunReportsNoRowOfThePreviousMixture)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    ASSERT_EQ(form->Report().at(21 + 99), "0,99\t0,750452\t92,257840");
    MenuNew->trigger();
    FillIn(FailingGerman);
    SeenBox seen;
    AnswerNextModal(seen, Click("&Abort"));
    MenuStart->trigger();
    EXPECT_EQ(form->Report().at(21 + 4), "0,04\t0,000000\t0,000000");
    EXPECT_EQ(form->Report().at(21 + 99), "0,99\t0,000000\t0,000000");
    EXPECT_EQ(form->Report().at(21 + 100), "1,00\t1,000000\t100,000000");
    EXPECT_TRUE(Blackboard->isVisible());
}

TEST_F(CommandsTest, CopyOnlyAfterARunAndWhateverHasTheFocus)
{
    QGuiApplication::clipboard()->setText("before");
    FillIn(MinimumGerman);
    EditT2->setFocus();
    EditT2->selectAll();
    Press(QKeySequence("Ctrl+C"));
    EXPECT_EQ(ClipboardText(), "before") << "neither the report nor the field's selection";
    Press(QKeySequence("Ctrl+S")); // disabled: nothing opens
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    Press(QKeySequence("Ctrl+B"));
    EditT2->setFocus();
    Press(QKeySequence("Ctrl+C"));
    EXPECT_EQ(ClipboardText(), MinimumReport());
    EXPECT_TRUE(ClipboardText().endsWith("100,000000\r\n"));
    EXPECT_EQ(ClipboardText().count("\r\n"), ReportLineCount);
}

namespace {
//! Chooses `path` in the save dialog (and answers an overwrite prompt with `overwrite`).
void ChooseInSaveDialog(const QString& path, const char* overwrite = nullptr)
{
    static SeenBox dialog;
    AnswerNextModal(dialog, [path, overwrite](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(fileDialog, nullptr);
        EXPECT_EQ(fileDialog->nameFilters(), QStringList{"Textdatei (*.txt)"});
        EXPECT_EQ(fileDialog->defaultSuffix(), "txt");
        if (overwrite) {
            static SeenBox prompt;
            AnswerNextModal(prompt, Click(QString::fromLatin1(overwrite)));
        }
        auto* name = fileDialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QMetaObject::invokeMethod(fileDialog, "accept"); // runs the overwrite prompt, if any
        if (fileDialog->isVisible())                     // the prompt was declined: give up
            QMetaObject::invokeMethod(fileDialog, "reject");
    });
}

} // namespace

TEST_F(CommandsTest, SaveWritesTheClipboardsCharacters)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    QTemporaryDir dir;
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    ChooseInSaveDialog(dir.filePath("Ergebnis"));
    MenuSave->trigger();
    const QString path = dir.filePath("Ergebnis.txt");
    const QByteArray saved = ReadAll(path);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Ergebnis.txt"});
    EXPECT_EQ(saved, ReportBytes(form->Report()));
    MenuClipboard->trigger();
    EXPECT_EQ(QString::fromLatin1(saved).replace(QChar(0x97), QChar(0x2014)), ClipboardText())
        << "the same characters, in Windows-1252";

    // Over an existing file: "No" keeps it, "Yes" replaces it.
    QFile::remove(path);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ChooseInSaveDialog(path, "&No");
    MenuSave->trigger();
    EXPECT_EQ(ReadAll(path), "old");
    ChooseInSaveDialog(path, "&Yes");
    MenuSave->trigger();
    EXPECT_EQ(ReadAll(path), ReportBytes(form->Report()));
}

TEST_F(CommandsTest, AFailingSaveShowsTheGeneralErrorBox)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    QTemporaryDir dir;
    const QString path = dir.filePath("Velmarin.txt");
    ASSERT_TRUE(QDir().mkdir(path)); // a folder of that name
    // The dialog itself refuses a folder; make the write fail after it instead.
    ASSERT_TRUE(QDir().rmdir(path));
    ChooseInSaveDialog(path);
    SeenBox error;
    QObject::connect(SaveDialog, &QFileDialog::fileSelected, [path] { QDir().mkdir(path); });
    AnswerNextModal(error, Click("OK"));
    MenuSave->trigger();
    EXPECT_EQ(error.title, "Velmarin");
    EXPECT_EQ(error.text,
              "Die Datei „" + path + "“ kann nicht angelegt werden: Ist ein Verzeichnis.");
    EXPECT_TRUE(QFileInfo(path).isDir());
}

#ifdef __linux__
// A FIFO that no program reads would block the open for ever: the window says so at once and
// stays responsive.
TEST_F(CommandsTest, SavingOntoAFifoWithoutReaderDoesNotFreeze)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    QTemporaryDir dir;
    const QString fifo = dir.filePath("f.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ChooseInSaveDialog(fifo, "&Yes");
    SeenBox error;
    QObject::connect(SaveDialog, &QFileDialog::fileSelected,
                     [&] { AnswerNextModal(error, Click("OK")); });
    QElapsedTimer clock;
    clock.start();
    MenuSave->trigger();
    QObject::disconnect(SaveDialog, &QFileDialog::fileSelected, nullptr, nullptr);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(error.text, "Die Datei „" + fifo +
                              "“ kann nicht geschrieben werden: Kein Programm liest aus dieser "
                              "Pipe.");
    EXPECT_TRUE(MenuSave->isEnabled());
}
#endif

// A whole session as a user has it; the sanitizer build runs it with leak detection on, so a
// leak of the program's own shows here.
TEST_F(CommandsTest, WholeSession)
{
    FillIn(MinimumGerman);
    Press(QKeySequence("Ctrl+B"));
    EXPECT_EQ(QApplication::activeWindow(), form.get());
    EXPECT_EQ(QApplication::focusWidget(), Blackboard) << "the diagram has the keyboard";
    Press(QKeySequence("Ctrl+C"));
    EXPECT_EQ(ClipboardText(), MinimumReport());

    QTemporaryDir dir;
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    ChooseInSaveDialog(dir.filePath("Sitzung"));
    Press(QKeySequence("Ctrl+S"));
    EXPECT_EQ(ReadAll(dir.filePath("Sitzung.txt")), ReportBytes(form->Report()));
    Reactivate();
    Press(QKeySequence("Ctrl+N"));

    for (const char* answer : {"&Ignore", "&Abort"}) {
        FillIn(FailingGerman);
        {
            ModalAnswerer answerer(Click(QString::fromLatin1(answer)));
            Press(QKeySequence("Ctrl+B"));
            EXPECT_GE(answerer.answered, 1) << answer;
        }
        Reactivate();
        EXPECT_TRUE(Blackboard->isVisible());
        Press(QKeySequence("Ctrl+N"));
    }

    SeenBox info;
    AnswerNextModal(info, Click("OK"));
    MenuInfo->trigger();
    EXPECT_EQ(info.title, "Info");
    Reactivate();

    // The inputs typed are not lost unasked.
    SeenBox asked;
    AnswerNextModal(asked, Click("&Verwerfen"));
    MenuExit->trigger();
    EXPECT_EQ(asked.text, "Sitzung speichern?");
    EXPECT_FALSE(form->isVisible());
}

// "Kurvendaten exportieren …" stands below the report's two commands, is enabled with them,
// and writes the CSV or, for a name ending in .dat, the DAT file; the report stays as it was.
TEST_F(CommandsTest, ExportingTheCurveData)
{
    auto* exportData = form->findChild<QAction*>("MenuExport");
    auto* exportDialog = form->findChild<QFileDialog*>("ExportDialog");
    ASSERT_NE(exportData, nullptr);
    ASSERT_NE(exportDialog, nullptr);
    EXPECT_EQ(exportData->text(), "Kurvendaten exportieren …");
    EXPECT_TRUE(exportData->shortcut().isEmpty()) << "no shortcut of the original menu changes";
    EXPECT_FALSE(exportData->isEnabled());
    FillIn(MinimumGerman);
    MenuStart->trigger();
    EXPECT_TRUE(exportData->isEnabled());
    const QStringList report = form->Report();

    exportDialog->setOption(QFileDialog::DontUseNativeDialog);
    QTemporaryDir dir;
    for (const char* name : {"kurven", "kurven.dat"}) {
        SeenBox dialog;
        AnswerNextModal(dialog, ChooseFileNamed(dir.filePath(name)));
        exportData->trigger();
        EXPECT_TRUE(dialog.shown) << name;
        Reactivate();
    }
    const QByteArray csv = ReadAll(dir.filePath("kurven.csv"));
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"
                               "x(2) flüssig;y(2) Dampf;T [°C]\r\n0,00;0,000000;78,300000\r\n"))
        << "a name without ending takes the CSV's";
    const QByteArray dat = ReadAll(dir.filePath("kurven.dat"));
    EXPECT_TRUE(dat.startsWith("# Velmarin")) << dat.left(40).toStdString();
    EXPECT_TRUE(dat.contains("\n0.50\t0.389980\t79.440704\n"));
    EXPECT_EQ(form->Report(), report);

    Press(QKeySequence("Ctrl+N"));
    EXPECT_FALSE(exportData->isEnabled());
}

// The menu "Ergebnis" gains, below its two items and enabled with them: "Diagramm kopieren",
// "Diagramm speichern …", "Kurvendaten exportieren …", "Drucken …" (Ctrl+P), then the
// protocol's two.
TEST_F(CommandsTest, ThePictureLeavesTheWindow)
{
    QMenu* results = form->findChild<QMenu*>("MenuErgebnis");
    ASSERT_NE(results, nullptr);
    QStringList items, keys;
    for (QAction* a : results->actions()) {
        items << a->text();
        keys << a->shortcut().toString(QKeySequence::PortableText);
    }
    EXPECT_EQ(items,
              QStringList({"In Zwischenablage kopieren", "Speichern", "Diagramm kopieren",
                           "Diagramm speichern …", "Kurvendaten exportieren …", "Drucken …",
                           "Protokoll drucken …", "Protokoll als PDF …"}));
    EXPECT_EQ(keys, QStringList({"Ctrl+C", "Ctrl+S", "", "", "", "Ctrl+P", "", ""}));
    for (QAction* a : results->actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();

    FillIn(MinimumGerman);
    MenuStart->trigger();
    for (QAction* a : results->actions())
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    // The picture on the clipboard: twice the pixels at 192 dpi, as PNG too, and as SVG.
    QGuiApplication::clipboard()->clear();
    form->findChild<QAction*>("MenuCopyDiagram")->trigger();
    // Made beside the window, then put on the clipboard.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); }, 10000));
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), DocumentDiagramSize() * 2);
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    const QImage png = QImage::fromData(offered->data("image/png"), "PNG");
    EXPECT_EQ(png.size(), QSize(1188, 760)) << png.width() << "x" << png.height();
    EXPECT_EQ(png.dotsPerMeterX(), 7559) << "192 dpi";
    const QByteArray svg = offered->data("image/svg+xml");
    EXPECT_TRUE(svg.startsWith("<?xml") && svg.contains("<svg")) << svg.left(80).toStdString();

    // Saved in the type the file's ending names.
    auto* dialog = form->findChild<QFileDialog*>("DiagramDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    QTemporaryDir dir;
    const struct
    {
        const char* name;
        QByteArray start;
    } files[] = {{"bild.png", "\x89PNG"}, {"bild.svg", "<?xml"}, {"bild.pdf", "%PDF"}};
    for (const auto& f : files) {
        SeenBox seen;
        AnswerNextModal(seen, ChooseFileNamed(dir.filePath(f.name)));
        form->findChild<QAction*>("MenuSaveDiagram")->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath(f.name)); }, 10000));
        EXPECT_TRUE(ReadAll(dir.filePath(f.name)).startsWith(f.start)) << f.name;
        Reactivate();
    }
    EXPECT_EQ(QImage(dir.filePath("bild.png")).size(), DocumentDiagramSize() * 2);

    Press(QKeySequence("Ctrl+N"));
    for (QAction* a : results->actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

// A picture of 10 000 points saved and, at once, copied: each is made beside the window, and
// the copy does not cost the save its file.
TEST_F(CommandsTest, ACopyDoesNotCostASaveUnderWayItsFile)
{
    QTemporaryDir dir;
    OpenSessionWithBoilingPoints(dir.path(), 10000);
    form->findChild<QFileDialog*>("DiagramDialog")->setOption(QFileDialog::DontUseNativeDialog);
    const QString file = dir.filePath("bild.pdf");
    QGuiApplication::clipboard()->clear();
    SeenBox seen;
    AnswerNextModal(seen, ChooseFileNamed(file));
    form->findChild<QAction*>("MenuSaveDiagram")->trigger();
    Reactivate();
    form->findChild<QAction*>("MenuCopyDiagram")->trigger();
    EXPECT_TRUE(
        QTest::qWaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 30000));
    EXPECT_TRUE(ReadAll(file).startsWith("%PDF"));
}

// A save says where the file went; the closed dialog then watches no folder: files that come
// and go in the folder it showed send it nothing (a watching dialog, hidden, kept a screen
// reader busy with its changes and lost the student's keys).
TEST_F(CommandsTest, ASaveSaysWhereAndTheClosedDialogWatchesNothing)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    auto* dialog = form->findChild<QFileDialog*>("DiagramDialog");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    QTemporaryDir dir;
    SeenBox box;
    AnswerNextModal(box, ChooseFileNamed(dir.filePath("bild.png")));
    form->findChild<QAction*>("MenuSaveDiagram")->trigger();
    Reactivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("bild.png")); }, 30000));
    QTRY_COMPARE(form->findChild<QLabel*>("Announcer")->text(),
                 QStringLiteral("„bild.png“ in %1 gespeichert.")
                     .arg(QDir::toNativeSeparators(QDir(dir.path()).absolutePath())));

    int changes = 0;
    for (QFileSystemModel* model : dialog->findChildren<QFileSystemModel*>()) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, form.get(),
                         [&changes] { ++changes; });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, form.get(),
                         [&changes] { ++changes; });
        QObject::connect(model, &QAbstractItemModel::dataChanged, form.get(),
                         [&changes] { ++changes; });
    }
    for (int k = 0; k < 20; ++k)
        ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("neu-%1.csv").arg(k)), "x"));
    QFile::remove(dir.filePath("bild.png"));
    QTest::qWait(2500);
    EXPECT_EQ(changes, 0);
}

// The file dialogs say what they save, start in the folder of the last file chosen in any of
// them, and propose each view's picture under its own name; the report's dialog keeps the
// platform's title and its own folder.
TEST_F(CommandsTest, FileDialogsSayWhatTheySaveAndWhere)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    for (const char* name : {"DiagramDialog", "ExportDialog", "SaveDialog"})
        form->findChild<QFileDialog*>(name)->setOption(QFileDialog::DontUseNativeDialog);
    struct TSeen
    {
        QString title, folder, name;
    };
    // Looks at the dialog, then cancels it.
    auto look = [](TSeen& seen) {
        return [&seen](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            seen = {dialog->windowTitle(), dialog->directory().absolutePath(),
                    dialog->findChild<QLineEdit*>("fileNameEdit")->text()};
            dialog->reject();
        };
    };
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath();
    SeenBox box;
    AnswerNextModal(box, ChooseFileNamed(dir.filePath("bild.png")));
    form->findChild<QAction*>("MenuSaveDiagram")->trigger();
    EXPECT_EQ(box.title, QStringLiteral("Diagramm speichern"));
    Reactivate();

    TSeen seen;
    AnswerNextModal(box, look(seen));
    form->findChild<QAction*>("MenuExport")->trigger();
    EXPECT_EQ(seen.title, QStringLiteral("Kurvendaten exportieren"));
    EXPECT_EQ(seen.folder, folder) << "the folder of the picture just saved";
    EXPECT_EQ(seen.name, QStringLiteral("Velmarin"));
    Reactivate();

    QMenu* views = form->findChild<QMenu*>("MenuAnsicht");
    const struct
    {
        int view;
        const char* name;
    } proposals[] = {{1, "Gleichgewichtsdiagramm"}, {2, "Aktivitaetskoeffizienten"}, {0, "bild.png"}};
    for (const auto& p : proposals) {
        views->actions()[p.view]->trigger();
        AnswerNextModal(box, look(seen));
        form->findChild<QAction*>("MenuSaveDiagram")->trigger();
        EXPECT_EQ(seen.name, QString::fromUtf8(p.name));
        EXPECT_EQ(seen.folder, folder);
        Reactivate();
    }

    AnswerNextModal(box, look(seen));
    MenuSave->trigger();
    EXPECT_NE(seen.title, QStringLiteral("Diagramm speichern"));
    EXPECT_NE(seen.folder, folder) << "the report's dialog keeps its own folder";
    EXPECT_EQ(seen.name, QStringLiteral("Velmarin"));
}

namespace {
//! The points of the minimum azeotrope's run.
TPointTable MinimumPoints()
{
    TSimulationState state;
    SweepListener quiet;
    RunSweep(MinimumAzeotrope, state, quiet);
    return state.Points;
}

//! A printed PDF page as pdftoppm rasterises it at 50 dpi.
QImage RasterisedPage(const QString& pdf, const QTemporaryDir& dir)
{
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, dir.filePath("seite")});
    EXPECT_TRUE(pdftoppm.waitForFinished(30000)) << "pdftoppm (poppler-utils) is missing?";
    return QImage(dir.filePath("seite.png"));
}

bool CurveInk(QRgb c)
{
    return qBlue(c) - qRed(c) > 60 || qRed(c) - qBlue(c) > 60;
}
} // namespace

// Printed, the picture fills the text width between margins of 2 cm, at the top; the job is
// titled. Here onto a PDF printer, read back by pdftoppm and pdfinfo.
TEST_F(CommandsTest, PrintingPutsThePictureOnThePage)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("druck.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    const TPlot plot = BoilingPlot(MinimumAzeotrope, MinimumPoints());
    PreparePrinter(printer, plot);
    PrintPlot(printer, plot);
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {dir.filePath("druck.pdf")});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("(?m)^Title: +Velmarin – Siedediagramm$"))))
        << info.toStdString();
    const QImage page = RasterisedPage(dir.filePath("druck.pdf"), dir);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) could not read the print";
    // Blue and red curve ink across most of the page's width, in its upper part.
    int left = page.width(), right = 0, lowest = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (CurveInk(page.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                lowest = std::max(lowest, y);
            }
        }
    EXPECT_GT(right - left, page.width() * 0.6);
    EXPECT_LT(lowest, page.height() / 2);
    // At 50 dpi the margin of 20 mm is 39,4 px: the white picture's frame lies within it, the
    // curves just inside the frame, as far from both edges.
    EXPECT_GE(left, 40);
    EXPECT_LE(left, 40 + 70);
    EXPECT_LE(std::abs((page.width() - 1 - right) - left), 80) << left << " " << right;
    const QImage paper = page.copy(0, 0, page.width(), 39);
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            ASSERT_EQ(paper.pixel(x, y), qRgb(255, 255, 255)) << "ink in the top margin at " << x;
}

// The print preview from the keyboard alone: "Drucken …" has the focus and is the default, so
// Return asks for the printer; Strg+P does too; Tab visits every control; the sizes are in
// German numbers.
TEST_F(CommandsTest, ThePrintPreviewAnswersTheKeyboard)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    int asked = 0;
    auto printDialogCancelled = [&](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Drucken"));
        ++asked;
        static_cast<QDialog*>(modal)->reject();
    };
    SeenBox preview;
    AnswerNextModal(preview, [&](QWidget* dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto* print = dialog->findChild<QPushButton*>("PreviewPrint");
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(print->text(), QStringLiteral("&Drucken …"));
        EXPECT_TRUE(print->isDefault());
        EXPECT_TRUE(QTest::qWaitFor([print] { return print->hasFocus(); }, 2000))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        auto* zoom = dialog->findChild<QComboBox*>("PreviewZoom");
        ASSERT_NE(zoom, nullptr);
        QStringList sizes;
        for (int i = 0; i < zoom->count(); ++i)
            sizes << zoom->itemText(i);
        EXPECT_EQ(sizes, (QStringList{"Ganze Seite", "Seitenbreite", "12,5 %", "25 %", "50 %",
                                      "75 %", "100 %", "125 %", "150 %", "200 %", "400 %"}));
        // The size is heard with the box and when it changes.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(zoom);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Ganze Seite"));
        EXPECT_EQ(box->text(QAccessible::Description), QStringLiteral("Ganze Seite"));
        zoom->setFocus();
        QTest::keyClick(zoom, Qt::Key_Down);
        EXPECT_EQ(box->text(QAccessible::Description), QStringLiteral("Seitenbreite"));
        EXPECT_EQ(dialog->findChild<QLabel*>("Announcer")->text(), QStringLiteral("Seitenbreite"));

        SeenBox asking;
        AnswerNextModal(asking, printDialogCancelled);
        QTest::keyClick(print, Qt::Key_Return);
        // The offscreen platform has no window manager to give the preview the keys back.
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        AnswerNextModal(asking, printDialogCancelled);
        QTest::keyClick(print, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(asked, 2);

        // Tab goes round every control.
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        print->setFocus();
        QStringList visited;
        for (int k = 0; k < 6 && visited.size() < 10; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        EXPECT_TRUE(visited.contains("PreviewZoom")) << visited.join(' ').toStdString();
        EXPECT_TRUE(visited.contains("PreviewLandscape")) << visited.join(' ').toStdString();
        EXPECT_TRUE(visited.contains("PreviewPrint")) << visited.join(' ').toStdString();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    form->findChild<QAction*>("MenuPrint")->trigger();
    EXPECT_EQ(preview.title, QStringLiteral("Druckvorschau"));
    EXPECT_EQ(asked, 2);
}

// A print through a real CUPS queue (cups-pdf), as tests/app/cups_print.sh sets one up: the PDF
// that CUPS writes holds the picture, with measured points and fitted lines. Skipped where no
// such queue is named.
TEST(Printing, ThroughACupsQueue)
{
    const QString queue = qEnvironmentVariable("VELMARIN_TEST_PRINTER");
    const QString folder = qEnvironmentVariable("VELMARIN_TEST_PRINT_FOLDER");
    if (queue.isEmpty() || folder.isEmpty())
        GTEST_SKIP() << "no CUPS queue: tests/app/cups_print.sh sets one up";
    const QString job = QStringLiteral("velmarin-%1").arg(QCoreApplication::applicationPid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    ASSERT_TRUE(printer.isValid()) << queue.toStdString();
    printer.setDocName(job);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TDiagramExtras extras;
    extras.Markers = {{0.3, 80, false}, {0.25, 80, true}, {0.6, 81, false}};
    extras.FittedCurves = Swept({78.3, 100, 38.6, 40.7, 0.85, 0.15, 78.0, 1000}).Points;
    PrintDiagram(printer, MinimumAzeotrope, MinimumPoints(), extras);

    const QString printed = WaitForPrintedPdf(folder, {job + "*.pdf"}, 30000);
    ASSERT_FALSE(printed.isEmpty()) << "no PDF from the queue in " << folder.toStdString();
    QTemporaryDir dir;
    const QImage page = RasterisedPage(printed, dir);
    QFile::remove(printed);
    ASSERT_FALSE(page.isNull());
    int coloured = 0, purple = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            coloured += CurveInk(c);
            purple += qRed(c) < 180 && qBlue(c) > qGreen(c) + 40 && qRed(c) > qGreen(c) + 20;
        }
    EXPECT_GT(coloured, 200) << "both curves on the printed page";
    EXPECT_GT(purple, 3 * 20) << "the measured points' markers on the printed page";
}
