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
//! The mask holding every value of `in`.
TMaskInputs Mask(const TInputData& in)
{
    TMaskInputs fields;
    for (std::size_t k = 0; k < InputFields.size(); ++k)
        fields[k] = in.*InputFields[k].value;
    return fields;
}

TMaskInputs With(TMaskInputs fields, std::size_t k, std::optional<double> value)
{
    fields[k] = value;
    return fields;
}
} // namespace

TEST(StartChecks, RefusalsInTabOrder)
{
    const QString fillAll = QString::fromUtf8("Bitte alle Felder ausfüllen!");
    const QString same = QString::fromUtf8(
        "Die Siedetemperaturen von Reinsubstanz und Azeotrop dürfen nicht gleich sein.");
    const TMaskInputs full = Mask(MinimumAzeotrope);
    const TMaskInputs twoEmpty = With(With(full, 7, std::nullopt), 3, std::nullopt);
    const struct
    {
        const char* name;
        TMaskInputs fields;
        const QString* message; // nullptr: the run starts
        int field;
    } cases[] = {
        {"all filled", full, nullptr, -1},
        {"first empty field in tab order, not the last", twoEmpty, &fillAll, 3},
        {"an empty first field", With(full, 0, std::nullopt), &fillAll, 0},
        // A 0 shows as an empty field, and a field that shows empty holds none (the field's
        // rule); the work itself takes a boiling point of 0 °C.
        {"a boiling point of 0 °C held", With(full, 0, 0.0), nullptr, -1},
        {"azeotrope at T1", With(full, 6, 78.3), &same, -1},
        {"azeotrope at T2", With(full, 6, 100.0), &same, -1},
        {"empty before equal", With(With(full, 6, 100.0), 7, std::nullopt), &fillAll, 7},
    };
    for (const auto& c : cases) {
        const auto refusal = CheckStart(c.fields);
        ASSERT_EQ(refusal.has_value(), c.message != nullptr) << c.name;
        if (refusal) {
            EXPECT_EQ(refusal->Message, *c.message) << c.name;
            EXPECT_EQ(refusal->Field, c.field) << c.name;
        }
    }
}

TEST(StartChecks, TheRunTakesTheFieldsInTabOrder)
{
    const TMaskInputs fields = {1.0, 2.0, 3.0, 4.0, 0.25, 0.75, 7.0, 8.0};
    const TInputData in = RunInputs(fields);
    EXPECT_EQ(in.T1, 1.0);
    EXPECT_EQ(in.T2, 2.0);
    EXPECT_EQ(in.Hv1, 3.0);
    EXPECT_EQ(in.Hv2, 4.0);
    EXPECT_EQ(in.X1az, 0.25);
    EXPECT_EQ(in.X2az, 0.75);
    EXPECT_EQ(in.Taz, 7.0);
    EXPECT_EQ(in.P0, 8.0);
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
    EXPECT_EQ(CommittedValue(0, t1), std::nullopt) << "an empty field";
    EXPECT_EQ(CommittedValue(-0.0, x1), std::nullopt) << "left empty, its lower limit stays off";
    EXPECT_EQ(CommittedValue(1.5, x1), 0.9999);
    EXPECT_EQ(CommittedValue(-0.2, x1), 0.0001);
    EXPECT_EQ(CommittedValue(1.234567890123456789, t1), 1.23456789012346);
    const auto refusal =
        CheckStart(With(With(Mask(MinimumAzeotrope), 0, CommittedValue(78.30000000000001, t1)), 6,
                        CommittedValue(78.3, InputFields[6])));
    ASSERT_TRUE(refusal.has_value()) << "T1 and Taz both show 78,3: equal temperatures";
    EXPECT_EQ(refusal->Field, -1);
}
