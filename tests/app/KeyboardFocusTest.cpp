// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard and the focus as a user meets them: selections that survive the focus going
// away and back, menus that commit nothing, every way of pasting, the covered mask, the menu
// bar from the keyboard.

#include "WindowFixture.h"

#include "app/Blackboard.h"
#include "report/Report.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <memory>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

using KeyboardFocusTest = WindowFixture;

//! Runs the command and answers the box it shows with OK.
void AnswerOk(const std::function<void()>& command)
{
    SeenBox seen;
    AnswerNextModal(seen, Click("OK"));
    command();
    EXPECT_TRUE(seen.shown);
}

} // namespace

// After a run the focus is back in EditT1 with its whole text selected, as "Starten" left it:
// typing after "Neu" replaces the old value instead of adding to it.
TEST_F(KeyboardFocusTest, TheSelectionSurvivesTheRun)
{
    FillIn(MinimumGerman);
    Press(QKeySequence("Ctrl+B"));
    Press(QKeySequence("Ctrl+C"));
    Press(QKeySequence("Ctrl+N"));
    ASSERT_EQ(Focused(), EditT1);
    EXPECT_EQ(EditT1->selectedText(), "78,3");
    QTest::keyClicks(Focused(), "70");
    EXPECT_EQ(EditT1->text(), "70");
}

TEST_F(KeyboardFocusTest, TheSelectionSurvivesMessageAndAboutBoxes)
{
    FillIn({"78,3", "100", "38,6", "40,7", "0,89", "0,11", "78,3", "1000"});
    AnswerOk([&] { MenuStart->trigger(); }); // "Die Siedetemperaturen ..."
    Reactivate();
    ASSERT_EQ(Focused(), EditT1);
    QTest::keyClicks(Focused(), "5");
    EXPECT_EQ(EditT1->text(), "5") << "the next key replaces the selected value";

    // A caret and a partial selection come back exactly.
    EditT2->setFocus();
    EditT2->setSelection(1, 2); // "00" of "100"
    AnswerOk([&] { MenuInfo->trigger(); });
    Reactivate();
    ASSERT_EQ(Focused(), EditT2);
    EXPECT_EQ(EditT2->selectionStart(), 1);
    EXPECT_EQ(EditT2->selectedText(), "00");
    EditT2->setCursorPosition(2);
    EditT2->clearFocus(); // the window loses the focus, as to another program
    EditT2->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(EditT2->cursorPosition(), 2);
    EXPECT_FALSE(EditT2->hasSelectedText());
}

// A menu does not move the focus: opening it and closing it with Escape, twice (the menu, then
// the menu bar), leaves the field uncommitted and runs no handler.
TEST_F(KeyboardFocusTest, EscapeOutOfAMenuCommitsNothing)
{
    Type(EditX1az, "-0,2");
    form->menuBar()->setActiveAction(MenuBerechnung->menuAction());
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(EditX1az->text(), "-0,2") << "not committed";
    EXPECT_EQ(form->LastFractionLeft(), nullptr) << "no exit handler";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(Focused(), EditX1az);
    EXPECT_EQ(EditX1az->text(), "-0,2");
    EXPECT_TRUE(EditX2az->IsEmpty()) << "no enter handler";
    EXPECT_EQ(EditX1az->cursorPosition(), 4) << "the caret where the typing left it";
}

// F10 and a lone Alt open the menu bar for the keyboard alike: the first entry marked, no menu
// open; arrows move, Down opens a menu, Escape leaves, and the field being edited stays as it
// was.
TEST_F(KeyboardFocusTest, TheMenuBarFromTheKeyboard)
{
    for (const Qt::Key key : {Qt::Key_Alt, Qt::Key_F10}) {
        SCOPED_TRACE(key == Qt::Key_Alt ? "Alt" : "F10");
        Type(EditT2, key == Qt::Key_Alt ? "1,5" : "1");
        const QString typed = EditT2->text();
        QTest::keyClick(EditT2, key);
        EXPECT_EQ(form->menuBar()->activeAction(), MenuProgramm->menuAction());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(form->menuBar()->activeAction(), MenuBerechnung->menuAction());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(QApplication::activePopupWidget(), MenuBerechnung);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(Focused(), EditT2);
        EXPECT_EQ(EditT2->text(), typed) << "not committed";
    }
    EXPECT_EQ(EditT2->text(), "1,51");
}

