// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocaleScope.h"
#include "QtPrinters.h"
#include "ReferenceMixtures.h"

#include "inputs/StartChecks.h"
#include "texts/UserTexts.h"

#include <gtest/gtest.h>

using namespace velmarin;
using velmarin::testing::LocaleScope;
using velmarin::testing::MinimumAzeotrope;

namespace {
// Exercises the check that decides whether a run may start, and the rounding a number goes through
// before it gets there. With takes the input by value and overwrites one member through a member
// pointer, so the shared MinimumAzeotrope stays unchanged and calls can be nested to alter several
// members. The first test feeds CheckStart prepared inputs; the second passes CommittedValue's
// results on to it, testing both as a chain.
TInputData With(TInputData in, double TInputData::*field, double value)
{
    in.*field = value;
    return in;
}
} // namespace

TEST(StartChecks, RefusalsInTabOrder)
{
    const QString fillAll = QString::fromUtf8("Bitte alle Felder ausfüllen!");
    const QString same = QString::fromUtf8(
        "Die Siedetemperaturen von Reinsubstanz und Azeotrop dürfen nicht gleich sein.");
    // P0 (field 7) is emptied as well as Hv2 (field 3); the expected 3 shows that the lower index
    // is reported.
    TInputData twoEmpty = With(MinimumAzeotrope, &TInputData::P0, 0);
    twoEmpty.Hv2 = 0;
    const struct
    {
        const char* name;
        TInputData values;
        const QString* message; // nullptr: the run starts
        // With a message, -1 means the refusal belongs to no single field; without one, this value
        // is not compared.
        int field;
    } cases[] = {
        {"all filled", MinimumAzeotrope, nullptr, -1},
        {"first empty field in tab order, not the last", twoEmpty, &fillAll, 3},
        {"a boiling point of exactly 0 counts as empty", With(MinimumAzeotrope, &TInputData::T1, 0),
         &fillAll, 0},
        {"azeotrope at T1", With(MinimumAzeotrope, &TInputData::Taz, 78.3), &same, -1},
        {"azeotrope at T2", With(MinimumAzeotrope, &TInputData::Taz, 100), &same, -1},
        {"empty before equal",
         With(With(MinimumAzeotrope, &TInputData::Taz, 100), &TInputData::P0, 0), &fillAll, 7},
    };
    for (const auto& c : cases) {
        const auto refusal = CheckStart(c.values);
        // Ends the test on a mismatch, so c.message is not null where it is dereferenced below.
        ASSERT_EQ(refusal.has_value(), c.message != nullptr) << c.name;
        if (refusal) {
            EXPECT_EQ(refusal->Message, *c.message) << c.name;
            EXPECT_EQ(refusal->Field, c.field) << c.name;
        }
    }
}

// A number is what the field would hold once entered and left: clamped, then the text it
// shows read back. Two inputs that show alike are alike (78.30000000000001 shows as 78,3).
TEST(StartChecks, CommittedValueIsTheFieldsRoundTrip)
{
    LocaleScope german("de_DE");
    const TInputFieldSpec& t1 = InputFields[0];
    const TInputFieldSpec& x1 = InputFields[4];
    EXPECT_EQ(CommittedValue(78.30000000000001, t1), 78.3);
    EXPECT_EQ(CommittedValue(12345, t1), 9999);
    EXPECT_EQ(CommittedValue(-300, t1), -273.15);
    EXPECT_EQ(CommittedValue(0, t1), 0) << "an empty field";
    EXPECT_EQ(CommittedValue(1.5, x1), 0.9999);
    EXPECT_EQ(CommittedValue(-0.2, x1), 0.0001);
    // The shown text keeps 15 significant digits; the rest of the literal is lost.
    EXPECT_EQ(CommittedValue(1.234567890123456789, t1), 1.23456789012346);
    const auto refusal = CheckStart(
        With(With(MinimumAzeotrope, &TInputData::T1, CommittedValue(78.30000000000001, t1)),
             &TInputData::Taz, CommittedValue(78.3, InputFields[6])));
    ASSERT_TRUE(refusal.has_value()) << "T1 and Taz both show 78,3: equal temperatures";
    EXPECT_EQ(refusal->Field, -1);
}
