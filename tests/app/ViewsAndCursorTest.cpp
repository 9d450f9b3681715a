// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalibrationExample.h"
#include "FileHelpers.h"
#include "WindowFixture.h"

#include "app/Blackboard.h"
#include "diagram/Views.h"
#include "measured/VanLaarFit.h"
#include "report/MeasuredFile.h"
#include "report/SessionFile.h"
#include "simulation/MixtureModel.h"
#include "texts/NumberTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <cmath>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

using ViewsAndCursorTest = WindowFixture;

// Renders the widget itself, not the screen, so windows lying above it do not matter and two
// pictures can be compared pixel by pixel.
QImage Shown(QWidget* w)
{
    return w->grab().toImage();
}

//! The diagram as shown once its markers are there: with thousands, they are painted beside the
//! window after the first paint.
QImage ShownWhole(TBlackboard* board)
{
    Shown(board);
    EXPECT_TRUE(QTest::qWaitFor([&] { return board->PictureReady(); }, 10000));
    return Shown(board);
}

} // namespace

// The diagram has the focus after a run: arrows move the cursor by 0,01 (Shift: 0,1), Home and
// End go to the ends, Up starts the temperature line in the two-phase region; the read-out is
// the model's at exactly that x, spoken through the name of the focused picture; Escape leaves the run's picture
// byte for byte.
TEST_F(ViewsAndCursorTest, TheCursorFromTheKeyboard)
{
    FillIn(MinimumGerman);
    // Focus and picture are checked without waiting, so the run has to be complete when the
    // trigger returns.
    MenuStart->trigger();
    ASSERT_TRUE(Blackboard->hasFocus());
    // Picture and name are kept from before the first key, to compare with what Escape leaves.
    const QImage run = Shown(Blackboard);
    const QString name = Blackboard->accessibleName();

    // The first arrow only shows the cursor, at 0.5. The second moves it to 0.51, and Shift+Left
    // takes 0.1 off that: 0.41.
    QTest::keyClick(Blackboard, Qt::Key_Right);
    ASSERT_TRUE(Blackboard->CursorShown());
    EXPECT_DOUBLE_EQ(Blackboard->CurrentReading().x, 0.5) << "shown where it was";
    QTest::keyClick(Blackboard, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(Blackboard->CurrentReading().x, 0.51);
    QTest::keyClick(Blackboard, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(Blackboard->CurrentReading().x, 0.41);
    QTest::keyClick(Blackboard, Qt::Key_End);
    EXPECT_DOUBLE_EQ(Blackboard->CurrentReading().x, 1);
    QTest::keyClick(Blackboard, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(Blackboard->CurrentReading().x, 0);
    // Five steps of 0.1 from 0 end at 0.5; the comparison allows for the few last bits that
    // repeated adding can cost.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(Blackboard, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(Blackboard->CurrentReading().x, 0.5);
    // The dew point's digits come from the reading itself, so this checks that the name and the
    // read-out agree without fixing the number of decimals. Boiling point and vapour composition
    // are fixed here.
    EXPECT_EQ(Blackboard->accessibleName(),
              QStringLiteral("x(2) = 0,50, Siedepunkt 79,44 °C, y(2) = 0,390, Taupunkt ") +
                  Blackboard->CurrentReading().Text().section(QStringLiteral("Taupunkt "), 1));
    // Left and right alone set no temperature; the line starts with Up.
    EXPECT_FALSE(Blackboard->CurrentReading().T);

    QTest::keyClick(Blackboard, Qt::Key_Up);
    const TReading& r = Blackboard->CurrentReading();
    // In the two-phase region the reading holds the temperature, the tie line and the liquid's
    // share together; the lines below dereference the temperature.
    ASSERT_TRUE(r.T && r.tie && r.liquidShare);
    EXPECT_TRUE(Blackboard->accessibleName().contains(QStringLiteral("Flüssigkeit ")));
    // The temperature line on whole tenths of a kelvin, Shift: whole kelvins.
    const double t0 = *r.T;
    // A value on whole tenths, such as 85.3, gives a whole number when multiplied by ten; the
    // tolerance covers binary rounding.
    EXPECT_NEAR(t0 * 10, std::round(t0 * 10), 1e-9);
    QTest::keyClick(Blackboard, Qt::Key_Up);
    EXPECT_NEAR(*Blackboard->CurrentReading().T, t0 + 0.1, 1e-9);
    QTest::keyClick(Blackboard, Qt::Key_Down, Qt::ShiftModifier);
    // A Shift step also snaps to whole kelvins. Had the line started at 85.3, Up would make it
    // 85.4, and Shift+Down would give 84.4 rounded to 84, not 84.4.
    EXPECT_NEAR(*Blackboard->CurrentReading().T, std::round(t0 + 0.1 - 1), 1e-9);
    const QImage withCursor = Shown(Blackboard);
    EXPECT_NE(withCursor, run);

    QTest::keyClick(Blackboard, Qt::Key_Escape);
    EXPECT_FALSE(Blackboard->CursorShown());
    // Pixel equality shows that no trace of the cursor or the temperature line is left behind.
    EXPECT_EQ(Shown(Blackboard), run) << "the run's picture again";
    EXPECT_EQ(Blackboard->accessibleName(), name);
}

// The mouse over the frame shows the cursor at its composition; leaving hides it.
TEST_F(ViewsAndCursorTest, TheCursorUnderTheMouse)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    const TGraph& g = Blackboard->Graph();
    // Half way down the frame, so the point is surely inside it. The cast cuts the position to a
    // whole pixel, which need not lie at exactly 0.3; the reading expected below is 0.3 all the
    // same.
    const QPoint at(int(g.XToPixel(0.3)), (g.FrameTop + g.FrameBottom) / 2);
    QTest::mouseMove(Blackboard, at);
    // The mouse move takes effect through the event loop, so the cursor is waited for, not read at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Blackboard->CursorShown(); }, 2000));
    // Read at the composition shown: the keys' reading there.
    EXPECT_DOUBLE_EQ(Blackboard->CurrentReading().x, 0.3);
    EXPECT_TRUE(Blackboard->CurrentReading().Text().startsWith(QStringLiteral("x(2) = 0,30 · ")));
    QTest::mouseMove(Blackboard, QPoint(2, 2)); // outside the frame
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Blackboard->CursorShown(); }, 2000));
}

