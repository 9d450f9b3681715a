// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalibrationExample.h"
#include "FileHelpers.h"
#include "WindowFixture.h"

#include "app/Blackboard.h"
#include "app/CalibrationDialog.h"
#include "app/CalibrationTable.h"
#include "app/MeasuredDialog.h"
#include "app/MeasuredTable.h"
#include "diagram/Overlays.h"
#include "measured/VanLaarFit.h"
#include "report/MeasuredFile.h"
#include "report/Report.h"
#include "report/SessionFile.h"
#include "simulation/Equilibrium.h"
#include "simulation/MixtureModel.h"
#include "texts/NumberTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include <map>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! A block as LibreOffice Calc copies it: a header, decimal commas, an empty cell, a line
//! that is no point.
const QString CopiedBlock = QStringLiteral("x(2) flüssig\ty(2) Dampf\tT [°C]\tp [mbar]\n"
                                           "0,2\t0,17\t79,5\t\n"
                                           "0,5\t0,4\t80\t\n"
                                           "0,7\tzwei\t81\t\n"
                                           "\t0,6\t83\t950\n");

class MeasuredTest : public WindowFixture
{
protected:
    QAction* MenuMeasured() const { return form->findChild<QAction*>("MenuMeasured"); }

    //! Opens "Messwerte …", lets `work` do what a user does in the dialog, and closes it with
    //! the button `close`.
    void InDialog(const std::function<void(TMeasuredDialog*)>& work,
                  const QString& close = QStringLiteral("OK"))
    {
        SeenBox seen;
        AnswerNextModal(seen, [&](QWidget* modal) {
            auto* dialog = qobject_cast<TMeasuredDialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "not the Messwerte dialog: " << modal->windowTitle().toStdString();
                modal->close();
                return;
            }
            // Keys reach the table once the dialog is the active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            work(dialog);
            ModalAnswerer discard(DiscardChanges());
            if (dialog->isVisible())
                QTest::mouseClick(Button(dialog, close), Qt::LeftButton);
        });
        MenuMeasured()->trigger();
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, QStringLiteral("Messwerte"));
        Reactivate();
        WaitForAnalysis();
    }

    //! "Abbrechen" after changes asks first: this answer lets the changes go.
    static std::function<void(QWidget*)> DiscardChanges()
    {
        return [](QWidget* box) {
            if (qobject_cast<QMessageBox*>(box))
                Click(QStringLiteral("&Verwerfen"))(box);
        };
    }

    //! The comparison and fit run beside the window: waits until the window has them (the
    //! limit only guards against a hang).
    void WaitForAnalysis()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->AnalysisPending(); }, 60000));
    }
    //! The same for the dialog's own.
    static void WaitForDialog(TMeasuredDialog* d)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d->Computing(); }, 60000));
    }
    void Start()
    {
        MenuStart->trigger();
        WaitForAnalysis();
    }

    static QAbstractButton* Button(QWidget* dialog, const QString& text)
    {
        // The captions as they read, without the mnemonics' marks (buttons and check boxes).
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (b->text().remove(u'&') == QString(text).remove(u'&'))
                return b;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    static QTableView* Table(QWidget* dialog)
    {
        return dialog->findChild<QTableView*>("MeasuredTable");
    }
    static void GoTo(QWidget* dialog, int row, int column)
    {
        QTableView* table = Table(dialog);
        table->setCurrentIndex(table->model()->index(row, column));
    }
    static QString Said(QWidget* dialog)
    {
        return dialog->findChild<QLabel*>("MeasuredMessage")->text();
    }
    static QString Summary(QWidget* dialog)
    {
        return dialog->findChild<QTextEdit*>("MeasuredSummary")->toPlainText();
    }
    //! Pastes the clipboard into the table with Ctrl+V.
    static void Paste(QWidget* dialog, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        Table(dialog)->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Table(dialog)->hasFocus(); }, 5000));
        QTest::keyClick(Table(dialog), Qt::Key_V, Qt::ControlModifier);
    }
    //! 2 000 dew points, each at a pressure of its own, as pasted: with a fit, every step of it
    //! scans 2 000 dew lines, minutes of work.
    static QString LongFitBlock()
    {
        QString block;
        for (int i = 0; i < 2000; ++i)
            block += QStringLiteral("\t%1\t%2\t%3\n")
                         .arg(QString::number(0.2 + i * 1e-4).replace(u'.', u','))
                         .arg(QString::number(80 + i * 1e-3).replace(u'.', u','))
                         .arg(QString::number(900 + i * 0.01).replace(u'.', u','));
        return block;
    }
    //! Types into a cell as a user does: F2, the text, Return.
    //! The help's ethanol–water mask, and Perry's points pasted as Calc copies them.
    const QStringList HelpsMask{"78,3",  "100",   "38,6",  "40,7",
                                "0,894", "0,106", "78,15", "1013,25"};
    static void PastePerrysPoints(QWidget* dialog)
    {
        Paste(dialog, QString::fromUtf8(
                          ReadAll(QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv")))
                          .replace(u';', u'\t'));
    }
    //! Perry's points pasted, "Koeffizienten anpassen" on, the fit there.
    static void PerrysPointsFitted(TMeasuredDialog* dialog)
    {
        PastePerrysPoints(dialog);
        QTest::mouseClick(Button(dialog, QStringLiteral("Koeffizienten an&passen")),
                          Qt::LeftButton);
        WaitForDialog(dialog);
    }
    static void TypeInCell(QWidget* dialog, int row, int column, const QString& text)
    {
        QTableView* table = Table(dialog);
        table->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return table->hasFocus(); }, 5000));
        GoTo(dialog, row, column);
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits a Return through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != editor; }, 1000));
    }
    static QString Cell(QWidget* dialog, int row, int column)
    {
        const QModelIndex index = Table(dialog)->model()->index(row, column);
        return index.isValid() ? index.data().toString() : QStringLiteral("<none>");
    }
};

} // namespace

// "Berechnung" gains "Messwerte …", enabled at all times, without a shortcut.
TEST_F(MeasuredTest, TheMenuItemStandsBesideTheRun)
{
    QAction* item = MenuMeasured();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Messwerte …"));
    EXPECT_TRUE(item->shortcut().isEmpty());
    EXPECT_EQ(MenuBerechnung->actions().indexOf(item), 2) << "after Neu and Starten";
    EXPECT_TRUE(item->isEnabled());
    FillIn(MinimumGerman);
    Start();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(form->Report().size(), ReportLineCount) << "no points, no section";
}

// The dialog fits a 1280 × 1024 screen at 200 %: at most 620 × 470 logical pixels of its own
// (the title bar and a panel take the rest), with the points and the fit's result in it —
// the table scrolls, no button is cut off.
TEST_F(MeasuredTest, TheDialogFitsAScreenAtTwiceTheSize)
{
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, CopiedBlock);
        QTest::mouseClick(Button(d, QStringLiteral("Koeffizienten an&passen")), Qt::LeftButton);
    });
    FillIn(MinimumGerman);
    Start();
    InDialog([&](TMeasuredDialog* d) {
        WaitForDialog(d);
        ASSERT_TRUE(d->findChild<QTextEdit*>("FitResult")->toPlainText().startsWith(
            QStringLiteral("Angepasst an 3 Messpunkte")));
        const QSize least = d->minimumSizeHint().expandedTo(d->minimumSize());
        EXPECT_LE(least.width(), 620) << least.width();
        EXPECT_LE(least.height(), 470) << least.height();
        d->resize(least);
        QTest::qWait(50);
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            if (!b->isVisible())
                continue;
            const QRect inDialog(b->mapTo(d, QPoint(0, 0)), b->size());
            EXPECT_TRUE(d->rect().contains(inDialog)) << b->text().toStdString();
            EXPECT_GE(b->width(), b->minimumSizeHint().width()) << b->text().toStdString();
        }
        d->resize(640, 470);
    }, QStringLiteral("Abbrechen"));
    // A size the user gave it comes back while it fits the screen, and not beyond the screen.
    const QRect area = form->screen()->availableGeometry();
    InDialog([&](TMeasuredDialog* d) {
        EXPECT_EQ(d->size(), QSize(640, 470));
        d->resize(area.width() + 100, area.height() + 100);
    }, QStringLiteral("Abbrechen"));
    InDialog([&](TMeasuredDialog* d) {
        EXPECT_LE(d->width(), area.width() - 40);
        EXPECT_LE(d->height(), area.height() - 60);
    }, QStringLiteral("Abbrechen"));
}

// A block copied from a spreadsheet: the points taken, the header skipped, the bad line named;
// a cell that cannot hold its text says so and keeps its value; "Abbrechen" drops it all.
TEST_F(MeasuredTest, PastingAndEditingInTheTable)
{
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, CopiedBlock);
        EXPECT_EQ(Table(d)->model()->rowCount(), 3);
        EXPECT_EQ(Said(d), QStringLiteral("3 Messpunkte übernommen (Kopfzeile übersprungen). "
                                          "Nicht lesbar: Zeile 4: y(2) Dampf: „zwei“ ist keine "
                                          "Zahl."));
        EXPECT_EQ(Cell(d, 0, 0), QStringLiteral("0,2"));
        EXPECT_EQ(Cell(d, 2, 3), QStringLiteral("950"));
        EXPECT_EQ(Summary(d), QStringLiteral("3 Messpunkte\ndie Abweichungen vom Modell "
                                             "erscheinen nach „Starten“."));

        TypeInCell(d, 0, 0, QStringLiteral("1,5"));
        EXPECT_EQ(Said(d), QStringLiteral("Zeile 1, x(2) flüssig: 1,5 liegt nicht zwischen 0 "
                                          "und 1. Der Wert bleibt, wie er war."));
        EXPECT_EQ(Cell(d, 0, 0), QStringLiteral("0,2"));
        TypeInCell(d, 0, 2, QStringLiteral("7x"));
        EXPECT_TRUE(Said(d).contains(QStringLiteral("„7x“ ist keine Zahl")));
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("79,5"));
        TypeInCell(d, 0, 0, QStringLiteral("0.25"));
        EXPECT_EQ(Cell(d, 0, 0), QStringLiteral("0,25")) << "shown in the locale's form";
        EXPECT_EQ(Said(d), QString());
    }, QStringLiteral("Abbrechen"));
    EXPECT_TRUE(form->MeasuredPoints().empty());
}

