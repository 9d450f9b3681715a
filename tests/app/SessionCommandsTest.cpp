// SPDX-License-Identifier: GPL-3.0-or-later
// The student's work as one file: "Öffnen …", "Sitzung speichern (unter …)", the last sessions,
// and the one question before unsaved work goes.

#include "FileHelpers.h"
#include "WindowFixture.h"

#include "app/Blackboard.h"
#include "report/SessionFile.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

class SessionCommandsTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        // "Zuletzt geöffnet" of this test alone: tests running beside it keep theirs elsewhere.
        ASSERT_TRUE(settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        WindowFixture::SetUp();
        for (const char* name : {"SessionOpenDialog", "SessionSaveDialog"})
            form->findChild<QFileDialog*>(name)->setOption(QFileDialog::DontUseNativeDialog);
    }
    QTemporaryDir settings;
    QAction* Action(const char* name) const { return form->findChild<QAction*>(name); }
    void WaitForAnalysis()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->AnalysisPending(); }, 60000));
    }
    //! Closes the window; the question, where one comes, is looked at and answered `answer`.
    QString CloseAnswering(const QString& answer, QString* informative = nullptr)
    {
        SeenBox asked;
        AnswerNextModal(asked, [&](QWidget* modal) {
            if (informative)
                *informative = qobject_cast<QMessageBox*>(modal)->informativeText();
            Click(answer)(modal);
        });
        form->close();
        return asked.text;
    }

    //! Ethanol-water with two points, the fit on, the activity view.
    static TSessionFile Lab()
    {
        TSessionFile s;
        s.inputs = {78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
        s.points = {{0.834, 0.491, 84.1, std::nullopt, true},
                    {0.427, 0.316, 79.3, 1000.5, false},
                    {std::nullopt, 0.611, 89, std::nullopt, true}};
        s.fit = true;
        s.settings = {0.2, 0.003, true};
        s.view = TView::Activity;
        s.head.names = QStringLiteral("Gruppe 3");
        s.head.component1 = QStringLiteral("Ethanol");
        // Kept as it is, though the window does not show it yet.
        s.calibration = TCalibrationSettings{{{TStandardAmount::Volumes, 10, 0, 1.3614},
                                              {TStandardAmount::Volumes, 5, 5, 1.3557},
                                              {TStandardAmount::Volumes, 0, 10, 1.333}},
                                             {46.069, 18.015, 0.7893, 0.9982},
                                             1,
                                             0.0002};
        return s;
    }
};

} // namespace