// While the menu bar has the keyboard its current entry is highlighted, after a lone Alt and
// after Escape out of a menu opened from it; a second Escape gives the keyboard back to the
// field with its caret and selection.
TEST_F(KeyboardFocusTest, TheMenuBarShowsWhereTheKeyboardIs)
{
    QMenuBar* bar = form->menuBar();
    const QRect entry = bar->actionGeometry(MenuProgramm->menuAction());
    const QImage plain = bar->grab(entry).toImage();
    Type(EditT2, "12,5");
    EditT2->setSelection(1, 2);

    auto highlighted = [&] { return bar->grab(entry).toImage() != plain; };
    QTest::keyClick(EditT2, Qt::Key_Alt);
    EXPECT_TRUE(highlighted()) << "after a lone Alt";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(highlighted());

    QTest::keyClick(EditT2, Qt::Key_F10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(highlighted()) << "after Escape out of the menu";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(highlighted());
    EXPECT_EQ(Focused(), EditT2);
    EXPECT_EQ(EditT2->text(), "12,5");
    EXPECT_EQ(EditT2->selectedText(), "2,");
}

namespace {
//! One way text gets into a field.
struct PastePath
{
    const char* name;
    std::function<void(TNumberEdit*, const QString&)> paste;
};

void SendDrop(TNumberEdit* field, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
}

const PastePath PastePaths[] = {
    {"Ctrl+V",
     [](TNumberEdit* f, const QString& t) {
         QGuiApplication::clipboard()->setText(t);
         QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
     }},
    {"Shift+Insert",
     [](TNumberEdit* f, const QString& t) {
         QGuiApplication::clipboard()->setText(t);
         QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"context menu",
     [](TNumberEdit* f, const QString& t) {
         QGuiApplication::clipboard()->setText(t);
         std::unique_ptr<QMenu> menu(f->createStandardContextMenu());
         for (QAction* a : menu->actions())
             if (a->text().startsWith("&Paste"))
                 a->trigger();
     }},
    {"drag and drop", SendDrop},
    {"input method",
     [](TNumberEdit* f, const QString& t) {
         QInputMethodEvent composed;
         composed.setCommitString(t);
         QApplication::sendEvent(f, &composed);
     }},
};
} // namespace

// However text enters a field other than by typing, it must make one number, which is read as
// such and committed at once; anything else changes nothing.
TEST_F(KeyboardFocusTest, EveryPastePathReadsOneNumberOrNothing)
{
    TNumberEdit* field = EditHv1;
    auto clear = [field] {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
    };
    for (const PastePath& path : PastePaths) {
        clear();
        path.paste(field, "78.3");
        EXPECT_EQ(field->text(), "78,3") << path.name << ": a decimal point, not 783";
        EXPECT_EQ(Focused(), field) << path.name;
        path.paste(field, "ab12cd");
        EXPECT_EQ(field->text(), "78,3") << path.name << ": letters change nothing";
        // committed at once: a pasted "5," shows as 5
        clear();
        path.paste(field, "5,");
        EXPECT_EQ(field->text(), "5") << path.name;
    }
}

TEST_F(KeyboardFocusTest, MiddleButtonPastesTheSelectionFiltered)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        GTEST_SKIP() << "this platform has no selection clipboard (the X test covers it)";
    EditHv1->setFocus();
    clipboard->setText("7.5", QClipboard::Selection);
    QTest::mouseClick(EditHv1, Qt::MiddleButton);
    EXPECT_EQ(EditHv1->text(), "7,5");
}

// A field may show 13 characters; no key can be typed beyond 12, but a paste that makes one
// number is read whole.
TEST_F(KeyboardFocusTest, TheTwelveCharactersBoundTypingNotAPastedNumber)
{
    Enter(EditT1, ",12345678901");
    ASSERT_EQ(EditT1->text(), "0,12345678901");
    EditT1->setFocus();
    QTest::keyClick(EditT1, Qt::Key_End);
    QTest::keyClick(EditT1, Qt::Key_8);
    EXPECT_EQ(EditT1->text(), "0,12345678901") << "no key can be typed";
    QGuiApplication::clipboard()->setText("7");
    QTest::keyClick(EditT1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(EditT1->text(), "0,123456789017");
}

// While the diagram covers the mask, keys change no hidden field and move no focus; the menu's
// keys still work.
TEST_F(KeyboardFocusTest, TypingIntoTheCoveredMaskDoesNothing)
{
    FillIn(MinimumGerman);
    Press(QKeySequence("Ctrl+B"));
    const QStringList report = form->Report();
    // The diagram has the keyboard; the mask is out of the tab chain and hidden from assistive
    // technology.
    ASSERT_EQ(QApplication::focusWidget(), Blackboard);
    for (TNumberEdit* field : {EditT1, EditP0})
        EXPECT_FALSE(field->isVisible());
    QWidget* diagram = QApplication::focusWidget();
    QTest::keyClicks(diagram, "12");
    QTest::keyClick(diagram, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText("99");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), Blackboard) << "Tab reached no field";
    EXPECT_EQ(EditT1->text(), "78,3");
    EXPECT_EQ(EditT2->text(), "100");
    // Even keys sent to a covered field itself change nothing.
    QTest::keyClicks(EditT1, "5");
    EXPECT_EQ(EditT1->text(), "78,3");

    Press(QKeySequence("Ctrl+N"));
    EXPECT_FALSE(Blackboard->isVisible());
    EXPECT_EQ(EditT1->selectedText(), "78,3");
    Press(QKeySequence("Ctrl+B"));
    EXPECT_EQ(form->Report(), report) << "the next run has the same inputs";
    Press(QKeySequence("Ctrl+N"));
    QTest::keyClicks(Focused(), "70");
    EXPECT_EQ(EditT1->text(), "70") << "the uncovered mask takes keys again";
}

// An empty paste over a selection removes the selection: a change by a paste, committed at
// once like any other (found by the number field fuzzer).
TEST_F(KeyboardFocusTest, AnEmptyPasteOverASelectionCommits)
{
    Type(EditT1, "0007");
    EditT1->setSelection(3, 1);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(EditT1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(EditT1->text(), "") << "000 committed reads 0, an empty field";
}