// "Nach x sortieren" moves whole rows: each x keeps its y, T, p and checkbox; a point with y
// alone sorts by its y; a row without either goes last. "OK" hands back what the boxes say.
TEST_F(MeasuredTest, SortingByXMovesWholeRows)
{
    InDialog([&](TMeasuredDialog* d) {
        // Ordered by y, the rows would stand the other way round.
        Paste(d, QStringLiteral("0,7\t0,12\t81\t990\n"
                                "\t0,3\t79\t\n"
                                "0,2\t0,9\t79,5\t\n"));
        // The first row is left out of the fit: its box travels with it.
        QAbstractItemModel* model = Table(d)->model();
        ASSERT_TRUE(model->setData(model->index(0, ColumnUse), Qt::Unchecked, Qt::CheckStateRole));
        Table(d)->setFocus();
        QTest::mouseClick(Button(d, QStringLiteral("Nach x sortieren")), Qt::LeftButton);
        const QStringList expected[] = {
            {"0,2", "0,9", "79,5", ""},
            {"", "0,3", "79", ""},
            {"0,7", "0,12", "81", "990"},
        };
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << Cell(d, row, c);
            EXPECT_EQ(cells, expected[row]);
        }
        EXPECT_EQ(model->index(2, ColumnUse).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_EQ(model->index(0, ColumnUse).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    });
    // "OK" hands the points back with the box: the one at x = 0,7 is left out of the fit.
    const TMeasuredPoints points = form->MeasuredPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(points[0].used);
    EXPECT_TRUE(points[1].used);
    EXPECT_EQ(points[2].x, 0.7);
    EXPECT_FALSE(points[2].used);
}

// The dialog opens with the keys in the table, also after a button last had the focus: Space
// then reaches no "Leeren". Every button, box and field label has a mnemonic of its own.
TEST_F(MeasuredTest, KeysStartInTheTableAndEveryControlHasItsOwnMnemonic)
{
    for (int opening = 0; opening < 2; ++opening) {
        InDialog([&](TMeasuredDialog* d) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Table(d); }, 2000))
                << "opening " << opening;
            if (opening == 0) {
                Paste(d, CopiedBlock);
                Button(d, QStringLiteral("Leeren"))->setFocus();
                return;
            }
            EXPECT_EQ(Table(d)->currentIndex(), Table(d)->model()->index(0, 0));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            EXPECT_EQ(Table(d)->model()->rowCount(), 3) << "Space in the table empties nothing";

            std::map<QChar, QString> letters;
            auto mnemonic = [&](const QString& text) {
                const qsizetype at = text.indexOf(u'&');
                EXPECT_GE(at, 0) << "no mnemonic: " << text.toStdString();
                if (at < 0 || at + 1 >= text.size())
                    return;
                const QChar letter = text[at + 1].toLower();
                const auto [before, added] = letters.emplace(letter, text);
                EXPECT_TRUE(added) << text.toStdString() << " and " << before->second.toStdString();
            };
            // The dialog's own controls, not those of its file dialogs.
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->window() == d)
                    mnemonic(b->text());
            for (QCheckBox* c : d->findChildren<QCheckBox*>())
                if (c->window() == d)
                    mnemonic(c->text());
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->window() == d && l->buddy())
                    mnemonic(l->text());
            EXPECT_GE(letters.size(), 13u);
            // Alt+x sorts, as its caption says.
            QTest::keyClick(d, Qt::Key_X, Qt::AltModifier);
            EXPECT_EQ(Cell(d, 0, 0), QStringLiteral("0,2"));
            EXPECT_EQ(Cell(d, 1, 0), QStringLiteral("0,5"));
        });
    }
}

// Where the keys are is seen: the empty table with a dotted frame and a word on how points
// come in; a button reached with the keys with a dotted frame inside, which the default "OK"
// lacks while another control has the keys.
TEST_F(MeasuredTest, TheFocusIsSeen)
{
    InDialog([&](TMeasuredDialog* d) {
        QTableView* table = Table(d);
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->hasFocus(); }, 2000));
        // The dotted frame runs one pixel inside the viewport's edge: dark dots on white.
        auto framed = [](QWidget* w) {
            const QImage shown = w->grab().toImage();
            int dark = 0;
            for (int x = 4; x < shown.width() - 4; ++x)
                dark += qGray(shown.pixel(x, 1)) < 128;
            return dark > shown.width() / 4;
        };
        EXPECT_TRUE(framed(table->viewport()));
        QTest::keyClick(table, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        ASSERT_NE(next, table);
        EXPECT_FALSE(framed(table->viewport())) << "without the keys, no frame";

        QAbstractButton* ok = Button(d, QStringLiteral("OK"));
        const QImage defaultOnly = ok->grab().toImage();
        ok->setFocus(Qt::TabFocusReason);
        const QImage focused = ok->grab().toImage();
        int dots = 0;
        for (int x = 0; x < focused.width(); ++x)
            dots += qGray(focused.pixel(x, 4)) < 128 && qGray(defaultOnly.pixel(x, 4)) >= 128;
        EXPECT_GT(dots, focused.width() / 4) << "a dotted line inside the focused OK";
    });
}

// Strg+Z takes back each change of the points — a paste, an edit, a removed row, "Leeren" — and
// says which; Strg+Umschalt+Z brings it back. No change is lost by one key.
TEST_F(MeasuredTest, EveryChangeCanBeUndoneAndRedone)
{
    InDialog([&](TMeasuredDialog* d) {
        QAbstractItemModel* model = Table(d)->model();
        Paste(d, CopiedBlock);
        TypeInCell(d, 0, 0, QStringLiteral("0,25"));
        GoTo(d, 1, 0);
        QTest::mouseClick(Button(d, QStringLiteral("Zeilen entfernen")), Qt::LeftButton);
        QTest::mouseClick(Button(d, QStringLiteral("Leeren")), Qt::LeftButton);
        ASSERT_EQ(model->rowCount(), 0);
        Table(d)->setFocus();
        auto press = [&](Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(Table(d), Qt::Key_Z, modifiers);
        };
        const struct
        {
            Qt::KeyboardModifiers keys;
            const char* said;
            int rows;
            const char* firstX;
        } steps[] = {
            {Qt::ControlModifier, "Rückgängig: Leeren.", 2, "0,25"},
            {Qt::ControlModifier, "Rückgängig: Entfernen von Zeile 2.", 3, "0,25"},
            {Qt::ControlModifier, "Rückgängig: Zeile 1, x(2) flüssig.", 3, "0,2"},
            {Qt::ControlModifier, "Rückgängig: Einfügen von 3 Zeilen.", 0, nullptr},
            {Qt::ControlModifier, "Nichts rückgängig zu machen.", 0, nullptr},
            {Qt::ControlModifier | Qt::ShiftModifier, "Wiederhergestellt: Einfügen von 3 Zeilen.", 3,
             "0,2"},
            {Qt::ControlModifier | Qt::ShiftModifier, "Wiederhergestellt: Zeile 1, x(2) flüssig.", 3,
             "0,25"},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.said);
            press(step.keys);
            EXPECT_EQ(Said(d), QString::fromUtf8(step.said));
            EXPECT_EQ(model->rowCount(), step.rows);
            if (step.firstX) {
                EXPECT_EQ(Cell(d, 0, 0), QString::fromUtf8(step.firstX));
            }
        }
        EXPECT_EQ(Cell(d, 1, 0), QStringLiteral("0,5")) << "the removed row is back";
    }, QStringLiteral("Abbrechen"));
}

// Strg+V puts points into the table wherever the keys are in the dialog — on a button after
// "Leeren", in the summary — except in a field being edited, which takes the text itself.
TEST_F(MeasuredTest, StrgVPastesFromAnywhereInTheDialog)
{
    InDialog([&](TMeasuredDialog* d) {
        QAbstractItemModel* model = Table(d)->model();
        Paste(d, CopiedBlock);
        QAbstractButton* clear = Button(d, QStringLiteral("Leeren"));
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_Space);
        ASSERT_EQ(model->rowCount(), 0);
        ASSERT_TRUE(clear->hasFocus());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == d; }, 5000));
        QTest::keyClick(clear, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(model->rowCount(), 3);
        EXPECT_EQ(Cell(d, 0, 0), QStringLiteral("0,2"));

        auto* summary = d->findChild<QTextEdit*>("MeasuredSummary");
        summary->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("0,7\t0,6\t85\n"));
        QTest::keyClick(summary, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(model->rowCount(), 4);

        auto* sigma = d->findChild<QDoubleSpinBox*>();
        ASSERT_NE(sigma, nullptr);
        sigma->setFocus();
        sigma->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("0,2"));
        QTest::keyClick(sigma, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(model->rowCount(), 4) << "the field took the text";
        EXPECT_EQ(sigma->text().left(3), QStringLiteral("0,2"));
    }, QStringLiteral("Abbrechen"));
}

// Escape with changed points asks first, and the default answer keeps them and goes back to the
// table, as it says, from wherever Escape came; without changes it closes at once.
TEST_F(MeasuredTest, EscapeAsksBeforeChangedPointsGo)
{
    InDialog([&](TMeasuredDialog* d) {
        Table(d)->setFocus();
        QTest::keyClick(Table(d), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "nothing changed, nothing asked";
    });
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, CopiedBlock);
        SeenBox question;
        AnswerNextModal(question, [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        auto* summary = d->findChild<QTextEdit*>("MeasuredSummary");
        ASSERT_NE(summary, nullptr);
        summary->setFocus();
        QTest::keyClick(summary, Qt::Key_Escape);
        EXPECT_EQ(question.text, QStringLiteral("Die Änderungen an den Messwerten verwerfen?"));
        EXPECT_EQ(question.buttons,
                  (QStringList{QStringLiteral("&Zurück zur Tabelle"), QStringLiteral("&Verwerfen")}));
        EXPECT_EQ(question.defaultButton, QStringLiteral("&Zurück zur Tabelle"));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Table(d)->model()->rowCount(), 3) << "Return kept the points";
        EXPECT_EQ(d->focusWidget(), Table(d)) << "back to the table";

        AnswerNextModal(question, Click(QStringLiteral("&Verwerfen")));
        QTest::keyClick(Table(d), Qt::Key_Escape);
        // It closes once it has the keys back (here, without a window manager, after a second).
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 3000));
    });
    EXPECT_TRUE(form->MeasuredPoints().empty());
}