// "Programm" holds the sessions' commands before "Beenden", which stays last; Strg+S stays the
// report's.
TEST_F(SessionCommandsTest, TheMenuHoldsTheSessionsCommands)
{
    QStringList captions;
    for (QAction* a : MenuProgramm->actions())
        captions << (a->isSeparator() ? QStringLiteral("—") : a->text());
    EXPECT_EQ(captions, (QStringList{"Öffnen …", "Sitzung speichern", "Sitzung speichern unter …",
                                     "Zuletzt geöffnet", "—", "Beenden"}));
    EXPECT_EQ(Action("MenuOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_TRUE(Action("MenuSessionSave")->shortcut().isEmpty());
    EXPECT_EQ(MenuSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_FALSE(form->findChild<QMenu*>("MenuRecent")->isEnabled()) << "nothing opened yet";
}

// Opening a session fills the mask, the points and the settings, shows its view and runs; the
// window then holds exactly that session, and closing asks nothing.
TEST_F(SessionCommandsTest, OpeningASessionRestoresTheWork)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("versuch.velmarin");
    ASSERT_TRUE(WriteAll(path, SessionBytes(Lab())));
    ASSERT_TRUE(form->OpenSession(path));
    WaitForAnalysis();
    QStringList texts;
    for (TNumberEdit* f : Fields)
        texts << f->text();
    EXPECT_EQ(texts, (QStringList{"78,3", "100", "38,6", "40,7", "0,894", "0,106", "78,15",
                                  "1013,25"}));
    EXPECT_EQ(form->MeasuredPoints(), Lab().points);
    EXPECT_TRUE(Blackboard->isVisible()) << "complete inputs run";
    EXPECT_TRUE(Blackboard->ShowsView());
    EXPECT_TRUE(Action("ViewActivity")->isChecked());
    EXPECT_TRUE(form->Report().contains(QStringLiteral("——————— Anpassung (van Laar) ———————")));
    EXPECT_EQ(form->CurrentSession(), Lab());
    auto* recent = form->findChild<QMenu*>("MenuRecent");
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("&1 versuch.velmarin"));

    ModalAnswerer none(Click("&Abbrechen"));
    form->close();
    EXPECT_FALSE(form->isVisible()) << "nothing changed: no question";
    EXPECT_EQ(none.answered, 0);
}

// A session whose mask is not complete (the azeotrope's temperature empty) opens without a run:
// the mask shows what it holds, the empty field empty, the points and settings are there, no
// warning comes, and the keys are in the mask, where the student goes on typing.
TEST_F(SessionCommandsTest, AnIncompleteMaskOpensWithoutARun)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("halb.velmarin");
    TSessionFile half = Lab();
    half.inputs[6].reset();
    ASSERT_TRUE(WriteAll(path, SessionBytes(half)));
    ModalAnswerer none(Click("OK"));
    ASSERT_TRUE(form->OpenSession(path));
    QStringList texts;
    for (TNumberEdit* f : Fields)
        texts << f->text();
    EXPECT_EQ(texts, (QStringList{"78,3", "100", "38,6", "40,7", "0,894", "0,106", "", "1013,25"}));
    EXPECT_EQ(none.answered, 0) << "no message: an incomplete mask is work in progress";
    EXPECT_FALSE(Blackboard->isVisible()) << "no run";
    EXPECT_FALSE(MenuSave->isEnabled()) << "no report";
    EXPECT_EQ(form->MeasuredPoints(), Lab().points);
    EXPECT_EQ(form->CurrentSession(), half);
    EXPECT_TRUE(Fields[0]->isVisible());
}

