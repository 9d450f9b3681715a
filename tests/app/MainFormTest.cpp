// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "app/Blackboard.h"
#include "app/Fonts.h"
#include "app/Gradient.h"
#include "app/WindowHints.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace velmarin;
using namespace velmarin::testing;

namespace {
using MainFormTest = WindowFixture;

QStringList FieldTexts(const std::array<TNumberEdit*, 8>& table)
{
    QStringList texts;
    for (std::size_t i = 0; i < 8; ++i)
        texts << table[i]->text();
    return texts;
}
} // namespace

TEST_F(MainFormTest, StartState)
{
    EXPECT_EQ(form->windowTitle(), "Velmarin");
    EXPECT_EQ(FieldTexts(Fields), QStringList(8, QString()));
    EXPECT_EQ(Focused(), EditT1);
    EXPECT_FALSE(Blackboard->isVisible());
    EXPECT_EQ(form->LastFractionLeft(), nullptr);
    EXPECT_EQ(form->centralWidget()->size(), QSize(594, 356));
    EXPECT_EQ(Blackboard->Bitmap().Image().size(), QSize(594, 356));
    EXPECT_EQ(Blackboard->Graph().XTitle, "x (2)");
    EXPECT_EQ(Blackboard->Graph().YTitle, "T [°C]");

    // The lower limit is on only for the three temperatures.
    const bool limitOn[] = {true, true, false, false, false, false, true, false};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Fields[i]->HasMinValue(), limitOn[i]) << i;
        EXPECT_EQ(Fields[i]->TabOrder(), int(i));
    }
}

TEST_F(MainFormTest, FixedSizeWindow)
{
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QSize before = form->size();
    form->resize(before + QSize(100, 80));
    QApplication::processEvents();
    EXPECT_EQ(form->size(), before);
    EXPECT_EQ(form->centralWidget()->size(), QSize(594, 356));
}

TEST_F(MainFormTest, LayoutOfFieldsAndPanels)
{
    const struct
    {
        TNumberEdit* field;
        QRect geometry;
    } fields[] = {
        {EditT1, {270, 80, 80, 21}},    {EditT2, {458, 80, 80, 21}},
        {EditHv1, {270, 138, 80, 21}},  {EditHv2, {458, 138, 80, 21}},
        {EditX1az, {270, 198, 80, 21}}, {EditX2az, {458, 198, 80, 21}},
        {EditTaz, {364, 256, 81, 21}},  {EditP0, {364, 316, 81, 21}},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.field->geometry(), f.geometry) << f.field->objectName().toStdString();

    const struct
    {
        QLabel* panel;
        const char* caption;
        QRect geometry;
        const char* hint;
    } panels[] = {
        {PanelK1, "Komponente 1", {216, 0, 189, 59}, ""},
        {PanelK2, "Komponente 2", {404, 0, 189, 59}, ""},
        {PanelRs, "Reinsubstanz", {24, 60, 81, 117}, ""},
        {PanelSp, "Siedepunkt  [ °C ]", {112, 60, 105, 59}, "a = p0 * exp(b/T)"},
        {PanelHv,
         "Verdampfungs - enthalpie  [ kJ/mol ]  ",
         {112, 118, 105, 59},
         "b = Hv / R"},
        {PanelAz, "Azeotrop", {24, 178, 81, 117}, ""},
        {PanelXaz, "Molenbruch  [ - ]", {112, 178, 105, 59}, ""},
        {PanelTaz, "Siedepunkt  [ °C ]", {112, 236, 105, 59}, ""},
        {PanelP0, "Außendruck  [ mbar ]", {0, 296, 217, 59}, ""},
    };
    for (const auto& p : panels) {
        EXPECT_EQ(p.panel->text(), QString::fromUtf8(p.caption));
        EXPECT_EQ(p.panel->geometry(), p.geometry) << p.caption;
        EXPECT_EQ(p.panel->toolTip(), QString::fromUtf8(p.hint)) << p.caption;
        EXPECT_EQ(p.panel->focusPolicy(), Qt::NoFocus) << p.caption;
        EXPECT_TRUE(p.panel->alignment() & Qt::AlignVCenter) << p.caption;
    }
}