// A value at a column's upper limit stands: x = 1, y = 1, the highest boiling point a field
// takes (9999 °C) and the highest outside pressure; one step beyond is refused.
TEST_F(MeasuredTest, ACellAtItsUpperLimitIsTaken)
{
    InDialog([&](TMeasuredDialog* d) {
        QTest::mouseClick(Button(d, QStringLiteral("Zeile hinzufügen")), Qt::LeftButton);
        const char* atLimit[] = {"1", "1", "9999", "999999999999"};
        for (int c = 0; c < 4; ++c) {
            TypeInCell(d, 0, c, QString::fromLatin1(atLimit[c]));
            EXPECT_EQ(Said(d), QString()) << atLimit[c];
            EXPECT_EQ(Cell(d, 0, c), QString::fromLatin1(atLimit[c]));
        }
        ASSERT_EQ(d->Points().size(), 1u);
        EXPECT_EQ(d->Points()[0].x, 1.0);
        EXPECT_EQ(d->Points()[0].T, 9999.0);
        TypeInCell(d, 0, 1, QStringLiteral("1,0001"));
        EXPECT_EQ(Said(d), QStringLiteral("Zeile 1, y(2) Dampf: 1,0001 liegt nicht zwischen 0 "
                                          "und 1. Der Wert bleibt, wie er war."));
        TypeInCell(d, 0, 2, QStringLiteral("9999,01"));
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("9999"));
    }, QStringLiteral("Abbrechen"));
}

// "OK" refuses a row that is no point and says which; rows left empty are no points.
TEST_F(MeasuredTest, OkRefusesAnIncompleteRow)
{
    InDialog([&](TMeasuredDialog* d) {
        QTest::mouseClick(Button(d, QStringLiteral("Zeile hinzufügen")), Qt::LeftButton);
        TypeInCell(d, 0, 0, QStringLiteral("0,3"));
        TypeInCell(d, 0, 2, QStringLiteral("80,2"));
        QTest::mouseClick(Button(d, QStringLiteral("Zeile hinzufügen")), Qt::LeftButton);
        TypeInCell(d, 1, 1, QStringLiteral("0,4"));
        QTest::mouseClick(Button(d, QStringLiteral("Zeile hinzufügen")), Qt::LeftButton);
        QTest::mouseClick(Button(d, QStringLiteral("OK")), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Said(d), QStringLiteral("Zeile 2: T [°C] fehlt. Bitte ergänzen oder die Zeile "
                                          "entfernen."));
        EXPECT_EQ(Table(d)->currentIndex().row(), 1);
        TypeInCell(d, 1, 2, QStringLiteral("85"));
    });
    EXPECT_EQ(form->MeasuredPoints(),
              (TMeasuredPoints{{0.3, std::nullopt, 80.2, std::nullopt},
                               {std::nullopt, 0.4, 85, std::nullopt}}));
}

// After a run: the deviations in the table, the markers on the diagram, the section in the
// report, the points in the spoken description; they survive "Neu" and the next run.
TEST_F(MeasuredTest, ThePointsMeetTheRun)
{
    InDialog([&](TMeasuredDialog* d) { Paste(d, CopiedBlock); });
    ASSERT_EQ(form->MeasuredPoints().size(), 3u);
    FillIn(MinimumGerman);
    Start();

    const QStringList report = form->Report();
    ASSERT_GT(report.size(), ReportLineCount + 3);
    EXPECT_EQ(report[ReportLineCount + 1], QStringLiteral("——————— Messwerte ———————"));
    EXPECT_TRUE(report.contains(QStringLiteral("Messpunkte\t3")));
    EXPECT_TRUE(Blackboard->accessibleDescription().contains(
        QStringLiteral("3 Messpunkte, mittlere quadratische Abweichung der Temperatur")));

    // Filled markers at (x, T), an open one at (y, T): the marker's colour at its ring.
    const QImage shown = Blackboard->grab().toImage();
    const TGraph& g = Blackboard->Graph();
    for (const auto& [composition, t, open] :
         {std::tuple{0.2, 79.5, false}, std::tuple{0.17, 79.5, true}, std::tuple{0.5, 80.0, false}}) {
        const int px = int(g.XToPixel(composition)), py = int(g.YToPixel(t));
        SCOPED_TRACE(composition);
        const QColor marker = QColor::fromRgba(Palette::Marker);
        auto distance = [&marker](const QColor& c) {
            return std::abs(c.red() - marker.red()) + std::abs(c.green() - marker.green()) +
                   std::abs(c.blue() - marker.blue());
        };
        int nearest = 3 * 255; // the ring's ink, somewhere within its radius
        for (int dx = -4; dx <= 4; ++dx)
            nearest = std::min(nearest, distance(shown.pixelColor(px + dx, py)));
        EXPECT_LT(nearest, 30);
        const QColor centre = shown.pixelColor(px, py);
        if (open)
            EXPECT_EQ(centre, QColor(Qt::white)) << centre.name().toStdString();
        else
            EXPECT_LT(distance(centre), 30) << centre.name().toStdString();
    }

    InDialog([&](TMeasuredDialog* d) {
        WaitForDialog(d);
        EXPECT_FALSE(Cell(d, 0, ColumnDT).isEmpty()) << "ΔT after the run";
        EXPECT_EQ(Cell(d, 2, ColumnDy), QString()) << "no Δy for a point without x";
        EXPECT_FALSE(Cell(d, 1, ColumnDy).isEmpty());
        EXPECT_TRUE(Summary(d).startsWith(QStringLiteral("3 Messpunkte\n|ΔT| im Mittel")))
            << Summary(d).toStdString();
    }, QStringLiteral("Abbrechen"));

    Press(QKeySequence("Ctrl+N"));
    EXPECT_EQ(form->MeasuredPoints().size(), 3u);
    Start();
    EXPECT_EQ(form->Report(), report);
}

// "Kurvendaten exportieren …" with measured points, through the window's own dialogs: the CSV
// ends with the points' block as tests/report/data/measured_block.py works it out, and is the
// batch tool's CSV for the same points byte for byte; the DAT file likewise.
TEST_F(MeasuredTest, TheExportedCurveDataCarryThePoints)
{
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, QStringLiteral("0,05\t0,062\t78,45\t1013,25\n0,3\t0,21\t79,6\t\n"
                                "\t0,55\t84,2\t987\n0,9\t\t92,125\t\n"));
    });
    ASSERT_EQ(form->MeasuredPoints().size(), 4u);
    FillIn(MinimumGerman);
    Start();
    auto* exportDialog = form->findChild<QFileDialog*>("ExportDialog");
    exportDialog->setOption(QFileDialog::DontUseNativeDialog);
    QTemporaryDir dir;
    for (const char* name : {"fenster.csv", "fenster.dat"}) {
        SeenBox dialog;
        AnswerNextModal(dialog, ChooseFileNamed(dir.filePath(name)));
        form->findChild<QAction*>("MenuExport")->trigger();
        EXPECT_TRUE(dialog.shown) << name;
        Reactivate();
    }
    const QByteArray csv = ReadAll(dir.filePath("fenster.csv"));
    EXPECT_TRUE(csv.endsWith(
        "\r\n\r\nMesswerte x(2) flüssig;y(2) Dampf;T [°C];p [mbar];T bei p0 [°C];ΔT [K];Δy;Hinweis\r\n"
        "0,05;0,062;78,45;1013,25;78,100787;-0,129259;0,010136;\r\n"
        "0,3;0,21;79,6;;79,600000;1,098427;-0,057270;\r\n"
        ";0,55;84,2;987;84,549816;0,121947;;\r\n"
        "0,9;;92,125;;92,125000;10,990589;;\r\n"))
        << csv.right(400).toStdString();

    QProcess tool;
    tool.start(QStringLiteral(VELMARIN_REPORT_EXE),
               {"--locale", "de_DE", "--measured",
                QStringLiteral(VELMARIN_MEASURED_DATA "/calc-semicolon-comma.csv"), "--csv",
                dir.filePath("werkzeug.csv"), "--dat", dir.filePath("werkzeug.dat"), "78.3", "100",
                "38.6", "40.7", "0.89", "0.11", "78.2", "1000"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(csv, ReadAll(dir.filePath("werkzeug.csv")));
    EXPECT_EQ(ReadAll(dir.filePath("fenster.dat")), ReadAll(dir.filePath("werkzeug.dat")));
}

// A file that cannot be read leaves the table as it was and names its line.
TEST_F(MeasuredTest, LoadingRefusesABadFileAndKeepsTheTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteAll(dir.filePath("schlecht.csv"), "x;y;T\n0,1;0,2;78\n0,2;0,3;7a\n"));
    ASSERT_TRUE(WriteAll(dir.filePath("gut.csv"), "0,1;0,2;78\n0,2;;79\n"));
    auto* loadDialog = form->findChild<QFileDialog*>("MeasuredLoadDialog");
    ASSERT_NE(loadDialog, nullptr);
    loadDialog->setOption(QFileDialog::DontUseNativeDialog);
    // The folder it shows is heard with its file name field.
    QString folder;
    auto load = [&](TMeasuredDialog* d, const char* name) {
        SeenBox seen;
        AnswerNextModal(seen, [&, name](QWidget* modal) {
            auto* field = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            folder = field ? field->accessibleDescription() : QString();
            ChooseFileNamed(dir.filePath(name))(modal);
        });
        QTest::mouseClick(Button(d, QStringLiteral("Laden …")), Qt::LeftButton);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, QStringLiteral("Messwerte laden"));
    };
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, CopiedBlock);
        load(d, "schlecht.csv");
        EXPECT_EQ(Said(d), QStringLiteral("„schlecht.csv“ wurde nicht geladen: Zeile 3: T [°C]: "
                                          "„7a“ ist keine Zahl. Die Tabelle bleibt, wie sie war."));
        EXPECT_EQ(Table(d)->model()->rowCount(), 3);
        load(d, "gut.csv");
        EXPECT_EQ(folder, QStringLiteral("Ordner: ") + QDir::toNativeSeparators(dir.path()));
        EXPECT_EQ(Said(d), QStringLiteral("2 Messpunkte aus „gut.csv“ geladen."));
        EXPECT_EQ(Table(d)->model()->rowCount(), 2);
    });
    EXPECT_EQ(form->MeasuredPoints().size(), 2u);
}