// 10 000 markers over the run's picture are painted beside the window: the repaint after they
// change returns at once (painting them took 55 ms at 1×, 152 ms at 2×) showing the run alone,
// and the markers follow.
TEST_F(ViewsAndCursorTest, TenThousandMarkersArePaintedBesideTheWindow)
{
    QTemporaryDir dir;
    OpenSessionWithBoilingPoints(dir.path(), 10000);
    const TGraph& g = Blackboard->Graph();
    const double x = 0.02 + 0.96 * 5000 / 10000;
    const QPoint marker(int(g.XToPixel(x)), int(g.YToPixel(78 + 3 * x)));
    EXPECT_EQ(ShownWhole(Blackboard).pixel(marker), 0xFF7B1FA2u);

    Blackboard->SetExtras(Blackboard->Extras()); // as a new analysis hands them over
    QElapsedTimer painting;
    painting.start();
    Blackboard->repaint();
    EXPECT_LT(painting.elapsed(), 30) << "the window's thread is free at once";
    EXPECT_FALSE(Blackboard->PictureReady());
    EXPECT_NE(Shown(Blackboard).pixel(marker), 0xFF7B1FA2u) << "the run alone meanwhile";
    EXPECT_EQ(ShownWhole(Blackboard).pixel(marker), 0xFF7B1FA2u);
}

// Over 10 000 measured points the cursor follows the mouse without a wait: the markers are not
// drawn again at each move (that took 120 ms a move), and the picture is the same once the
// cursor goes.
TEST_F(ViewsAndCursorTest, TheCursorMovesAtOnceOverTenThousandPoints)
{
    QTemporaryDir dir;
    OpenSessionWithBoilingPoints(dir.path(), 10000);
    ASSERT_TRUE(Blackboard->isVisible());
    const TGraph& g = Blackboard->Graph();
    const QImage before = ShownWhole(Blackboard);
    // A marker's middle, inside its filled circle: the markers' violet.
    const double x = 0.02 + 0.96 * 5000 / 10000;
    EXPECT_EQ(before.pixel(int(g.XToPixel(x)), int(g.YToPixel(78 + 3 * x))), 0xFF7B1FA2u);

    QElapsedTimer moving;
    moving.start();
    for (int i = 0; i < 20; ++i) {
        QTest::mouseMove(Blackboard,
                         QPoint(int(g.XToPixel(0.2 + i * 0.03)), (g.FrameTop + g.FrameBottom) / 2));
        Blackboard->repaint();
    }
    const qint64 elapsed = moving.elapsed();
    EXPECT_TRUE(Blackboard->CursorShown());
    EXPECT_LT(elapsed, 400) << "20 moves, each painted";
    QTest::mouseMove(Blackboard, QPoint(2, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Blackboard->CursorShown(); }, 2000));
    EXPECT_EQ(ShownWhole(Blackboard), before);
}