// The gradients as a user sees them: pixels of the grabbed client area, against colours worked
// out by hand with the layout's rule (n = min(100, extent) equal bands, band i coloured
// start + (end - start) * i / n, rounded), the button face being Fusion's (239, 239, 239).
TEST_F(MainFormTest, GradientBands)
{
    const QImage shot = form->centralWidget()->grab().toImage();
    ASSERT_EQ(form->centralWidget()->palette().color(QPalette::Button), QColor(239, 239, 239));
    // Component 1's column, rows 58 to 355, 100 bands: money green at the top; row 355 is band
    // 99: 192 + 47 * 0.99 = 238.53, 220 + 19 * 0.99 = 238.81.
    EXPECT_EQ(shot.pixelColor(230, 59), QColor(192, 220, 192));
    EXPECT_EQ(shot.pixelColor(230, 355), QColor(239, 239, 239));
    // Row 200 is band 47 (142 * 100 / 298 = 47.7): 192 + 47 * 0.47 = 214.09, 220 + 19 * 0.47 =
    // 228.93.
    EXPECT_EQ(shot.pixelColor(230, 200), QColor(214, 229, 214));
    // Component 2's column: sky blue at the top; band 47: 166 + 73 * 0.47 = 200.31,
    // 202 + 37 * 0.47 = 219.39, 240 - 0.47 = 239.53.
    EXPECT_EQ(shot.pixelColor(580, 59), QColor(166, 202, 240));
    EXPECT_EQ(shot.pixelColor(580, 200), QColor(200, 219, 240));
    // The header band, rows 0 to 58, 59 bands from button face to white, drawn over the
    // columns' first row: band 30 is 239 + 16 * 30 / 59 = 247.14, band 58 is 254.73.
    EXPECT_EQ(shot.pixelColor(580, 0), QColor(239, 239, 239));
    EXPECT_EQ(shot.pixelColor(580, 30), QColor(247, 247, 247));
    EXPECT_EQ(shot.pixelColor(580, 58), QColor(255, 255, 255))
        << "the header is drawn over the column's first row";
    // The row captions' area, columns 0 to 216 in 100 bands left to right: column 2 is band 0,
    // column 108 band 49 (239 + 16 * 0.49 = 246.84).
    EXPECT_EQ(shot.pixelColor(2, 200), QColor(239, 239, 239));
    EXPECT_EQ(shot.pixelColor(108, 250), QColor(247, 247, 247));
}

TEST_F(MainFormTest, MenuBar)
{
    QStringList titles;
    for (QAction* a : form->menuBar()->actions())
        titles << a->text();
    // The menus of the original program, with "Ansicht" (the views of a run) beside them.
    EXPECT_EQ(titles, QStringList({"Programm", "Berechnung", "Ergebnis", "Ansicht", "  ? "}));
    const struct
    {
        QAction* item;
        const char* caption;
        const char* shortcut;
        bool enabled;
    } items[] = {
        {MenuExit, "Beenden", "", true},
        {MenuNew, "Neu", "Ctrl+N", false},
        {MenuStart, "Starten", "Ctrl+B", true},
        {MenuClipboard, "In Zwischenablage kopieren", "Ctrl+C", false},
        {MenuSave, "Speichern", "Ctrl+S", false},
        {MenuInfo, "Info", "", true},
    };
    for (const auto& i : items) {
        EXPECT_EQ(i.item->text(), i.caption);
        EXPECT_EQ(i.item->shortcut().toString(QKeySequence::PortableText), i.shortcut);
        EXPECT_EQ(i.item->isEnabled(), i.enabled) << i.caption;
        EXPECT_FALSE(i.item->icon().isNull()) << i.caption;
        EXPECT_EQ(i.item->icon().pixmap(16, 16).size(), QSize(16, 16));
    }
}