// A block copied from gnuplot's or numpy's output: its '#' lines are comments, skipped
// without a word, and the points between them taken.
TEST_F(MeasuredTest, CommentLinesOfAPasteAreSkipped)
{
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, QStringLiteral("# Ethanol-Wasser, Gruppe 3, Probe 4 verworfen\n"
                                "0,834\t0,491\t84,1\n# Ende der Messung\n0,427\t0,316\t79,3\n"));
        EXPECT_EQ(Said(d), QStringLiteral("2 Messpunkte übernommen."));
        EXPECT_EQ(Table(d)->model()->rowCount(), 2);
        EXPECT_EQ(Cell(d, 1, ColumnX), QStringLiteral("0,427"));
    });
}

// The digits the student types stay as typed: 0,830 and 89,0 in the table, in the report, and
// through the session saved and opened again.
TEST_F(MeasuredTest, TypedDigitsStayThroughASession)
{
    InDialog([&](TMeasuredDialog* d) {
        QTest::mouseClick(Button(d, QStringLiteral("Zeile &hinzufügen")), Qt::LeftButton);
        TypeInCell(d, 0, ColumnX, QStringLiteral("0,830"));
        TypeInCell(d, 0, ColumnY, QStringLiteral("0,600"));
        TypeInCell(d, 0, ColumnT, QStringLiteral("89,0"));
        EXPECT_EQ(Cell(d, 0, ColumnX), QStringLiteral("0,830"));
        EXPECT_EQ(Cell(d, 0, ColumnY), QStringLiteral("0,600"));
        EXPECT_EQ(Cell(d, 0, ColumnT), QStringLiteral("89,0"));
        // Typed again without the zero, it goes.
        TypeInCell(d, 0, ColumnY, QStringLiteral("0,6"));
        EXPECT_EQ(Cell(d, 0, ColumnY), QStringLiteral("0,6"));
    });
    FillIn(MinimumGerman);
    Start();
    EXPECT_TRUE(form->Report().join(u'\n').contains(QStringLiteral("\n0,830\t0,6\t89,0\t\t")))
        << form->Report().join(u'\n').toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath("ziffern.velmarin");
    ASSERT_TRUE(WriteAll(path, SessionBytes(form->CurrentSession())));
    InDialog(
        [&](TMeasuredDialog* d) {
            QTest::mouseClick(Button(d, QStringLiteral("Lee&ren")), Qt::LeftButton);
        },
        QStringLiteral("OK"));
    ASSERT_TRUE(form->MeasuredPoints().empty());
    ASSERT_TRUE(form->OpenSession(path));
    InDialog([&](TMeasuredDialog* d) {
        EXPECT_EQ(Cell(d, 0, ColumnX), QStringLiteral("0,830"));
        EXPECT_EQ(Cell(d, 0, ColumnT), QStringLiteral("89,0"));
    });
}

// The wheel over the table with the keys in it scrolls the rows and the dotted focus frame
// stays at the viewport's edges: what the screen shows (the window's backing store, not a fresh
// drawing) equals the table drawn anew, no piece of the frame left across the rows.
TEST_F(MeasuredTest, TheWheelLeavesNoFrameAcrossTheRows)
{
    InDialog([&](TMeasuredDialog* d) {
        QString rows;
        for (int i = 0; i < 40; ++i)
            rows += QStringLiteral("0,%1\t0,%2\t%3\n")
                        .arg(10 + i)
                        .arg(10 + i)
                        .arg(80 + i * 0.1, 0, 'f', 1)
                        .replace(u'.', u',');
        Paste(d, rows);
        QTableView* table = Table(d);
        QWidget* viewport = table->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          table->visualRect(table->model()->index(2, 1)).center());
        ASSERT_TRUE(table->hasFocus());
        const QPoint at = viewport->rect().center();
        for (int notch = 0; notch < 3; ++notch) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            QCoreApplication::processEvents();
        }
        ASSERT_GT(table->verticalScrollBar()->value(), 0) << "the wheel scrolled";
        QTest::qWait(50);
        const qreal ratio = d->devicePixelRatioF();
        const QRect inWindow(viewport->mapTo(d->window(), QPoint(0, 0)), viewport->size());
        const QImage onScreen = d->screen()
                                    ->grabWindow(d->window()->winId(), inWindow.x(), inWindow.y(),
                                                 inWindow.width(), inWindow.height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage drawnAnew = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(onScreen.size(), drawnAnew.size() * ratio);
        int differing = 0;
        for (int y = 0; y < onScreen.height(); ++y)
            for (int x = 0; x < onScreen.width(); ++x)
                differing += onScreen.pixel(x, y) != drawnAnew.pixel(x, y);
        EXPECT_EQ(differing, 0) << "pixels left from the frame before the scroll";
    });
}

