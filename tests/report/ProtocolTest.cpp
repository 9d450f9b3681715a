// SPDX-License-Identifier: GPL-3.0-or-later
// The lab protocol's document: its head as the student filled it in, the points' table with
// their numbers, the points that could not be compared named, and a protocol given up.

#include "CalibrationExample.h"
#include "LocaleScope.h"
#include "ReferenceMixtures.h"

#include "report/Protocol.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! A run of the minimum azeotrope with two points: one compared (ΔT 0,5 K), one the model
//! could not be solved for.
struct ProtocolFixture : ::testing::Test
{
    const LocaleScope german{"de_DE"};
    const TSimulationState run = Swept(MinimumAzeotrope);
    const TReportTexts texts;
    const TMeasuredPoints points{{0.3, std::nullopt, 80.5, std::nullopt, true},
                                 {0.6, std::nullopt, 81, 500.0, true}};
    TComparison comparison = [] {
        TComparison c;
        c.rows.resize(2);
        c.rows[0].TAtP0 = 80.5;
        c.rows[0].dT = 0.5;
        c.rows[1].TAtP0 = 95;
        c.rows[1].unsolved = true;
        c.summary.points = 2;
        c.summary.compared = 1;
        return c;
    }();
    const std::optional<TVanLaarFit> noFit;

    QString Text(const TProtocolHead& head) const
    {
        const TRunOutlets outlets{MinimumAzeotrope, run, texts, points, comparison, noFit};
        return ProtocolDocument(outlets, head)->toPlainText();
    }
};

} // namespace

// The head's fields as typed, each on a line of its own; empty ones left out; the components'
// names beside their inputs; text that looks like markup printed as it is.
TEST_F(ProtocolFixture, TheHeadAsTheStudentFilledItIn)
{
    TProtocolHead head;
    head.title = QStringLiteral("Versuch 7 <b>azeotrop</b>");
    head.names = QStringLiteral("Anna Müller & Ömer Öz, Gruppe 3");
    head.component1 = QStringLiteral("Ethanol");
    head.component2 = QStringLiteral("Wasser");
    head.apparatus = QStringLiteral("Siedeapparatur nach Othmer, Platz 4");
    const QString text = Text(head);
    for (const char* line :
         {"Versuch 7 <b>azeotrop</b>\n", "Namen: Anna Müller & Ömer Öz, Gruppe 3\n",
          "Komponente 1: Ethanol\n", "Komponente 2: Wasser\n",
          "Apparatur: Siedeapparatur nach Othmer, Platz 4\n", "Siedepunkt Komponente 1 (Ethanol)",
          "Siedepunkt Komponente 2 (Wasser)", "Verdampfungsenthalpie Komponente 2 (Wasser)",
          "Molenbruch Komponente 1 im Azeotrop (Ethanol)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Datum:"))) << "an empty date is left out";
    EXPECT_TRUE(text.contains(QStringLiteral("Siedepunkt des Azeotrops\n")))
        << "the azeotrope names no component";

    const QString bare =
        Text({QString(), QString(), QStringLiteral("17.12.2026"), QString(), QString(), QString()});
    EXPECT_TRUE(bare.startsWith(QStringLiteral("Datum: 17.12.2026\n"))) << bare.toStdString();
    for (const char* absent : {"Namen:", "Komponente 1:", "(Ethanol)", "Siedediagramm eines"})
        EXPECT_FALSE(bare.contains(QString::fromUtf8(absent))) << absent;
}