// Completion of the azeotrope mole fractions as the user moves between fields.
TEST_F(MainFormTest, TabOutOfAMoleFractionCompletesItsPartner)
{
    Type(EditX1az, "0,3");
    Tab();
    EXPECT_EQ(Focused(), EditX2az);
    EXPECT_EQ(EditX2az->text(), "0,7");
    EXPECT_EQ(EditX2az->selectedText(), "0,7") << "typing replaces the completion";
    EXPECT_TRUE(EditX1az->HasMinValue());
    EXPECT_TRUE(EditX2az->HasMinValue());
    EXPECT_EQ(form->LastFractionLeft(), EditX1az);
}

TEST_F(MainFormTest, TheFractionLeftLastWins)
{
    Type(EditX1az, "0,3");
    QTest::mouseClick(EditT1, Qt::LeftButton);
    EXPECT_EQ(EditX2az->text(), "0,7");
    Type(EditX2az, QString()); // click in
    EditX2az->selectAll();
    QTest::keyClicks(EditX2az, "0,4");
    EXPECT_EQ(EditX1az->text(), "0,3") << "nothing completed while typing";
    QTest::mouseClick(EditTaz, Qt::LeftButton);
    EXPECT_EQ(EditX1az->text(), "0,6");
}

TEST_F(MainFormTest, CompletionAtTheLimits)
{
    const struct
    {
        const char* typed;
        const char* own;
        const char* partner;
    } cases[] = {
        {"0,9999", "0,9999", "0,0001"}, // 1 - 0.9999 lies just below 0.0001
        {"0,0001", "0,0001", "0,9999"},
        {"1,5", "0,9999", "0,0001"},
        {"0,25", "0,25", "0,75"},
    };
    for (const auto& c : cases) {
        Enter(EditX1az, c.typed);
        EXPECT_EQ(EditX1az->text(), c.own) << c.typed;
        EXPECT_EQ(EditX2az->text(), c.partner) << c.typed;
    }
}

TEST_F(MainFormTest, NegativeFractionLeftTheFirstTime)
{
    // The commit keeps -0,2 (limit still off); the exit handler switches the limit on.
    Enter(EditX1az, "-0,2");
    EXPECT_EQ(EditX1az->text(), "0,0001");
    EXPECT_EQ(EditX2az->text(), "0,9999");

    Enter(EditHv1, "-5");
    EXPECT_EQ(EditHv1->text(), "0,0001");
}

TEST_F(MainFormTest, ClearedFieldsAndEmptyOnes)
{
    // Left empty the first time: limit stays off, nothing is completed.
    Enter(EditX1az, "");
    EXPECT_FALSE(EditX1az->HasMinValue());
    EXPECT_EQ(form->LastFractionLeft(), EditX1az);
    EXPECT_TRUE(EditX2az->IsEmpty());

    // Filled, then cleared: 0,0001 and the partner 0,9999.
    Enter(EditX1az, "0,3");
    QTest::mouseClick(EditX1az, Qt::LeftButton);
    EditX1az->selectAll();
    QTest::keyClick(EditX1az, Qt::Key_Delete);
    Tab();
    EXPECT_EQ(EditX1az->text(), "0,0001");
    EXPECT_EQ(EditX2az->text(), "0,9999");

    Enter(EditP0, "1000");
    Enter(EditP0, "");
    EXPECT_EQ(EditP0->text(), "0,0001");

    // A zero typed into P0 the first time leaves it empty, limit off.
    Enter(EditHv2, "0");
    EXPECT_TRUE(EditHv2->IsEmpty());
    EXPECT_FALSE(EditHv2->HasMinValue());
}