// The fit's switch is a check box, "Koeffizienten anpassen" (Alt+P): its state shows in its
// pixels and a screen reader is given it (the role and the checked state), on and off again.
TEST_F(MeasuredTest, TheFitsSwitchShowsAndSaysItsState)
{
    InDialog([&](TMeasuredDialog* d) {
        auto* box = d->findChild<QCheckBox*>("FitCoefficients");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Koeffizienten an&passen"));
        QAccessibleInterface* said = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(said, nullptr);
        EXPECT_EQ(said->role(), QAccessible::CheckBox);
        EXPECT_EQ(said->text(QAccessible::Name), QStringLiteral("Koeffizienten anpassen"));
        EXPECT_TRUE(said->state().checkable);
        EXPECT_FALSE(said->state().checked);
        // (The mnemonic moves the keys to the box and clicks it a moment later, as a click
        // shows.)
        QTest::keyClick(d, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(box->isChecked());
        EXPECT_TRUE(said->state().checked);
        EXPECT_EQ(QApplication::focusWidget(), box);
        // Heard with what it makes of the fit, wherever the keys are.
        auto* heard = d->findChild<QLabel*>("Announcer");
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->text(), QStringLiteral("Koeffizienten anpassen: an. Die Anpassung folgt "
                                                "nach „Starten“."));
        const QImage on = box->grab().toImage();
        QTest::keyClick(d, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(!box->isChecked());
        EXPECT_FALSE(said->state().checked);
        EXPECT_EQ(heard->text(), QStringLiteral("Koeffizienten anpassen: aus."));
        EXPECT_NE(box->grab().toImage(), on) << "the check mark does not go";
    });
}

// "Anpassen" fits A12 and A21 to the points once a run stands: the dialog shows the result,
// the diagram the dashed lines, the report its section; off again, all of it goes. Too few
// points: the reason, and nothing drawn.
TEST_F(MeasuredTest, FittingTheCoefficientsToThePoints)
{
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, CopiedBlock);
        QTest::mouseClick(Button(d, QStringLiteral("Koeffizienten an&passen")), Qt::LeftButton);
        EXPECT_EQ(d->findChild<QTextEdit*>("FitResult")->toPlainText(),
                  QStringLiteral("Die Anpassung folgt nach „Starten“."));
    });
    FillIn(MinimumGerman);
    Start();
    ASSERT_TRUE(Blackboard->Extras().FittedCurves);
    const QStringList report = form->Report();
    EXPECT_TRUE(report.contains(QStringLiteral("——————— Anpassung (van Laar) ———————")));
    const TVanLaarFit fit = FitVanLaar(form->MeasuredPoints(), MinimumAzeotrope);
    EXPECT_TRUE(report.contains(QStringLiteral("Messpunkte\t3")));
    EXPECT_EQ(Blackboard->Extras().FittedCurves->at(50).T, fit.curves[50].T);
    // Dashed dark-cyan ink where no cyan curve of the run lies: the fitted boiling line.
    const QImage shown = Blackboard->grab().toImage();
    const QImage plain = [&] {
        const TDiagramExtras kept = Blackboard->Extras();
        Blackboard->SetExtras({});
        const QImage image = Blackboard->grab().toImage();
        Blackboard->SetExtras(kept);
        return image;
    }();
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(differing, 300) << "the dashed lines and markers";
    // The cursor reads the fitted coefficients and says so; A switches to the azeotrope's.
    Blackboard->setFocus();
    QTest::keyClick(Blackboard, Qt::Key_Right);
    EXPECT_TRUE(Blackboard->CurrentReading().Text().section(u'\n', 0, 0).endsWith(
        QStringLiteral(" · angepasste Koeffizienten")))
        << Blackboard->CurrentReading().Text().toStdString();
    const double fittedT = Blackboard->CurrentReading().bubble->T;
    EXPECT_NEAR(fittedT, BubblePointAt(WithCoefficients(*ModelOf(MinimumAzeotrope), fit.A12, fit.A21),
                                       Blackboard->CurrentReading().x)->T, 1e-9);
    QTest::keyClick(Blackboard, Qt::Key_A);
    EXPECT_TRUE(Blackboard->CurrentReading().Text().section(u'\n', 0, 0).endsWith(
        QStringLiteral(" · Koeffizienten des Azeotrops")));
    EXPECT_NE(Blackboard->CurrentReading().bubble->T, fittedT);
    QTest::keyClick(Blackboard, Qt::Key_Escape);

    InDialog([&](TMeasuredDialog* d) {
        WaitForDialog(d);
        const QString shownFit = d->findChild<QTextEdit*>("FitResult")->toPlainText();
        EXPECT_TRUE(shownFit.startsWith(QStringLiteral("Angepasst an 3 Messpunkte:\nA12 = ")))
            << shownFit.toStdString();
        EXPECT_TRUE(shownFit.contains(QStringLiteral("RMS ΔT vorher")));
        // The table shows each point against both models, the columns named by their model.
        QTableView* table = Table(d);
        QAbstractItemModel* model = table->model();
        auto heading = [&](int column) {
            return model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        };
        EXPECT_EQ(heading(ColumnDT), QStringLiteral("ΔT Azeotrop [K]"));
        EXPECT_EQ(heading(ColumnDy), QStringLiteral("Δy Azeotrop"));
        EXPECT_EQ(heading(ColumnDTFitted), QStringLiteral("ΔT angepasst [K]"));
        EXPECT_EQ(heading(ColumnDyFitted), QStringLiteral("Δy angepasst"));
        EXPECT_FALSE(table->isColumnHidden(ColumnDTFitted));
        EXPECT_FALSE(table->isColumnHidden(ColumnDyFitted));
        EXPECT_EQ(Cell(d, 0, ColumnDTFitted), FixedNumberText(*fit.deviations[0].dT, 2));
        EXPECT_NE(Cell(d, 0, ColumnDTFitted), Cell(d, 0, ColumnDT));
        // An edit's new fit is heard in brief, in words rather than symbols: the coefficients
        // and the new RMS ΔT; χ² and the rest are in the fit's text.
        TypeInCell(d, 0, 2, Cell(d, 0, 2) + u'1');
        WaitForDialog(d);
        const QString heard = d->findChild<QLabel*>("Announcer")->text();
        EXPECT_TRUE(heard.contains(QStringLiteral("Angepasst an 3 Messpunkte: A12 = ")))
            << heard.toStdString();
        EXPECT_TRUE(heard.contains(QStringLiteral(" plus minus ")) &&
                    heard.contains(QStringLiteral("der Temperatur nachher")) &&
                    !heard.contains(u'·') && !heard.contains(u'|') &&
                    !heard.contains(QStringLiteral("Chi-Quadrat")) && heard.split(u' ').size() < 40)
            << heard.toStdString();
        // Two points removed: one is left, too few.
        GoTo(d, 0, 0);
        QTest::mouseClick(Button(d, QStringLiteral("Zeilen entfernen")), Qt::LeftButton);
        GoTo(d, 0, 0);
        QTest::mouseClick(Button(d, QStringLiteral("Zeilen entfernen")), Qt::LeftButton);
        WaitForDialog(d);
        EXPECT_EQ(d->findChild<QTextEdit*>("FitResult")->toPlainText(),
                  QStringLiteral("Für die Anpassung sind mindestens zwei verwendete Messpunkte "
                                 "nötig, es gibt 1."));
        // No fit: the azeotrope's deviations alone, headed as ever.
        EXPECT_TRUE(Table(d)->isColumnHidden(ColumnDTFitted));
        EXPECT_TRUE(Table(d)->isColumnHidden(ColumnDyFitted));
        EXPECT_EQ(Table(d)->model()->headerData(ColumnDT, Qt::Horizontal).toString(),
                  QStringLiteral("ΔT [K]"));
    });
    EXPECT_FALSE(Blackboard->Extras().FittedCurves) << "nothing drawn";
    EXPECT_EQ(Blackboard->Extras().Markers.size(), 1u) << "the point stays";

    InDialog([&](TMeasuredDialog* d) {
        Paste(d, CopiedBlock);
        QTest::mouseClick(Button(d, QStringLiteral("Koeffizienten an&passen")),
                          Qt::LeftButton); // off
        EXPECT_FALSE(d->findChild<QTextEdit*>("FitResult")->isVisible());
    });
    EXPECT_FALSE(Blackboard->Extras().FittedCurves);
    EXPECT_FALSE(form->Report().contains(QStringLiteral("——————— Anpassung (van Laar) ———————")));
}

// A long comparison and fit run beside the window: meanwhile the table moves with the keys and
// takes an edit, the dialog says the fit is running, and closing the dialog cancels the work.
// 2 000 dew points, each at a pressure of its own, make every step of the fit scan 2 000 dew
// lines: minutes of work.
TEST_F(MeasuredTest, TheDialogAnswersWhileALongFitRuns)
{
    FillIn(MinimumGerman);
    Start();
    const QString block = LongFitBlock();
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, block);
        ASSERT_EQ(Table(d)->model()->rowCount(), 2000);
        QTest::mouseClick(Button(d, QStringLiteral("Koeffizienten an&passen")), Qt::LeftButton);
        auto* fitResult = d->findChild<QTextEdit*>("FitResult");
        EXPECT_EQ(fitResult->toPlainText(), QStringLiteral("Anpassung läuft …"));
        EXPECT_TRUE(d->Computing());

        GoTo(d, 0, 2);
        QTest::keyClick(Table(d), Qt::Key_Down);
        EXPECT_EQ(Table(d)->currentIndex().row(), 1) << "a key handled";
        TypeInCell(d, 0, 2, QStringLiteral("81,5"));
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("81,5")) << "a cell edited";
        EXPECT_TRUE(Summary(d).endsWith(QStringLiteral("Vergleich mit dem Modell läuft …")))
            << Summary(d).toStdString();
        EXPECT_EQ(fitResult->toPlainText(), QStringLiteral("Anpassung läuft …"));
        EXPECT_TRUE(d->Computing()) << "the fit of the edited points runs";

        ModalAnswerer discard(DiscardChanges());
        QTest::mouseClick(Button(d, QStringLiteral("Abbrechen")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 3000));
        EXPECT_FALSE(d->Computing()) << "closing cancels it";
    }, QStringLiteral("Abbrechen"));
    EXPECT_TRUE(form->MeasuredPoints().empty());
    EXPECT_FALSE(form->AnalysisPending());
}

// "In Zwischenablage kopieren" given while a long fit runs waits for it; "Neu" drops the run,
// and with it the copy: the clipboard keeps what it had, the wait's cursor goes, and nothing of
// the dropped run arrives later.
TEST_F(MeasuredTest, ACommandWaitingForTheAnalysisGoesWithItsRun)
{
    const QString block = LongFitBlock();
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, block);
        QTest::mouseClick(Button(d, QStringLiteral("Koeffizienten an&passen")), Qt::LeftButton);
    });
    FillIn(MinimumGerman);
    MenuStart->trigger();
    ASSERT_TRUE(form->AnalysisPending());
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    form->findChild<QAction*>("MenuClipboard")->trigger();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "the copy waits";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));

    MenuNew->trigger();
    EXPECT_FALSE(form->AnalysisPending()) << "the dropped run's analysis is cancelled";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::qWait(300);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
}

// 200 KB of random text pasted: the dialog names a few lines, counts the rest, and stays
// inside the screen.
TEST_F(MeasuredTest, AHugeBadPasteKeepsTheDialogOnTheScreen)
{
    QString junk;
    for (int i = 0; i < 200 * 1024; ++i)
        junk += QChar(char16_t(i % 60 == 59 ? u'\n' : char16_t(33 + (i * 7919) % 94)));
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, junk);
        EXPECT_TRUE(Said(d).contains(QStringLiteral("weitere Zeilen."))) << Said(d).left(300).toStdString();
        QCoreApplication::processEvents();
        const QRect screen = d->screen()->availableGeometry();
        EXPECT_LE(d->frameGeometry().width(), screen.width());
        EXPECT_LE(d->frameGeometry().height(), screen.height());
    }, QStringLiteral("Abbrechen"));
}

// The table keeps the last hundred changes: the hundredth back is the oldest that can be taken
// back, and each is named by what it did.
TEST(MeasuredTableModel, TakesBackTheLastHundredChanges)
{
    TMeasuredTableModel model;
    model.SetPoints({});
    for (int k = 1; k <= 101; ++k)
        model.AppendRows({{0.001 * k, std::nullopt, 80.0, std::nullopt}});
    ASSERT_EQ(model.rowCount(), 101);
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(model.Undo(), QStringLiteral("eine neue Zeile")) << k;
    EXPECT_EQ(model.rowCount(), 1) << "the first change is kept: too old to take back";
    EXPECT_EQ(model.Undo(), QString());
    EXPECT_EQ(model.Redo(), QStringLiteral("eine neue Zeile"));
    EXPECT_EQ(model.rowCount(), 2);
    model.SetPoints({});
    EXPECT_EQ(model.Undo(), QString()) << "points set anew begin a history";
}