// "Ansicht": the x-y diagram and the activity coefficients instead of the run's picture, each
// described for a screen reader, kept over "Neu" and the next run; the boiling diagram brings
// the run's picture back unchanged. The cursor reads only the boiling diagram.
TEST_F(ViewsAndCursorTest, ViewsBesideTheBoilingDiagram)
{
    QMenu* views = form->findChild<QMenu*>("MenuAnsicht");
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(views->title(), QStringLiteral("Ansicht"));
    const QList<QAction*> bar = form->menuBar()->actions();
    EXPECT_EQ(bar.indexOf(views->menuAction()),
              bar.indexOf(form->findChild<QMenu*>("MenuErgebnis")->menuAction()) + 1);
    QStringList captions;
    for (QAction* a : views->actions())
        captions << (a->isSeparator() ? QStringLiteral("—") : a->text());
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Siedediagramm (T-x-y)"),
                           QStringLiteral("Gleichgewichtsdiagramm (x-y)"),
                           QStringLiteral("Aktivitätskoeffizienten"),
                           QStringLiteral("Aktivitätskoeffizienten (lg γ)"),
                           QStringLiteral("Siedediagramm beim Luftdruck des Messtags"),
                           QStringLiteral("—"), QStringLiteral("Ideale Mischung (Raoult)")}));

    FillIn(MinimumGerman);
    MenuStart->trigger();
    const QImage run = Shown(Blackboard);
    views->actions()[1]->trigger();
    EXPECT_TRUE(Blackboard->ShowsView());
    EXPECT_NE(Shown(Blackboard), run);
    EXPECT_EQ(Blackboard->accessibleName(), QStringLiteral("Gleichgewichtsdiagramm (x-y)"));
    EXPECT_TRUE(Blackboard->accessibleDescription().contains(QStringLiteral("Diagonale")));
    QTest::keyClick(Blackboard, Qt::Key_Right);
    EXPECT_FALSE(Blackboard->CursorShown());

    Press(QKeySequence("Ctrl+N"));
    MenuStart->trigger();
    EXPECT_TRUE(Blackboard->ShowsView()) << "the next run shows the view last chosen";
    views->actions()[2]->trigger();
    EXPECT_TRUE(Blackboard->accessibleDescription().startsWith(
        QStringLiteral("Aktivitätskoeffizienten gamma 1 und gamma 2")));
    views->actions()[0]->trigger();
    EXPECT_FALSE(Blackboard->ShowsView());
    EXPECT_EQ(Shown(Blackboard), run);
    EXPECT_EQ(Blackboard->accessibleName(), QStringLiteral("Siedediagramm"));
}

// A session measured at 800 mbar opens in the view at the day's pressure: the window says which
// pressure it draws, the picture is not the run's, and the session saved keeps the view.
TEST_F(ViewsAndCursorTest, TheViewAtTheDaysPressure)
{
    QTemporaryDir dir;
    TSessionFile s;
    s.inputs = SessionInputs(MinimumAzeotrope);
    s.points = {{0.5, 0.387155458128, 73.684427144770, std::nullopt, true}};
    s.day = {800, std::nullopt};
    s.view = TView::DayPressure;
    const QString path = dir.filePath(QStringLiteral("tag.velmarin"));
    ASSERT_TRUE(WriteAll(path, SessionBytes(s)));
    ASSERT_TRUE(form->OpenSession(path));
    MenuStart->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->AnalysisPending(); }, 60000));
    EXPECT_TRUE(form->findChild<QAction*>("ViewDayPressure")->isChecked());
    EXPECT_TRUE(Blackboard->ShowsView());
    EXPECT_EQ(Blackboard->accessibleName(),
              QStringLiteral("Siedediagramm beim Luftdruck des Messtags"));
    EXPECT_TRUE(Blackboard->accessibleDescription().startsWith(
        QStringLiteral("Siede- und Taulinie des Modells bei 800 mbar, dem Luftdruck des Messtags")))
        << Blackboard->accessibleDescription().toStdString();
    const QImage day = Shown(Blackboard);
    form->findChild<QAction*>("ViewBoiling")->trigger();
    EXPECT_NE(Shown(Blackboard), day);
    form->findChild<QAction*>("ViewDayPressure")->trigger();
    EXPECT_EQ(form->CurrentSession().view, TView::DayPressure);
    EXPECT_EQ(form->CurrentSession().day.pressure, 800);
}