// A field shows what the file holds and the work holds what the field shows: a 0, which shows
// as an empty field, is an empty field (no run), and a number the field shows shorter is the
// number shown, as if typed.
TEST_F(SessionCommandsTest, TheFieldsHoldWhatTheyShowOnceOpened)
{
    const struct
    {
        const char* name;
        std::size_t field;
        double inFile;
        QString shown;
        std::optional<double> held;
        bool runs;
    } cases[] = {
        {"a boiling point of 0", 0, 0.0, QString(), std::nullopt, false},
        {"more digits than the field shows", 0, 78.30000000000001, QStringLiteral("78,3"), 78.3,
         true},
        {"a mole fraction below its lower limit, which is off", 4, -0.5, QStringLiteral("-0,5"),
         -0.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("eingaben.velmarin");
        TSessionFile file = Lab();
        file.points.clear();
        file.fit = false;
        file.view = TView::Boiling;
        file.inputs[c.field] = c.inFile;
        ASSERT_TRUE(WriteAll(path, SessionBytes(file)));
        ModalAnswerer any(Click("OK"));
        ASSERT_TRUE(form->OpenSession(path));
        EXPECT_EQ(Fields[c.field]->text(), c.shown);
        EXPECT_EQ(form->CurrentSession().inputs[c.field], c.held);
        EXPECT_EQ(Blackboard->isVisible(), c.runs);
        form->findChild<QAction*>("MenuNew")->trigger();
    }
}

// A broken, truncated or newer file is refused with its reason, and the work in the window
// stays as it was.
TEST_F(SessionCommandsTest, AFileThatCannotBeReadLeavesTheWork)
{
    FillIn(MinimumGerman);
    QTemporaryDir dir;
    const QByteArray good = SessionBytes(Lab());
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } files[] = {
        {"kaputt.velmarin", good.left(good.size() / 2), "die Datei ist kein gültiges JSON"},
        {"neuer.velmarin", QByteArray(good).replace("\"version\": 2", "\"version\": 7"),
         "die Sitzung hat das Format 7 einer neueren Version von Velmarin; diese liest Format 2"},
        // One point more than the table holds (and a file, and a paste).
        {"zu-viele.velmarin",
         [] {
             TSessionFile many = Lab();
             many.points.assign(10001, Lab().points.front());
             return SessionBytes(many);
         }(),
         "„messwerte“ hält 10001 Messpunkte; höchstens 10000 sind möglich"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(WriteAll(dir.filePath(f.name), f.bytes));
        SeenBox error;
        AnswerNextModal(error, Click("OK"));
        EXPECT_FALSE(form->OpenSession(dir.filePath(f.name)));
        EXPECT_TRUE(error.text.startsWith(QStringLiteral("„%1“ wurde nicht geöffnet: %2")
                                              .arg(QString::fromUtf8(f.name), QString::fromUtf8(f.reason))))
            << error.text.toStdString();
        EXPECT_TRUE(error.text.endsWith(QStringLiteral("Die Arbeit im Fenster bleibt, wie sie war.")));
        EXPECT_EQ(EditT1->text(), QStringLiteral("78,3"));
        EXPECT_TRUE(form->MeasuredPoints().empty());
        Reactivate();
    }
}

// Closing with unsaved work asks once: Abbrechen keeps the window, Speichern asks for a file
// (the first time) and closes once it is written; the file opens as the work was. After
// saving, a change is named with the file's name, and "Sitzung speichern" writes it there.
TEST_F(SessionCommandsTest, ClosingAsksOnceAndSaves)
{
    FillIn(MinimumGerman);
    QString informative;
    EXPECT_EQ(CloseAnswering(QStringLiteral("&Abbrechen"), &informative),
              QStringLiteral("Sitzung speichern?"));
    EXPECT_EQ(informative, QStringLiteral("Die Eingaben und Messwerte sind noch nicht gespeichert."));
    EXPECT_TRUE(form->isVisible());
    Reactivate();

    QTemporaryDir dir;
    SeenBox fileDialog;
    SeenBox asked;
    AnswerNextModal(asked, [&](QWidget* box) {
        AnswerNextModal(fileDialog, ChooseFileNamed(dir.filePath("labor")));
        Click(QStringLiteral("&Speichern"))(box);
    });
    const TSessionFile before = form->CurrentSession();
    form->close();
    EXPECT_EQ(fileDialog.title, QStringLiteral("Sitzung speichern"));
    EXPECT_FALSE(form->isVisible());
    const QString path = dir.filePath("labor.velmarin");
    EXPECT_EQ(LoadSessionFile(path), before);

    // Saved: no question; changed: the question names the file; saving writes there.
    form->show();
    Reactivate();
    Enter(EditP0, QStringLiteral("950"));
    EXPECT_EQ(CloseAnswering(QStringLiteral("&Abbrechen"), &informative),
              QStringLiteral("Sitzung speichern?"));
    EXPECT_EQ(informative, QStringLiteral("„labor.velmarin“ wurde seit dem letzten Speichern geändert."));
    Reactivate();
    Action("MenuSessionSave")->trigger();
    EXPECT_EQ(LoadSessionFile(path).inputs[7], 950.0);
    ModalAnswerer none(Click("&Abbrechen"));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(none.answered, 0);
}

// "Zuletzt geöffnet" lists the sessions saved or opened, newest first, and opens them.
TEST_F(SessionCommandsTest, TheLastSessionsOpenFromTheMenu)
{
    QTemporaryDir dir;
    for (const char* name : {"a.velmarin", "b.velmarin"}) {
        TSessionFile s = Lab();
        s.points.resize(name[0] == 'a' ? 1 : 2);
        ASSERT_TRUE(WriteAll(dir.filePath(name), SessionBytes(s)));
        ASSERT_TRUE(form->OpenSession(dir.filePath(name)));
        WaitForAnalysis();
    }
    auto* recent = form->findChild<QMenu*>("MenuRecent");
    QStringList listed;
    for (QAction* a : recent->actions())
        listed << a->text();
    EXPECT_EQ(listed, (QStringList{"&1 b.velmarin", "&2 a.velmarin"}));
    recent->actions()[1]->trigger();
    WaitForAnalysis();
    EXPECT_EQ(form->MeasuredPoints().size(), 1u);
}