namespace {

//! The calibration's worked example as a student pastes it from a spreadsheet: V1, V2, n_D
//! under a heading (tests/CalibrationExample.h; its numbers from calibration_reference.py).
QString ExampleStandardsBlock()
{
    QString block = QStringLiteral("V1 [ml]\tV2 [ml]\tn_D\n");
    for (const TStandard& s : ExampleStandards())
        block += QStringLiteral("%1\t%2\t%3\n")
                     .arg(s.first)
                     .arg(s.second)
                     .arg(QString::number(s.nD, 'f', 4).replace(u'.', u','));
    return block;
}

//! Types `text` into a spin box as a user does: all of it selected, the text, Tab.
void TypeInto(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

} // namespace

// The lab's raw readings: standards by volume pasted into "Kalibrierung …", the components'
// molar masses and densities typed, a cubic; the curve's coefficients, the standards' x(2) and
// deviations as the reference computed them. Back in the table the n_D columns appear; a
// reading of the liquid gives x(2) with its σ, one that fits two compositions is not taken
// until the student picks one, one outside the curve says its range, and "OK" refuses the
// point that has no composition yet.
TEST_F(MeasuredTest, PointsGivenByTheirRefractiveIndex)
{
    InDialog([&](TMeasuredDialog* d) {
        QTableView* table = Table(d);
        EXPECT_TRUE(table->isColumnHidden(ColumnNLiquid)) << "no calibration, no n_D columns";
        EXPECT_TRUE(table->isColumnHidden(ColumnNVapour));
        SeenBox seen;
        AnswerNextModal(seen, [&](QWidget* modal) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            auto* given = modal->findChild<QComboBox*>("StandardsGiven");
            given->setFocus();
            QTest::keyClick(given, Qt::Key_Down); // "Volumina V1, V2 [ml]"
            EXPECT_EQ(given->currentText(), QStringLiteral("Volumina V1, V2 [ml]"));
            TypeInto(modal->findChild<QDoubleSpinBox*>("MolarMass1"), QStringLiteral("46,069"));
            TypeInto(modal->findChild<QDoubleSpinBox*>("MolarMass2"), QStringLiteral("18,015"));
            TypeInto(modal->findChild<QDoubleSpinBox*>("Density1"), QStringLiteral("0,7893"));
            TypeInto(modal->findChild<QDoubleSpinBox*>("Density2"), QStringLiteral("0,9982"));
            TypeInto(modal->findChild<QSpinBox*>("CalibrationDegree"), QStringLiteral("3"));
            QGuiApplication::clipboard()->setText(ExampleStandardsBlock());
            auto* standards = modal->findChild<QTableView*>("StandardsTable");
            standards->setFocus();
            QTest::keyClick(standards, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(modal->findChild<QLabel*>("CalibrationMessage")->text(),
                      QStringLiteral("11 Standards eingefügt."));
            EXPECT_FALSE(given->isEnabled()) << "the way they are given stays with the rows";
            const auto cell = [&](int row, int column) {
                return standards->model()->index(row, column).data().toString();
            };
            EXPECT_EQ(cell(1, StandardColumnFirst), QStringLiteral("9"));
            EXPECT_EQ(cell(1, StandardColumnX), QStringLiteral("0,2643"));
            EXPECT_EQ(cell(6, StandardColumnX), QStringLiteral("0,8291"));
            EXPECT_EQ(cell(0, StandardColumnResidual), QStringLiteral("-0,13"));
            EXPECT_EQ(modal->findChild<QTextEdit*>("CalibrationResult")
                          ->toPlainText()
                          .section(u'\n', 0, 0),
                      QStringLiteral("n_D = (1,361413 ± 0,000095) + (0,012083 ± 0,000844) · x(2) + "
                                     "(0,022742 ± 0,002011) · x(2)² + (-0,063271 ± 0,001292) · "
                                     "x(2)³, durch 11 Standards nach kleinsten Quadraten; "
                                     "Reststreuung s = 0,000096."));
            EXPECT_EQ(modal->findChild<QWidget*>("CalibrationPicture")->accessibleName(),
                      QStringLiteral("Kalibrierkurve mit 11 Standards"));
            QTest::mouseClick(Button(modal, QStringLiteral("OK")), Qt::LeftButton);
        });
        QTest::mouseClick(Button(d, QStringLiteral("Kalibrierung …")), Qt::LeftButton);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, QStringLiteral("Kalibrierung"));
        // The offscreen platform has no window manager to hand the keys back to the dialog
        // (openbox does: calibration_dialog.sh).
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == d; }, 5000));
        QTest::qWait(100);
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_FALSE(table->isColumnHidden(ColumnNLiquid));
        EXPECT_EQ(Said(d), QStringLiteral("Kalibrierung übernommen; Messpunkte lassen sich nun "
                                          "auch mit n_D flüssig und n_D Dampf eingeben."));

        QTest::mouseClick(Button(d, QStringLiteral("Zeile hinzufügen")), Qt::LeftButton);
        TypeInCell(d, 0, ColumnT, QStringLiteral("80"));
        TypeInCell(d, 0, ColumnNLiquid, QStringLiteral("1,3500"));
        EXPECT_EQ(Cell(d, 0, ColumnX), QStringLiteral("0,8413"));
        EXPECT_EQ(Cell(d, 0, ColumnNLiquid), QStringLiteral("1,3500")) << "as written";
        EXPECT_EQ(table->model()->index(0, ColumnX).data(Qt::ToolTipRole).toString(),
                  QStringLiteral("x(2) flüssig = 0,8413 ± 0,0024 (aus n_D)"));
        EXPECT_FALSE(table->model()->flags(table->model()->index(0, ColumnX)) & Qt::ItemIsEditable)
            << "the calibration's, not typed over";

        QTest::mouseClick(Button(d, QStringLiteral("Zeile hinzufügen")), Qt::LeftButton);
        TypeInCell(d, 1, ColumnT, QStringLiteral("79"));
        TypeInCell(d, 1, ColumnNLiquid, QStringLiteral("1,3640"));
        TypeInCell(d, 1, ColumnNVapour, QStringLiteral("1,3700"));
        EXPECT_EQ(Cell(d, 1, ColumnX), QString());
        EXPECT_EQ(Cell(d, 1, ColumnNote),
                  QStringLiteral("n_D flüssig: n_D 1,3640 passt zu x(2) = 0,183 ± 0,015 und "
                                 "x(2) = 0,569 ± 0,009. In der Spalte x(2) flüssig wählen, "
                                 "welche gilt."));
        QTest::mouseClick(Button(d, QStringLiteral("OK")), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible()) << "a point without its composition is refused";
        EXPECT_TRUE(Said(d).startsWith(QStringLiteral("Zeile 2: n_D flüssig: n_D 1,3640 passt")))
            << Said(d).toStdString();
        EXPECT_EQ(table->currentIndex(), table->model()->index(1, ColumnX));

        // The student picks the larger composition, with the keys.
        QTest::keyClick(table, Qt::Key_F2);
        auto* choice = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->count(), 3);
        EXPECT_EQ(choice->itemText(2), QStringLiteral("x(2) flüssig = 0,5688 ± 0,0088 (aus n_D)"));
        QTest::keyClick(choice, Qt::Key_Down);
        QTest::keyClick(choice, Qt::Key_Down);
        QTest::keyClick(choice, Qt::Key_Return);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return Cell(d, 1, ColumnX) == QStringLiteral("0,5688"); }, 1000))
            << Cell(d, 1, ColumnX).toStdString();
        EXPECT_EQ(Cell(d, 1, ColumnNote),
                  QStringLiteral("n_D Dampf: n_D 1,3700 liegt außerhalb des kalibrierten "
                                 "Bereichs 1,3330 … 1,3658."));
        GoTo(d, 1, ColumnNVapour);
        QTest::keyClick(table, Qt::Key_Delete);
        EXPECT_EQ(Cell(d, 1, ColumnNote), QString());
    });
    const TMeasuredPoints points = form->MeasuredPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(*points[0].x, 0.84129606749450683, 1e-10);
    EXPECT_NEAR(*points[0].sigmaX, 0.0024339271361794546, 1e-12);
    EXPECT_EQ(points[0].nLiquid, 1.35);
    EXPECT_NEAR(*points[1].x, 0.5688068376055171, 1e-10);
    EXPECT_EQ(points[1].liquidBranch, TBranch::Upper);
    EXPECT_FALSE(points[1].y);
    const std::optional<TCalibrationSettings> kept = form->CurrentSession().calibration;
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->standards, ExampleStandards());
    EXPECT_EQ(kept->properties, EthanolWaterAt20);
    EXPECT_EQ(kept->degree, 3);
}

// The day's air pressure: points measured at 800 mbar against the minimum azeotrope whose
// boiling points hold at 1000 mbar (at-800-mbar.txt, the model at 800 mbar in 60-digit
// arithmetic: each point lies on it). Typed without a pressure they deviate; with the day's
// 800 mbar each is compared there (ΔT and Δy zero), the dialog says which pressure it uses, the
// mask's "Außendruck" keeps its caption, and the report's points carry the day's pressure.
TEST_F(MeasuredTest, TheDaysPressureIsThePointsPressure)
{
    QString block;
    const QString reference =
        QString::fromUtf8(ReadAll(QStringLiteral(VELMARIN_MEASURED_DATA "/at-800-mbar.txt")));
    for (const QString& line : reference.split(u'\n').mid(1, 5))
        block += line.section(u'\t', 0, 2).replace(u'.', u',') + u'\n';
    FillIn(MinimumGerman);
    Start();
    InDialog([&](TMeasuredDialog* d) {
        Paste(d, block);
        WaitForDialog(d);
        EXPECT_NE(Cell(d, 2, ColumnDT), QStringLiteral("0,00")) << "compared at 1000 mbar";
        TypeInto(d->findChild<QDoubleSpinBox*>("DayPressure"), QStringLiteral("800"));
        TypeInto(d->findChild<QDoubleSpinBox*>("RoomTemperature"), QStringLiteral("21,5"));
        WaitForDialog(d);
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(Cell(d, row, ColumnDT), QStringLiteral("0,00")) << row;
            EXPECT_EQ(Cell(d, row, ColumnDy), QStringLiteral("0,000")) << row;
            EXPECT_EQ(Cell(d, row, ColumnP), QString()) << "the point's own pressure stays empty";
        }
        EXPECT_TRUE(Summary(d).endsWith(
            QStringLiteral("Verglichen wird beim Luftdruck des Messtags, 800 mbar; der Außendruck "
                           "der Eingabe, 1000 mbar, bleibt der Druck der Siedepunkte und des "
                           "Azeotrops.")))
            << Summary(d).toStdString();
        // A point with its own pressure: the dialog no longer speaks for all of them.
        TypeInCell(d, 0, ColumnP, QStringLiteral("800"));
        WaitForDialog(d);
        EXPECT_FALSE(Summary(d).contains(QStringLiteral("Luftdruck des Messtags")))
            << Summary(d).toStdString();
        d->findChild<QTableView*>("MeasuredTable")->setFocus();
        GoTo(d, 0, ColumnP);
        QTest::keyClick(Table(d), Qt::Key_Delete);
    });
    EXPECT_EQ(PanelP0->text(), QStringLiteral("Außendruck  [ mbar ]"));
    EXPECT_EQ(form->CurrentSession().day, (TDayConditions{800, 21.5}));
    const QStringList report = form->Report();
    const qsizetype at = report.indexOf(QStringLiteral("——————— Messwerte ———————"));
    ASSERT_GT(at, 0);
    EXPECT_TRUE(
        report[at + 4].startsWith(QStringLiteral("0,05\t0,051237423452\t72,409891370269\t800\t")))
        << report[at + 4].toStdString();
    EXPECT_TRUE(report[at + 4].contains(QStringLiteral("\t0,000000\t0,000000\t")) ||
                report[at + 4].contains(QStringLiteral("\t-0,000000\t")))
        << report[at + 4].toStdString();
}