//! The help as a reader reads it: its text, blanks and line breaks as single blanks.
QString HelpText()
{
    QFile file(QStringLiteral(":/help/hilfe.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.toPlainText().simplified();
}

// The help's worked example says what the program gives: its mask (ethanol–water at
// 1013,25 mbar), the azeotrope's coefficients, and the fit to Perry's points with its errors,
// the RMS before and after and χ²/(n−2), each at the decimals the help quotes. A change of the
// model or of the fit that moves one of them fails here until the help says it.
TEST(HelpText, TheWorkedExampleIsWhatTheProgramGives)
{
    const QString help = HelpText();
    ASSERT_FALSE(help.isEmpty());
    const TInputData mask{78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    for (const char* row : {"Siedepunkt Komponente 1 78,3 °C", "Siedepunkt Komponente 2 100 °C",
                            "Verdampfungsenthalpie Komponente 1 38,6 kJ/mol",
                            "Verdampfungsenthalpie Komponente 2 40,7 kJ/mol",
                            "Molenbruch Azeotrop Komponente 1 / 2 0,894 / 0,106",
                            "Siedepunkt Azeotrop 78,15 °C", "Außendruck 1013,25 mbar"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(row))) << "the help's mask: " << row;
    TSimulationState state;
    const TMixtureModel model = DeriveMixtureModel(mask, state);
    const TVanLaarFit fit = FitVanLaar(
        LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv")), mask);
    ASSERT_TRUE(fit.ok && fit.errorA12 && fit.errorA21 && fit.reducedChi2);
    auto f = [](double v, int decimals) { return FixedNumberText(v, decimals); };
    const QString said[] = {
        QStringLiteral("A12 = %1 und A21 = %2.")
            .arg(f(double(model.A12), 3), f(double(model.A21), 3)),
        QStringLiteral("„Koeffizienten anpassen“ A12 = %1 ± %2 und A21 = %3 ± %4")
            .arg(f(fit.A12, 3), f(*fit.errorA12, 3), f(fit.A21, 3), f(*fit.errorA21, 3)),
        QStringLiteral("sinkt von %1 K auf %2 K.").arg(f(fit.rmsDTBefore, 2), f(fit.rmsDTAfter, 2)),
        QStringLiteral("χ²/(n−2) = %1 (n zählt die Abweichungen, nicht die Punkte: hier %2, je %3 "
                       "in T und in y):")
            .arg(f(*fit.reducedChi2, 2))
            .arg(fit.residuals)
            .arg(fit.pointsUsed),
        QStringLiteral("nur auf etwa %1 K genau.").arg(f(fit.rmsDTAfter, 2)),
    };
    for (const QString& s : said)
        EXPECT_TRUE(help.contains(s)) << "the program gives: " << s.toStdString();
}

// The help's calibration example says what the program makes of the worked example's standards
// (tests/CalibrationExample.h): the curve, the range it covers, a reading on one side of the
// maximum and one on both, at the decimals the help quotes.
TEST(HelpText, TheCalibrationExampleIsWhatTheProgramGives)
{
    const QString help = HelpText();
    ASSERT_FALSE(help.isEmpty());
    const TCalibrationSettings example = ExampleCalibration();
    const TCalibration cal = FitCalibration(example.standards, example.properties, example.degree);
    ASSERT_TRUE(cal.ok);
    auto f = [](double v, int decimals) { return FixedNumberText(v, decimals); };
    const std::vector<double>& c = cal.coefficients;
    const TSampleReading one = ReadSample(cal, 1.3500, example.sigmaN);
    const TSampleReading two = ReadSample(cal, 1.3640, example.sigmaN);
    ASSERT_EQ(one.matches.size(), 1u);
    ASSERT_EQ(two.matches.size(), 2u);
    ASSERT_LT(c[3], 0);
    const QString said[] = {
        QStringLiteral("M1 = %1 g/mol, M2 = %2 g/mol (IUPAC), ρ1 = %3 g/cm³, ρ2 = %4 g/cm³")
            .arg(GeneralNumberText(example.properties.M1), GeneralNumberText(example.properties.M2),
                 GeneralNumberText(example.properties.rho1), f(example.properties.rho2, 4)),
        QStringLiteral("n_D = %1 + %2·x(2) + %3·x(2)² − %4·x(2)³ mit s = %5.")
            .arg(f(c[0], 6), f(c[1], 6), f(c[2], 6), f(-c[3], 6), f(cal.residualSD, 6)),
        QStringLiteral("n_D = %1 … %2 ab.").arg(f(one.nLow, 4), f(one.nHigh, 4)),
        QStringLiteral("n_D = 1,3500 ergibt x(2) = %1 ± %2;")
            .arg(f(one.matches[0].x, 4), f(one.matches[0].sigma, 4)),
        QStringLiteral("1,3640 passt zu x(2) = %1 ± %2 und x(2) = %3 ± %4,")
            .arg(f(two.matches[0].x, 3), f(two.matches[0].sigma, 3), f(two.matches[1].x, 3),
                 f(two.matches[1].sigma, 3)),
    };
    for (const QString& s : said)
        EXPECT_TRUE(help.contains(s)) << "the program gives: " << s.toStdString();
}

// "?" gains "Hilfe" (F1) before "Info": the German help, searchable.
TEST_F(ViewsAndCursorTest, HelpFromF1)
{
    QAction* help = form->findChild<QAction*>("MenuHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), QStringLiteral("Hilfe"));
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(N1->actions().indexOf(help), N1->actions().indexOf(MenuInfo) - 1);
    Press(QKeySequence(Qt::Key_F1));
    QWidget* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("HelpWindow") && w->isVisible())
                    window = w;
            return window != nullptr;
        },
        3000));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmarin – Hilfe"));
    auto* browser = window->findChild<QTextBrowser*>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    const QString text = browser->toPlainText();
    for (const char* part : {"Die acht Eingaben", "Clausius–Clapeyron", "van Laar",
                             "nicht berechnet werden kann", "zwischen den beiden Siedepunkten",
                             "Menüs und Tasten", "Messwerte", "Gewichtung", "1 K in T",
                             "Ethanol–Wasser bei 1013 mbar"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    auto* search = window->findChild<QLineEdit*>("HelpSearch");
    ASSERT_NE(search, nullptr);
    search->setText(QStringLiteral("Hebelgesetz"));
    EXPECT_EQ(browser->textCursor().selectedText(), QStringLiteral("Hebelgesetz"));
    // The place is heard with its sentence (by Unicode's rules an arrow starts none) and seen
    // in the middle of the view.
    auto* announcer = window->findChild<QLabel*>("Announcer");
    ASSERT_NE(announcer, nullptr);
    EXPECT_EQ(announcer->text(),
              QStringLiteral("Ein Kästchen nennt den Siedepunkt, die Zusammensetzung des Dampfes "
                             "und den Taupunkt, wo das Zweiphasengebiet schmal ist mit so vielen "
                             "Stellen, dass verschiedene Temperaturen verschieden aussehen. ↑ und "
                             "↓ verschieben eine Temperaturlinie um 0,1 K (mit Umschalt um 1 K): "
                             "liegt sie im Zweiphasengebiet, zeigt das Programm die Konode (Verbindungslinie "
                             "von Flüssigkeit und Dampf bei dieser Temperatur) auf der Seite des "
                             "Azeotrops, auf der die Linie steht, und nach dem Hebelgesetz die "
                             "Anteile von Flüssigkeit und Dampf."));
    const int middle = browser->viewport()->height() / 2;
    EXPECT_NEAR(browser->cursorRect().center().y(), middle, browser->fontMetrics().height());
    // Each Return finds the next place; after the last, the first again.
    const QString word = QStringLiteral("Messwerte");
    const int places = int(text.count(word, Qt::CaseInsensitive));
    ASSERT_GE(places, 3);
    search->setText(word);
    search->setFocus();
    const int first = browser->textCursor().selectionStart();
    int last = first;
    for (int k = 1; k < places; ++k) {
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_GT(browser->textCursor().selectionStart(), last) << "place " << k + 1;
        last = browser->textCursor().selectionStart();
    }
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(browser->textCursor().selectionStart(), first) << "from the top again";
    EXPECT_EQ(browser->textCursor().selectedText().compare(word, Qt::CaseInsensitive), 0);
    EXPECT_EQ(window->findChild<QLabel*>("HelpFound")->text(), QString());
    EXPECT_TRUE(announcer->text().startsWith(QStringLiteral("Von oben: ")));
    search->setText(QStringLiteral("Quecksilberdampf"));
    EXPECT_EQ(window->findChild<QLabel*>("HelpFound")->text(), QStringLiteral("nicht gefunden"));
    EXPECT_EQ(announcer->text(), QStringLiteral("„Quecksilberdampf“ nicht gefunden."));

    // Read by caret: H and Umschalt+H go from heading to heading.
    EXPECT_TRUE(browser->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    auto dottedTop = [browser] {
        const QImage shown = browser->viewport()->grab().toImage();
        int dark = 0;
        for (int x = 4; x < shown.width() - 4; ++x)
            dark += qGray(shown.pixel(x, 1)) < 128;
        return dark;
    };
    EXPECT_LT(dottedTop(), 3) << "the search field has the keys";
    browser->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dottedTop() > browser->width() / 4; }, 2000))
        << "a dotted frame shows that the text has the keys";
    browser->moveCursor(QTextCursor::Start);
    QTest::keyClick(browser, Qt::Key_H);
    EXPECT_EQ(browser->textCursor().block().text(), QStringLiteral("Die acht Eingaben"));
    QTest::keyClick(browser, Qt::Key_H);
    EXPECT_EQ(browser->textCursor().block().text(), QStringLiteral("Was berechnet wird"));
    QTest::keyClick(browser, Qt::Key_H, Qt::ShiftModifier);
    EXPECT_EQ(browser->textCursor().block().text(), QStringLiteral("Die acht Eingaben"));
    window->close();
}
// With 10 000 points of x and y, a view's picture is drawn beside the window: "Ansicht" returns
// at once (it took 50 to 400 ms), the picture follows with the points' markers on it, and the
// boiling diagram comes back as it was.
TEST_F(ViewsAndCursorTest, ViewsOfTenThousandPointsAreDrawnBesideTheWindow)
{
    QTemporaryDir dir;
    TSessionFile session;
    session.inputs = {78.3, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000};
    for (int i = 0; i < 10000; ++i) {
        TMeasuredPoint point;
        point.x = 0.02 + 0.96 * i / 10000;
        point.y = *point.x * 0.9 + 0.05;
        point.T = 78 + 3 * *point.x;
        session.points.push_back(point);
    }
    const QString path = dir.filePath("punkte.velmarin");
    ASSERT_TRUE(WriteAll(path, SessionBytes(session)));
    ASSERT_TRUE(form->OpenSession(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->AnalysisPending(); }, 60000));
    const QImage boiling = ShownWhole(Blackboard);

    auto violet = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == 0xFF7B1FA2u;
        return n;
    };
    for (const char* name : {"ViewEquilibrium", "ViewActivity"}) {
        SCOPED_TRACE(name);
        QElapsedTimer t;
        t.start();
        form->findChild<QAction*>(name)->trigger();
        EXPECT_LT(t.elapsed(), 40) << "the window's thread is free at once";
        ASSERT_TRUE(QTest::qWaitFor([&] { return Blackboard->ShowsView(); }, 10000));
        EXPECT_GT(violet(Shown(Blackboard)), 1000) << "the markers are drawn";
        form->findChild<QAction*>("ViewBoiling")->trigger();
        EXPECT_FALSE(Blackboard->ShowsView());
        EXPECT_EQ(ShownWhole(Blackboard), boiling);
    }
}