TEST_F(MainFormTest, LeavingHvOrP0EmptiesSlot8)
{
    Enter(EditX2az, "0,4");
    EXPECT_EQ(form->LastFractionLeft(), EditX2az);
    EXPECT_EQ(EditX1az->text(), "0,6");
    // Temperature fields keep slot 8; the completion repeats with the same result.
    EditTaz->setFocus();
    Tab();
    EXPECT_EQ(form->LastFractionLeft(), EditX2az);
    Tab(); // leaves EditP0
    EXPECT_EQ(form->LastFractionLeft(), nullptr);
    // No completion any more until a mole fraction is left again.
    EditX1az->SetValue(0.5);
    Tab();
    EXPECT_EQ(EditX2az->text(), "0,4");
}

TEST_F(MainFormTest, FocusToADialogAndBackRunsNoHandler)
{
    Type(EditX1az, "0,3");
    Tab(); // EditX2az, completed to 0,7
    ASSERT_EQ(form->LastFractionLeft(), EditX1az);
    EditX2az->selectAll();
    QTest::keyClicks(EditX2az, "0,45");
    SeenBox seen;
    AnswerNextModal(seen, Click("OK"));
    MenuInfo->trigger(); // the about box takes the focus
    EXPECT_TRUE(seen.shown);
    Reactivate();
    EXPECT_EQ(Focused(), EditX2az);
    EXPECT_EQ(EditX2az->text(), "0,45") << "committed";
    EXPECT_EQ(form->LastFractionLeft(), EditX1az) << "no exit handler ran";
    EXPECT_EQ(EditX1az->text(), "0,3") << "no enter handler ran";
}