// "Kalibrierung" fits a 1280 × 1024 screen at 200 % as the Messwerte dialog does: at most
// 620 × 470 logical pixels with the worked example's standards in it, no button cut off, the
// picture still there.
TEST_F(MeasuredTest, TheCalibrationFitsAScreenAtTwiceTheSize)
{
    TCalibrationDialog d(form.get());
    d.SetCalibration(ExampleCalibration());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QSize least = d.minimumSizeHint().expandedTo(d.minimumSize());
    EXPECT_LE(least.width(), 620) << least.width();
    EXPECT_LE(least.height(), 470) << least.height();
    d.resize(least);
    QTest::qWait(50);
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        const QRect inDialog(b->mapTo(&d, QPoint(0, 0)), b->size());
        EXPECT_TRUE(d.rect().contains(inDialog)) << b->text().toStdString();
        EXPECT_GE(b->width(), b->minimumSizeHint().width()) << b->text().toStdString();
    }
    QWidget* picture = d.findChild<QWidget*>("CalibrationPicture");
    EXPECT_GE(picture->width(), 200);
    EXPECT_GE(picture->height(), 150);
    d.close();
}

// "Ansicht › Ideale Mischung (Raoult)": the window's legend names the dotted lines, the
// Messwerte summary says how far Perry's points are from Raoult's law (8,12 K and 0,142 in
// tests/simulation/ideal_reference.txt) beside the model; switched off, the summary and the
// window's picture are as they were.
TEST_F(MeasuredTest, TheIdealMixtureIsSwitchedOnInTheViewMenu)
{
    const auto Shown = [this] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Blackboard->PictureReady(); }, 10000));
        return Blackboard->grab().toImage();
    };
    FillIn(HelpsMask);
    Start();
    const QImage plain = Shown();
    InDialog([&](TMeasuredDialog* d) {
        PastePerrysPoints(d);
        WaitForDialog(d);
        EXPECT_FALSE(Summary(d).contains(QStringLiteral("Raoult")));
    });
    const QImage withPoints = Shown();
    QAction* ideal = form->findChild<QAction*>("ViewIdeal");
    ASSERT_NE(ideal, nullptr);
    EXPECT_TRUE(ideal->isCheckable());
    EXPECT_FALSE(ideal->isChecked());
    ideal->trigger();
    EXPECT_TRUE(ideal->isChecked());
    const QImage withIdeal = Shown();
    EXPECT_NE(withIdeal, withPoints) << "the dotted lines and their legend";
    // Orange dots where Raoult's law boils x(2) = 0,5 (87,0179 °C, ideal_reference.txt).
    const TGraph& g = Blackboard->Graph();
    const double ratio = withIdeal.devicePixelRatio();
    int orange = 0;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
            const QColor c = withIdeal.pixelColor(int((g.XToPixel(0.5) + dx) * ratio),
                                                  int((g.YToPixel(87.0179) + dy) * ratio));
            orange += c.red() > 180 && c.green() > 80 && c.green() < 160 && c.blue() < 80;
        }
    EXPECT_GT(orange, 0) << "no dot of the ideal boiling line at x(2) = 0,5";
    InDialog(
        [&](TMeasuredDialog* d) {
            WaitForDialog(d);
            EXPECT_TRUE(Summary(d).contains(
                QStringLiteral("Ideale Mischung (Raoult): RMS ΔT 8,12 K, RMS Δy 0,142; Modell ")))
                << Summary(d).toStdString();
        },
        QStringLiteral("Abbrechen"));
    EXPECT_TRUE(form->CurrentSession().ideal);
    ideal->trigger();
    EXPECT_EQ(Shown(), withPoints);
    EXPECT_NE(withPoints, plain);
}

// "verwenden" is heard: the cell says its state, Space switches it and the new state is said
// first, then what it made of the comparison; the note of the row follows.
TEST_F(MeasuredTest, TheUseCellSaysItsState)
{
    FillIn(MinimumGerman);
    Start();
    InDialog(
        [&](TMeasuredDialog* d) {
            Paste(d, CopiedBlock);
            WaitForDialog(d);
            // What the paste took is said first, with the comparison it made, in one
            // announcement (a second one would replace it before it is heard).
            const QString pasted = d->findChild<QLabel*>("Announcer")->text();
            EXPECT_TRUE(pasted.startsWith(QStringLiteral("3 Messpunkte übernommen")) &&
                        pasted.contains(QStringLiteral("3 Messpunkte, mittlere quadratische")))
                << pasted.toStdString();
            GoTo(d, 1, ColumnUse);
            QTableView* table = Table(d);
            QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
            ASSERT_NE(view, nullptr);
            QAccessibleTableInterface* cells = view->tableInterface();
            ASSERT_NE(cells, nullptr);
            QAccessibleInterface* cell = cells->cellAt(1, ColumnUse);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(QAccessible::Name),
                      QStringLiteral("Kontrollkästchen, ausgewählt"));
            EXPECT_TRUE(cell->state().checkable);
            EXPECT_TRUE(cell->state().checked);
            // The columns' headings in words, not symbols read in another voice.
            const auto heading = [&](int column) {
                // Qt 6.4 hands the header cells over unregistered: they are the caller's.
                const QList<QAccessibleInterface*> headers =
                    cells->cellAt(1, column)->tableCellInterface()->columnHeaderCells();
                const QString name =
                    headers.isEmpty() ? QString() : headers.front()->text(QAccessible::Name);
                for (QAccessibleInterface* header : headers)
                    QAccessible::deleteAccessibleInterface(
                        QAccessible::registerAccessibleInterface(header));
                return name;
            };
            EXPECT_EQ(heading(ColumnDT), QStringLiteral("Delta T in Kelvin"));
            EXPECT_EQ(heading(ColumnDy), QStringLiteral("Delta y"));
            EXPECT_EQ(heading(ColumnTAtP0), QStringLiteral("T bei p0 in Grad Celsius"));
            // A check box's tip, read as its description, in words too.
            QAccessibleInterface* errors = QAccessible::queryAccessibleInterface(
                d->findChild<QCheckBox*>("ErrorsFromUncertainties"));
            EXPECT_EQ(errors->text(QAccessible::Description),
                      QStringLiteral("Aus: die Standardfehler werden mit Chi-Quadrat/(n−2) auf "
                                     "die Streuung der Messpunkte skaliert. An: sie folgen allein "
                                     "aus Sigma T und Sigma y."));
            QTest::keyClick(table, Qt::Key_Space);
            WaitForDialog(d);
            EXPECT_EQ(cells->cellAt(1, ColumnUse)->text(QAccessible::Name),
                      QStringLiteral("Kontrollkästchen, nicht ausgewählt"));
            const QString heard = d->findChild<QLabel*>("Announcer")->text();
            EXPECT_TRUE(heard.startsWith(QStringLiteral("Zeile 2 verwenden: nicht ausgewählt. 3 "
                                                        "Messpunkte, mittlere quadratische")))
                << heard.toStdString();
            EXPECT_EQ(Cell(d, 1, ColumnNote), QStringLiteral("nicht verwendet"));
            QTest::keyClick(table, Qt::Key_Space);
            WaitForDialog(d);
            EXPECT_TRUE(d->findChild<QLabel*>("Announcer")
                            ->text()
                            .startsWith(QStringLiteral("Zeile 2 verwenden: ausgewählt.")));
            // Taken back in the table: the keys stay on the cell, which has its old state, and
            // Tab goes on from the table.
            QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
            WaitForDialog(d);
            EXPECT_EQ(table->currentIndex().row(), 1);
            EXPECT_EQ(table->currentIndex().column(), ColumnUse);
            // (Read from the model: offscreen, Qt keeps its cells of the table before the reset.)
            EXPECT_EQ(table->model()->index(1, ColumnUse).data(Qt::AccessibleTextRole).toString(),
                      QStringLiteral("Kontrollkästchen, nicht ausgewählt"));
            ASSERT_TRUE(table->hasFocus());
            QTest::keyClick(table, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Button(d, QStringLiteral("Zeile &hinzufügen")));
        },
        QStringLiteral("Abbrechen"));
}