// The points' table numbers its rows, and the sentence below it names the points that could
// not be compared by that number.
TEST_F(ProtocolFixture, ThePointsAreNumberedAndTheFailedOnesNamed)
{
    const QString text = Text({});
    EXPECT_TRUE(text.contains(QStringLiteral("Nr.\nx(2)\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n1\n0,3\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n2\n0,6\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("Nicht verglichen werden konnte: Nr. 2 (Modell nicht lösbar).")));
    EXPECT_TRUE(text.contains(QStringLiteral("Abweichungen")));
}

TEST(Protocol, TheSentenceNamingThePointsNotCompared)
{
    auto rows = [](std::vector<std::pair<bool, bool>> unsolvedAndConverted) {
        TComparison c;
        for (const auto& [unsolved, converted] : unsolvedAndConverted) {
            TPointComparison row;
            row.unsolved = unsolved;
            if (converted)
                row.TAtP0 = 80;
            if (!unsolved)
                row.dT = 0.1;
            c.rows.push_back(row);
        }
        return c;
    };
    const struct
    {
        TComparison comparison;
        const char* sentence;
    } cases[] = {
        {rows({}), ""},
        {rows({{false, true}, {false, true}}), ""},
        // Compared at its own pressure, though without a marker at p0: not named.
        {rows({{false, true}, {false, false}}), ""},
        {rows({{true, true}, {false, true}, {true, false}}),
         "Nicht verglichen werden konnten: Nr. 1 (Modell nicht lösbar); Nr. 3 (Modell nicht "
         "lösbar, Druck nicht umrechenbar)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UncomparedPointsSentence(c.comparison), QString::fromUtf8(c.sentence));
}

// A protocol no longer wanted ends before its pictures are made.
TEST_F(ProtocolFixture, AProtocolGivenUpEndsEarly)
{
    const TRunOutlets outlets{MinimumAzeotrope, run, texts, points, comparison, noFit};
    const std::atomic<bool> cancel{true};
    EXPECT_THROW(ProtocolPdf(outlets, {}, &cancel), AnalysisCancelled);
}

// Given up while its pages are printed: a device that refuses the next page ends the printing,
// and the protocol says it was given up instead of passing on a document cut short.
TEST_F(ProtocolFixture, AProtocolGivenUpWhilePrintedEndsAtThePageItIsOn)
{
    // 600 points: a table of a dozen pages.
    TMeasuredPoints many;
    TComparison compared;
    for (int i = 0; i < 600; ++i) {
        many.push_back({0.02 + 0.96 * i / 600, std::nullopt, 80, std::nullopt, true});
        compared.rows.emplace_back();
    }
    compared.summary.points = 600;
    const TRunOutlets outlets{MinimumAzeotrope, run, texts, many, compared, noFit};

    // Given up as its third page begins, as the window's printer is on another thread.
    struct TGivingUpWriter : QPdfWriter
    {
        using QPdfWriter::QPdfWriter;
        std::atomic<bool> cancel{false};
        int giveUpAt = 0; //!< the page at whose start it is given up; 0: never
        int pages = 1;
        bool newPage() override
        {
            if (pages == giveUpAt)
                cancel = true;
            if (cancel)
                return false;
            ++pages;
            return QPdfWriter::newPage();
        }
    };
    QBuffer whole, cut;
    whole.open(QIODevice::WriteOnly);
    cut.open(QIODevice::WriteOnly);
    TGivingUpWriter wanted(&whole);
    PrintProtocol(wanted, outlets, {}, &wanted.cancel);
    EXPECT_GT(wanted.pages, 10) << "printed whole where nobody gives it up";

    TGivingUpWriter givenUp(&cut);
    givenUp.giveUpAt = 3;
    EXPECT_THROW(PrintProtocol(givenUp, outlets, {}, &givenUp.cancel), AnalysisCancelled);
    EXPECT_EQ(givenUp.pages, 3);
}

// A session's calibration closes the protocol: the curve with its coefficients and their
// errors, how a reading becomes a composition, and each standard with its deviation (the worked
// example: tests/measured/data/calibration_reference.py); a curve the standards cannot fix says
// why.
TEST_F(ProtocolFixture, TheCalibrationClosesTheProtocol)
{
    TCalibrationSettings c = ExampleCalibration();
    const auto text = [&](const TCalibrationSettings& calibration) {
        const TRunOutlets outlets{MinimumAzeotrope, run,   texts,          points,
                                  comparison,       noFit, TView::Boiling, &calibration};
        return ProtocolDocument(outlets, {})->toPlainText();
    };
    const QString full = text(c);
    for (const QString& part :
         {QStringLiteral("\nKalibrierung\n"),
          QStringLiteral("n_D = (1,361413 ± 0,000095) + (0,012083 ± 0,000844) · x(2) + "
                         "(0,022742 ± 0,002011) · x(2)² + (-0,063271 ± 0,001292) · x(2)³, durch "
                         "11 Standards nach kleinsten Quadraten; Reststreuung s = 0,000096."),
          QStringLiteral("σx² = (σn² + σ_Kal(x)²) / (dn_D/dx)², σn = 0,0002"),
          QStringLiteral("Nr.\nx(2)\nn_D\nAbweichung\n1\n0,0000\n1,3614\n-0,000013\n"),
          QStringLiteral("\n11\n1,0000\n1,3330\n0,000033")})
        EXPECT_TRUE(full.contains(part)) << part.toStdString() << "\n" << full.toStdString();
    EXPECT_FALSE(Text({}).contains(QStringLiteral("\nKalibrierung\n"))) << "none without one";

    c.standards.resize(3);
    EXPECT_TRUE(text(c).contains(QStringLiteral(
        "Kalibrierung\nEine Kurve vom Grad 3 braucht mindestens 5 Standards; es sind 3.")));
}

// A head field's text cannot change the layout of the next: an unclosed right-to-left override
// (U+202E) at the end of "Namen" leaves the date below it reading left to right, its first
// character left of its last on the page.
TEST_F(ProtocolFixture, AFieldsOverrideStopsAtItsLine)
{
    for (const QString& names : {QStringLiteral("Anna"), QStringLiteral("Anna \u202E")}) {
        SCOPED_TRACE(names.toStdString());
        const TRunOutlets outlets{MinimumAzeotrope, run, texts, points, comparison, noFit};
        const auto document =
            ProtocolDocument(outlets, {QString(), names, QStringLiteral("17.12.2026"), QString(),
                                       QString(), QString()});
        document->setTextWidth(600);
        document->documentLayout()->documentSize(); // laid out, as for printing
        const QTextBlock date = document->find(QStringLiteral("Datum: 17.12.2026")).block();
        ASSERT_TRUE(date.isValid());
        const int start = date.text().indexOf(QStringLiteral("Datum"));
        const int end = date.text().indexOf(QStringLiteral("2026")) + 4;
        const QTextLayout* layout = date.layout();
        const QTextLine line = layout->lineForTextPosition(start);
        ASSERT_TRUE(line.isValid());
        EXPECT_LT(line.cursorToX(start), line.cursorToX(end)) << "the date reads left to right";
    }
}
