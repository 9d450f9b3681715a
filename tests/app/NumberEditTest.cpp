// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <memory>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! Two number fields in a window of their own, with the limits of the boiling-point fields
//! (-273,15 to 9999, lower limit on): what the field's own rules need, and no main window.
class TwoFields : public ::testing::Test
{
protected:
    explicit TwoFields(const QString& localeName = QStringLiteral("de_DE")) : locale(localeName) {}
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(120, 80);
        for (TNumberEdit** field : {&EditT1, &EditT2}) {
            *field = new TNumberEdit(window.get());
            (*field)->SetLimits(-273.15, 9999);
            (*field)->SetHasMinValue(true);
        }
        EditT1->setGeometry(10, 10, 80, 21);
        EditT2->setGeometry(10, 40, 80, 21);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EditT1->setFocus();
    }
    void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    TNumberEdit* Focused() const { return qobject_cast<TNumberEdit*>(QApplication::focusWidget()); }
    //! Selects the field's text, types the new one, leaves by Tab.
    void Enter(TNumberEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        Tab();
    }

    LocaleScope locale;
    std::unique_ptr<QWidget> window;
    TNumberEdit* EditT1 = nullptr;
    TNumberEdit* EditT2 = nullptr;
};

//! The same cases under a comma and a point locale: texts are written with ',' and turned
//! into the locale's separator.
class TypingTest : public TwoFields, public ::testing::WithParamInterface<const char*>
{
protected:
    TypingTest() : TwoFields(QString::fromLatin1(GetParam())) {}
    QString Local(QString text) const
    {
        if (QLocale().decimalPoint() == QLatin1String("."))
            text.replace(u',', u'.');
        return text;
    }
};

struct TypingCase
{
    const char* name;
    const char* typed;
    const char* whileTyping; // the field's text before it is left
    const char* committed;   // after it is left
};

// EditT1: limits -273.15 and 9999, lower limit on from the start.
const TypingCase TypingCases[] = {
    {"above the upper limit", "12345", "12345", "9999"},
    {"below the lower limit", "-300", "-300", "-273,15"},
    {"trailing separator", "5,", "5,", "5"},
    {"zero leaves the field empty", "0", "0", ""},
    {"letters are dropped", "a1b2", "12", "12"},
    {"thirteenth character refused", "1234567890123", "123456789012", "9999"},
    {"second separator refused", "1,2,3", "1,23", "1,23"},
    {"sign only at the start", "1-2", "12", "12"},
    {"second sign refused", "--5", "-5", "-5"},
    {"plus sign", "+7", "+7", "7"},
    {"formatted on leaving", "007,50", "007,50", "7,5"},
    {"smallest step", "0,0001", "0,0001", "0,0001"},
    {"lone sign reads as zero", "-", "-", ""},
    // Twelve characters formatted need thirteen: the field shows them all, not another number.
    {"formatted text longer than typed", ",12345678901", ",12345678901", "0,12345678901"},
};

} // namespace

TEST_P(TypingTest, TypedTextIsFilteredAndCommittedOnLeaving)
{
    for (const TypingCase& c : TypingCases) {
        TNumberEdit* field = EditT1;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, Local(c.typed));
        EXPECT_EQ(field->text(), Local(c.whileTyping)) << c.name;
        Tab();
        EXPECT_EQ(Focused(), EditT2) << c.name;
        EXPECT_EQ(field->text(), Local(c.committed)) << c.name;
        EXPECT_EQ(field->IsEmpty(), QString(c.committed).isEmpty()) << c.name;
    }
}