// A refusal stands in the message line until the keys leave for "Kalibrierung"; back in the
// dialog, it is not read again.
TEST_F(MeasuredTest, AnOldMessageIsNotReadAgainAfterTheCalibration)
{
    InDialog(
        [&](TMeasuredDialog* d) {
            Paste(d, CopiedBlock);
            TypeInCell(d, 0, ColumnX, QStringLiteral("1,5"));
            EXPECT_TRUE(Said(d).contains(QStringLiteral("liegt nicht zwischen 0 und 1")));
            SeenBox calibration;
            AnswerNextModal(calibration,
                            [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
            QTest::mouseClick(Button(d, QStringLiteral("&Kalibrierung …")), Qt::LeftButton);
            EXPECT_EQ(calibration.title, QStringLiteral("Kalibrierung"));
            EXPECT_EQ(Said(d), QString());
        },
        QStringLiteral("Abbrechen"));
}

// As in a spreadsheet: digits typed on a cell start its edit, Return takes it, and F2 right
// after a taken edit opens the next cell's editor again, with no pause between the keys.
TEST_F(MeasuredTest, TypingStartsAnEditAndF2AlwaysOpensOne)
{
    InDialog(
        [&](TMeasuredDialog* d) {
            Paste(d, CopiedBlock);
            QTableView* table = Table(d);
            table->setFocus();
            GoTo(d, 0, ColumnT);
            for (const QChar c : QStringLiteral("81,5"))
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(Cell(d, 0, ColumnT), QStringLiteral("81,5"));
            for (int round = 0; round < 5; ++round) {
                GoTo(d, 1, ColumnT);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_NE(editor, nullptr) << "round " << round << ": no editor";
                editor->selectAll();
                QTest::keyClicks(editor, QStringLiteral("8%1").arg(round));
                QTest::keyClick(editor, Qt::Key_Return);
                EXPECT_EQ(Cell(d, 1, ColumnT), QStringLiteral("8%1").arg(round));
                EXPECT_EQ(QApplication::focusWidget(), table) << "the keys back in the table";
            }
        },
        QStringLiteral("Abbrechen"));
}

// Strg+Z from the fit's text, not the table: the keys stay where they are, and the change taken
// back is said first, then what it made of the comparison and fit.
TEST_F(MeasuredTest, UndoFromOutsideTheTableIsSaid)
{
    FillIn(MinimumGerman);
    Start();
    InDialog(
        [&](TMeasuredDialog* d) {
            Paste(d, CopiedBlock);
            QTest::mouseClick(Button(d, QStringLiteral("Koeffizienten an&passen")), Qt::LeftButton);
            WaitForDialog(d);
            TypeInCell(d, 0, 2, QStringLiteral("80"));
            WaitForDialog(d);
            auto* fit = d->findChild<QTextEdit*>("FitResult");
            fit->setFocus();
            ASSERT_TRUE(fit->hasFocus());
            QTest::keyClick(fit, Qt::Key_Z, Qt::ControlModifier);
            WaitForDialog(d);
            EXPECT_EQ(QApplication::focusWidget(), fit) << "the keys stay in the fit's text";
            // From the fit's switch too; the table is rebuilt, and its current cell stays the
            // one edited (row 2, T), not the first.
            auto* box = d->findChild<QCheckBox*>("FitCoefficients");
            TypeInCell(d, 1, 2, QStringLiteral("81"));
            WaitForDialog(d);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            WaitForDialog(d);
            EXPECT_EQ(QApplication::focusWidget(), box) << "the keys stay on the switch";
            EXPECT_EQ(Table(d)->currentIndex().row(), 1);
            EXPECT_EQ(Table(d)->currentIndex().column(), 2);
            const QString heard = d->findChild<QLabel*>("Announcer")->text();
            EXPECT_TRUE(heard.startsWith(QStringLiteral("Rückgängig: ")) &&
                        heard.contains(QStringLiteral("Angepasst an 3 Messpunkte")))
                << heard.toStdString();
        },
        QStringLiteral("Abbrechen"));
}

// Each view's description names what it draws beside the model, as its legend does: Perry's
// points with their range, the fitted lines with their coefficients (A12 0,7478, A21 0,3971 as
// the fit tests have them) and, in the γ view, the γ they reach at the pure components
// (10^A12 = 5,595, 10^A21 = 2,495); the ideal mixture where it is shown.
TEST_F(MeasuredTest, EachViewsDescriptionNamesWhatItDraws)
{
    FillIn(HelpsMask);
    Start();
    InDialog([&](TMeasuredDialog* d) { PerrysPointsFitted(d); });
    form->findChild<QAction*>("ViewIdeal")->trigger();
    const QString fitted = QStringLiteral(" Gestrichelt die Linien der angepassten Koeffizienten, "
                                          "A12 = 0,7478 und A21 = 0,3971");
    const struct
    {
        const char* action;
        QString drawn;
    } views[] = {
        {"ViewBoiling", QStringLiteral(" 15 Messpunkte als Marken, x(2) von 0,106 bis 0,981.") +
                            fitted + QStringLiteral(". Gepunktet die ideale Mischung (Raoult).")},
        {"ViewEquilibrium", QStringLiteral(" 15 Messpunkte als Marken, x(2) von 0,106 bis 0,981.") +
                                fitted +
                                QStringLiteral(". Gepunktet die ideale Mischung (Raoult).")},
        {"ViewActivity",
         QStringLiteral(" 15 Messpunkte mit gamma 1 und gamma 2 als Marken, x(2) von 0,106 bis "
                        "0,981.") +
             fitted +
             QStringLiteral("; mit ihnen erreicht gamma 1 5,595 bei reiner Komponente 2, gamma 2 "
                            "2,495 bei reiner Komponente 1. Gepunktet die ideale Mischung "
                            "(Raoult).")},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.action);
        form->findChild<QAction*>(v.action)->trigger();
        WaitForAnalysis();
        QTRY_VERIFY(Blackboard->accessibleDescription().endsWith(v.drawn));
    }
    EXPECT_EQ(Blackboard->accessibleDescription().count(QStringLiteral("Gestrichelt")), 1)
        << "said once";
}

// "Konsistenz prüfen" (Alt+I) shows the tests of Perry's points below the fit, says its state
// with them, and "OK" puts the section into the report; off, it is gone from both.
TEST_F(MeasuredTest, TheConsistencyTestsAreShownAndReported)
{
    FillIn(HelpsMask);
    Start();
    InDialog([&](TMeasuredDialog* d) {
        PerrysPointsFitted(d);
        auto* shown = d->findChild<QTextEdit*>("ConsistencyResult");
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->isVisible());
        auto* box = d->findChild<QCheckBox*>("CheckConsistency");
        ASSERT_NE(box, nullptr);
        QTest::keyClick(d, Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(box->isChecked());
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->toPlainText(),
                  QStringLiteral(
                      "Konsistenz (15 Punkte mit x, y und T):\n"
                      "Flächentests (Redlich–Kister, Herington): nicht anwendbar: die Punkte "
                      "reichen nur von x(2) = 0,106 bis 0,981; die Fläche braucht Punkte von "
                      "x(2) ≤ 0,1 bis x(2) ≥ 0,9.\n"
                      "Van Ness: |Δy| im Mittel 0,0018 gegen das angepasste Modell, Index 4 von "
                      "10 (Grenze 0,01): konsistent.\n"
                      "Fredenslund (Legendre-Reihe, 3 Glieder): |Δy| im Mittel 0,0044 (Grenze "
                      "0,01): konsistent. Auffällig: Punkte 2, 3.\n"
                      "Gamma-Offset: γ1 = 0,999 und γ2 = 0,992 am reinen Stoff (Grenze 1 ± "
                      "0,02): konsistent."));
        const QString heard = d->findChild<QLabel*>("Announcer")->text();
        EXPECT_TRUE(heard.startsWith(QStringLiteral("Konsistenz prüfen: an. Konsistenz (15 "
                                                    "Punkte")))
            << heard.toStdString();
        // A point changed: the tests follow it.
        TypeInCell(d, 0, 0, QStringLiteral("0,5"));
        WaitForDialog(d);
        EXPECT_TRUE(shown->toPlainText().startsWith(
            QStringLiteral("Konsistenz (15 Punkte mit x, y und T):\nFlächentests")));
        EXPECT_FALSE(shown->toPlainText().contains(QStringLiteral("0,0018")))
            << "the tests of the changed points";
        TypeInCell(d, 0, 0, QStringLiteral("0,981"));
        WaitForDialog(d);
    });
    EXPECT_TRUE(form->CurrentSession().consistency);
    QTRY_VERIFY(form->Report().contains(QStringLiteral("——————— Konsistenz ———————")));
    EXPECT_TRUE(form->Report().contains(QStringLiteral("van Ness Index (1-10)\t4")));
    InDialog([&](TMeasuredDialog* d) {
        WaitForDialog(d);
        auto* box = d->findChild<QCheckBox*>("CheckConsistency");
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(d->findChild<QTextEdit*>("ConsistencyResult")->isVisible());
        QTest::keyClick(d, Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(!box->isChecked());
        EXPECT_FALSE(d->findChild<QTextEdit*>("ConsistencyResult")->isVisible());
        EXPECT_EQ(d->findChild<QLabel*>("Announcer")->text(),
                  QStringLiteral("Konsistenz prüfen: aus."));
    });
    EXPECT_FALSE(form->CurrentSession().consistency);
    EXPECT_FALSE(form->Report().contains(QStringLiteral("——————— Konsistenz ———————")));
}

// The most standards a calibration holds: the dialog takes them and paints within a blink (the
// picture, some 140 ms of drawing at twice the pixels, is drawn beside the window) and the
// curve appears once drawn: the documents' dark blue of the curve in the picture.
TEST_F(MeasuredTest, AThousandStandardsAreDrawnBesideTheWindow)
{
    TCalibrationSettings many;
    many.properties = EthanolWaterAt20;
    many.degree = 3;
    for (int k = 0; k < MaxCalibrationStandards; ++k) {
        const double v2 = 10.0 * k / (MaxCalibrationStandards - 1);
        many.standards.push_back(
            {TStandardAmount::Volumes, 10 - v2, v2, 1.3614 + 0.001 * v2 - 0.0004 * v2 * v2});
    }
    TCalibrationDialog d(form.get());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // A large window on a large screen: the picture at twice its pixels.
    QWidget* picture = d.findChild<QWidget*>("CalibrationPicture");
    picture->setMinimumSize(1300, 1800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->width() > 2 * 594; }, 2000));
    QElapsedTimer clock;
    clock.start();
    d.SetCalibration(many);
    picture->repaint();
    EXPECT_LT(clock.elapsed(), 100) << "the window's thread";
    const auto blue = [&] {
        const QImage shown = picture->grab().toImage();
        for (int y = 0; y < shown.height(); y += 1)
            for (int x = 0; x < shown.width(); x += 1)
                if (shown.pixel(x, y) == 0xFF1F4E9Cu)
                    return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(blue, 10000)) << "the curve never appeared";
    d.close();
}