TEST_F(MainFormTest, AboutBox)
{
    EXPECT_EQ(about->windowTitle(), "Info");
    EXPECT_EQ(about->size(), QSize(212, 153));
    QStringList texts;
    for (QLabel* l : about->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            texts << l->text();
    EXPECT_TRUE(texts.contains("Velmarin für Windows"));
    EXPECT_TRUE(texts.contains("Version 1.1"));
    auto* ok = about->findChild<QPushButton*>("OKButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), QRect(67, 120, 75, 25));

    // Escape does not close it; Enter does.
    SeenBox seen;
    bool visibleAfterEscape = false;
    AnswerNextModal(seen, [&](QWidget* box) {
        QTest::keyClick(box, Qt::Key_Escape);
        visibleAfterEscape = box->isVisible();
        QTest::keyClick(box, Qt::Key_Return);
    });
    const QStringList before = FieldTexts(Fields);
    MenuInfo->trigger();
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(visibleAfterEscape);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(about->result(), QDialog::Accepted);
    EXPECT_EQ(FieldTexts(Fields), before);
    EXPECT_TRUE(MenuStart->isEnabled());
}

// The about box in its own font, with "Velmarin für Windows" inside the panel's two bevels,
// the outer one on the panel's outermost pixels.
TEST_F(MainFormTest, AboutBoxFontAndBevels)
{
    auto* name = about->findChild<QLabel*>("ProductName");
    auto* panel = about->findChild<QWidget*>("Panel1");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(QFontInfo(name->font()).family(), "MS Sans Serif")
        << "Wine's MS Sans Serif is missing: bash scripts/setup.sh installs fonts-wine";

    const QImage shot = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb light = panel->palette().color(QPalette::Light).rgb();
    const QRgb dark = panel->palette().color(QPalette::Dark).rgb();
    const QRgb face = shot.pixel(100, 60);
    EXPECT_EQ(shot.pixel(194, 50), light) << "outer bevel, right";
    EXPECT_EQ(shot.pixel(50, 104), light) << "outer bevel, bottom";
    EXPECT_EQ(shot.pixel(0, 50), dark) << "outer bevel, left";
    EXPECT_EQ(shot.pixel(193, 50), dark) << "inner bevel, right";
    for (int y = name->y(); y <= name->geometry().bottom(); ++y) {
        EXPECT_EQ(shot.pixel(193, y), dark) << "the text crosses the inner bevel, row " << y;
        EXPECT_EQ(shot.pixel(194, y), light) << "the text crosses the outer bevel, row " << y;
        EXPECT_EQ(shot.pixel(192, y), face) << "no ink touches the bevel, row " << y;
    }
}

// On a scaled screen the bitmap-only MS Sans Serif would be drawn as small glyphs far apart:
// there the about box takes a scalable face that sets its texts to the same widths, so that
// they stay inside the bevels.
TEST_F(MainFormTest, AboutBoxFontOnScaledScreensIsScalableAndAsWide)
{
    const QFont bitmap = AboutBoxFont(1);
    ASSERT_EQ(QFontInfo(bitmap).family(), "MS Sans Serif");
    EXPECT_FALSE(QFontDatabase::isSmoothlyScalable("MS Sans Serif")) << "only bitmaps";
    for (const double ratio : {1.25, 1.5, 2.0}) {
        const QFont scaled = AboutBoxFont(ratio);
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(QFontInfo(scaled).family())) << ratio;
        EXPECT_EQ(QFontInfo(scaled).pixelSize(), 11) << ratio;
        for (const char* text :
             {"Velmarin für Windows", "Version 1.1", "Siedediagramme binärer Azeotrope"})
            EXPECT_NEAR(QFontMetrics(scaled).horizontalAdvance(QString::fromUtf8(text)),
                        QFontMetrics(bitmap).horizontalAdvance(QString::fromUtf8(text)), 1)
                << ratio << ": " << text;
    }
}

// Two-line captions keep a blank row between the lines: the font's own line spacing, not a
// pitch at which descenders touch the next line's ascenders.
TEST_F(MainFormTest, TwoLineCaptionsKeepTheirLinesApart)
{
    const QImage shot = form->centralWidget()->grab().toImage();
    for (QLabel* panel : {PanelHv, PanelSp, PanelP0}) {
        const QRect r = panel->geometry();
        QList<int> inkedRows;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(shot.pixel(x, y)) < 100) {
                    inkedRows << y;
                    break;
                }
        // Lines are apart by two blank rows at least (one blank row parts an i's dot from its
        // stem).
        int lines = inkedRows.isEmpty() ? 0 : 1;
        for (int i = 1; i < inkedRows.size(); ++i)
            lines += inkedRows[i] > inkedRows[i - 1] + 2;
        EXPECT_EQ(lines, panel == PanelHv ? 2 : 1) << panel->objectName().toStdString();
    }
}

// The window's icon is the picture the package installs into the desktop's icon theme.
TEST_F(MainFormTest, WindowIconIsTheInstalledIcon)
{
    const QIcon icon = form->windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 48, 256}) {
        const QString path = QStringLiteral(VELMARIN_ICON_FOLDER "/hicolor/%1x%1/apps/"
                                                                 "org.velmarin.Velmarin.png")
                                 .arg(size);
        const QImage installed(path);
        ASSERT_FALSE(installed.isNull()) << path.toStdString();
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                  installed.convertToFormat(QImage::Format_ARGB32))
            << size;
    }
}

// A desktop matches the running window with its entry: by the desktop file name (Wayland's app
// id, the portals) and by the class of the X11 window, which the entry names as StartupWMClass.
TEST_F(MainFormTest, TheDesktopKnowsTheRunningWindow)
{
    SetApplicationIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.velmarin.Velmarin");
    QFile entry(QStringLiteral(VELMARIN_PACKAGING_FOLDER "/") + QGuiApplication::desktopFileName() +
                ".desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << "the entry of that name";
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    EXPECT_TRUE(lines.contains("StartupWMClass=" + QCoreApplication::applicationName()));
    EXPECT_TRUE(lines.contains("StartupNotify=true"));
    // One main category, so that the menu lists the program once.
    EXPECT_TRUE(lines.contains("Categories=Education;Chemistry;"));
}