// A paste is one number in the locale's form, with a decimal point or with an exponent, or
// nothing: filtered character by character it would silently become another number.
TEST_P(TypingTest, APasteIsOneNumberOrChangesNothing)
{
    const bool comma = QLocale().decimalPoint() == QLatin1String(",");
    const struct
    {
        const char* pasted;
        const char* german;  // EditT2 afterwards on a German desktop; null: unchanged
        const char* english; // and on an English one
    } cases[] = {
        {"78.3", "78,3", "78.3"},           {"78,3", "78,3", nullptr},
        {"1,5e3", "1500", nullptr},         {"1.5E3", "1500", "1500"},
        {" -2,5\n", "-2,5", nullptr},       {"-2.5\r\n", "-2,5", "-2.5"},
        {"99999999999999", "9999", "9999"}, {"1e-3", "0,001", "0.001"},
        {"x-2,5y", nullptr, nullptr},       {"1,2,3", nullptr, nullptr},
        {"78.3 °C", nullptr, nullptr},      {"1.5e", nullptr, nullptr},
        {"--5", nullptr, nullptr},
    };
    TNumberEdit* field = EditT2;
    for (const auto& c : cases) {
        field->setFocus();
        field->SetValue(42);
        field->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keySequence(field, QKeySequence::Paste);
        const char* expected = comma ? c.german : c.english;
        EXPECT_EQ(field->text(), expected ? QString::fromUtf8(expected) : QStringLiteral("42"))
            << "pasted " << c.pasted;
        EXPECT_EQ(Focused(), field);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, TypingTest, ::testing::Values("de_DE", "en_US"),
                         [](const auto& info) { return std::string(info.param); });

namespace {
using FieldTest = TwoFields;
using PasteIntoTheMask = WindowFixture;
} // namespace

// A row or a column copied from a spreadsheet fills this field and the following ones, each as
// if typed and left: the mole fractions complete, the focus ends where Tab would take it.
TEST_F(PasteIntoTheMask, ARowFillsTheFollowingFields)
{
    EditT1->setFocus();
    QGuiApplication::clipboard()->setText(
        QStringLiteral("78,3\t100\t38,6\t40,7\t0,89\t0,11\t78,2\t1000\r\n"));
    QTest::keySequence(EditT1, QKeySequence::Paste);
    QCoreApplication::processEvents();
    const char* expected[] = {"78,3", "100", "38,6", "40,7", "0,89", "0,11", "78,2", "1000"};
    const TNumberEdit* fields[] = {EditT1,   EditT2,   EditHv1, EditHv2,
                                   EditX1az, EditX2az, EditTaz, EditP0};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(fields[k]->text(), QString::fromLatin1(expected[k])) << k;
    EXPECT_EQ(Focused(), EditT1) << "Tab after EditP0 leads to EditT1";

    // A column of two over the azeotrope's fraction of component 1, as typed 0,6 Tab 0,3 Tab:
    // leaving EditX2az for EditTaz completes its partner to 1 - 0,3.
    EditX1az->setFocus();
    EditX1az->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("0,6\n0,3\n"));
    QTest::keySequence(EditX1az, QKeySequence::Paste);
    QCoreApplication::processEvents();
    EXPECT_EQ(EditX1az->text(), QStringLiteral("0,7"));
    EXPECT_EQ(EditX2az->text(), QStringLiteral("0,3"));
    EXPECT_EQ(Focused(), EditTaz);

    // Numbers with text between them fill nothing.
    EditT1->setFocus();
    EditT1->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("1\tzwei\t3"));
    QTest::keySequence(EditT1, QKeySequence::Paste);
    QCoreApplication::processEvents();
    EXPECT_EQ(EditT1->text(), QStringLiteral("78,3"));
    EXPECT_EQ(EditT2->text(), "100");
}

TEST_F(FieldTest, ValueWritesClampAndShowZeroEmpty)
{
    EditT1->SetValue(0);
    EXPECT_TRUE(EditT1->IsEmpty());
    EXPECT_EQ(EditT1->Value(), 0);
    EditT1->SetValue(-500);
    EXPECT_EQ(EditT1->text(), "-273,15");

    // A mole fraction's limits, lower limit off.
    TNumberEdit* x = EditT2;
    x->SetLimits(0.0001, 0.9999);
    x->SetHasMinValue(false);
    x->SetValue(0);
    EXPECT_TRUE(x->IsEmpty()) << "lower limit off";
    x->SetHasMinValue(true);
    EXPECT_EQ(x->text(), "0,0001") << "switching the limit on clamps at once";
    x->SetValue(0);
    EXPECT_EQ(x->text(), "0,0001");
    x->SetValue(1 - 0.9999); // just below 0.0001
    EXPECT_EQ(x->text(), "0,0001");
    x->SetValue(0.25);
    x->SetHasMinValue(false);
    EXPECT_EQ(x->text(), "0,25") << "switching off changes nothing";
    x->SetValue(7);
    EXPECT_EQ(x->text(), "0,9999");
    EXPECT_EQ(x->Value(), 0.9999);
}

// Tiny values show with an exponent that typing could not produce; passing through the field
// again must not turn "1E-10" into 110.
TEST_F(FieldTest, ExponentFormSurvivesLaterCommits)
{
    Enter(EditT1, "0,0000000001");
    EXPECT_EQ(EditT1->text(), "1E-10");
    EditT1->setFocus();
    Tab();
    EXPECT_EQ(EditT1->text(), "1E-10");
    EXPECT_EQ(EditT1->Value(), 1e-10);
    // Edited by the user, the text is filtered as usual.
    EditT1->setFocus();
    EditT1->setCursorPosition(5);
    QTest::keyClick(EditT1, Qt::Key_Backspace); // "1E-1"
    Tab();
    EXPECT_EQ(EditT1->text(), "11");
}

// Editing keys pass however the platform spells their text (X11 sends Delete as "\x7f").
TEST_F(FieldTest, EditingKeysPass)
{
    TNumberEdit* field = EditT1;
    field->setFocus();
    QTest::keyClicks(field, "1234");
    field->setCursorPosition(1);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(field, &del);
    EXPECT_EQ(field->text(), "134");
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "34");
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(field->selectedText(), "4");
}

TEST_F(FieldTest, KeyboardEntrySelectsAllAndAClickPutsTheCaret)
{
    EditT1->SetValue(78.3);
    EditT2->SetValue(100);
    EditT1->setFocus();
    Tab();
    EXPECT_EQ(Focused(), EditT2);
    EXPECT_EQ(EditT2->selectedText(), "100");

    QTest::mouseClick(EditT1, Qt::LeftButton, {}, QPoint(EditT1->width() - 4, 10));
    EXPECT_EQ(Focused(), EditT1);
    EXPECT_FALSE(EditT1->hasSelectedText());
    EXPECT_EQ(EditT1->cursorPosition(), EditT1->cursorPositionAt(QPoint(EditT1->width() - 4, 10)));

    // Shift+Tab goes back; from the last field Tab goes round to the first.
    EditT2->setFocus();
    Tab();
    EXPECT_EQ(Focused(), EditT1);
    QTest::keyClick(EditT1, Qt::Key_Backtab);
    EXPECT_EQ(Focused(), EditT2);
}
