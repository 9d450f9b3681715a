// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of the window: through Qt's accessibility interfaces, which serve
// AT-SPI on Linux and UI Automation on Windows alike.

#include "WindowFixture.h"

#include "app/Blackboard.h"
#include "app/a11y/Accessibility.h"
#include "app/a11y/AnsweredInOrder.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

using AccessibilityTest = WindowFixture;

QString Name(QObject* object)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QString Description(QObject* object)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
    return a ? a->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

//! The names of every node below `a` with the given role.
void Collect(QAccessibleInterface* a, QAccessible::Role role, QStringList& names)
{
    if (!a)
        return;
    if (a->role() == role)
        names << a->text(QAccessible::Name);
    for (int i = 0; i < a->childCount(); ++i)
        Collect(a->child(i), role, names);
}

} // namespace

TEST_F(AccessibilityTest, FieldsSayWhatTheyHold)
{
    const struct
    {
        TNumberEdit* field;
        const char* name;
        const char* description;
    } fields[] = {
        {EditT1, "Siedepunkt Komponente 1 [°C]", "Werte von -273,15 bis 9999"},
        {EditT2, "Siedepunkt Komponente 2 [°C]", "Werte von -273,15 bis 9999"},
        {EditHv1, "Verdampfungsenthalpie Komponente 1 [kJ/mol]",
         "Werte von 0,0001 bis knapp 1 Billion"},
        {EditHv2, "Verdampfungsenthalpie Komponente 2 [kJ/mol]",
         "Werte von 0,0001 bis knapp 1 Billion"},
        {EditX1az, "Molenbruch Azeotrop Komponente 1 [-]", "Werte von 0,0001 bis 0,9999"},
        {EditX2az, "Molenbruch Azeotrop Komponente 2 [-]", "Werte von 0,0001 bis 0,9999"},
        {EditTaz, "Siedepunkt Azeotrop [°C]", "Werte von -273,15 bis 9999"},
        {EditP0, "Außendruck [mbar]", "Werte von 0,0001 bis knapp 1 Billion"},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(Name(f.field), QString::fromUtf8(f.name));
        EXPECT_EQ(Description(f.field), QString::fromUtf8(f.description)) << f.name;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(f.field)->role(),
                  QAccessible::EditableText);
    }
    EXPECT_EQ(PanelSp->text(), "Siedepunkt  [ °C ]") << "the visible caption stays";

    // Moving with Tab, the focused node is the named field with its value.
    EditT1->SetValue(78.3);
    EditP0->setFocus();
    QTest::keyClick(EditP0, Qt::Key_Tab);
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(form.get())->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), "Siedepunkt Komponente 1 [°C]");
    EXPECT_EQ(focused->text(QAccessible::Value), "78,3");

    // The field's text is one attribute run from its start to its end, at every offset: a
    // screen reader that joins runs reads the whole value ("0,11", not "0,1").
    EditX2az->SetValue(0.11);
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(EditX2az)->textInterface();
    ASSERT_NE(text, nullptr);
    for (int offset = 0; offset < 4; ++offset) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 4) << offset;
    }
}

TEST_F(AccessibilityTest, TheHelpMenuIsAnnouncedByName)
{
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->menuBar());
    ASSERT_NE(bar, nullptr);
    QStringList entries;
    for (int i = 0; i < bar->childCount(); ++i)
        entries << bar->child(i)->text(QAccessible::Name);
    EXPECT_EQ(entries, QStringList({"Programm", "Berechnung", "Ergebnis", "Ansicht", "Hilfe"}));
    EXPECT_EQ(N1->menuAction()->text(), "  ? ") << "the caption shown stays";
    QAccessibleInterface* help = bar->child(4);
    EXPECT_EQ(help->role(), QAccessible::MenuItem);
    ASSERT_EQ(help->childCount(), 1);
    EXPECT_EQ(help->child(0)->object(), N1);
    EXPECT_EQ(help->parent()->object(), form->menuBar());
}

// Orca reads a key binding as "mnemonic;path;accelerator", the accelerator in GTK's notation,
// and speaks the accelerator with a menu entry, a button or a check box.
TEST(SpokenKeys, KeyBindingsInTheNotationScreenReadersRead)
{
    const struct
    {
        const char* caption;
        QKeySequence shortcut;
        const char* binding;
    } cases[] = {
        {"Starten", QKeySequence(QStringLiteral("Ctrl+B")), ";;<Control>b"},
        {"&Speichern", QKeySequence(QStringLiteral("Ctrl+S")), "s;;<Control>s"},
        {"Wieder&holen", QKeySequence(QStringLiteral("Ctrl+Shift+Z")), "h;;<Control><Shift>z"},
        {"Hilfe", QKeySequence(Qt::Key_F1), ";;F1"},
        {"&Laden …", QKeySequence(), "l;;"},
        {"Koeffizienten an&passen", QKeySequence(QStringLiteral("Alt+P")), "p;;<Alt>p"},
        {"A && B", QKeySequence(), ""},
        {"Messwerte …", QKeySequence(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AtSpiKeyBinding(QString::fromUtf8(c.caption), c.shortcut),
                  QString::fromUtf8(c.binding))
            << c.caption;
}

// Each key offered to the screen reader waits for its own answer and goes on in the order typed:
// Qt 6.4 matched late answers to the keys typed after them, which lost keys (a late "taken"
// dropped the next one) or passed on keys the screen reader had taken.
TEST(SpokenKeys, AnswersBelongToTheirOwnKeys)
{
    TAnsweredInOrder<std::string> keys;
    const auto tab = keys.Add("Tab");
    const auto enter = keys.Add("KP_Enter");
    const auto right = keys.Add("Right");
    const auto space = keys.Add("space");
    using Keys = std::vector<std::string>;
    // Answered out of order: each waits for the keys before it.
    EXPECT_EQ(keys.Answer(right, false), Keys{});
    EXPECT_EQ(keys.Answer(tab, false), Keys{"Tab"});
    // The screen reader's key goes nowhere and frees the one after it.
    EXPECT_EQ(keys.Answer(enter, true), Keys{"Right"});
    EXPECT_FALSE(keys.Empty());
    // An answer twice, or for a key gone on, changes nothing.
    EXPECT_EQ(keys.Answer(right, true), Keys{});
    EXPECT_EQ(keys.Answer(space, false), Keys{"space"});
    EXPECT_EQ(keys.Answer(space, true), Keys{});
    EXPECT_TRUE(keys.Empty());
    const auto a = keys.Add("a");
    const auto b = keys.Add("b");
    EXPECT_EQ(keys.Answer(b, true), Keys{});
    EXPECT_EQ(keys.Answer(a, false), Keys{"a"});
    EXPECT_TRUE(keys.Empty());
}

TEST_F(AccessibilityTest, MenuEntriesAndButtonsSayTheirKeys)
{
    auto entry = [](QMenu* menu, const QString& name) -> QAccessibleInterface* {
        QAccessibleInterface* m = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; m && i < m->childCount(); ++i)
            if (m->child(i)->text(QAccessible::Name) == name)
                return m->child(i);
        return nullptr;
    };
    QAccessibleInterface* start = entry(MenuBerechnung, QStringLiteral("Starten"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->role(), QAccessible::MenuItem);
    ASSERT_NE(start->actionInterface(), nullptr);
    EXPECT_EQ(start->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_EQ(
        start->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
        QStringList{QStringLiteral(";;<Control>b")});
    EXPECT_EQ(start->text(QAccessible::Accelerator), QStringLiteral("Ctrl+B"))
        << "UI Automation's as Qt has it";
    EXPECT_EQ(start->parent()->object(), MenuBerechnung);
    EXPECT_TRUE(start->state().disabled == !MenuStart->isEnabled());

    // A submenu's entry has its menu as its child and says it opens one.
    QAccessibleInterface* recent = entry(MenuProgramm, QStringLiteral("Zuletzt geöffnet"));
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->childCount(), 1);
    EXPECT_EQ(recent->child(0)->role(), QAccessible::PopupMenu);
    EXPECT_TRUE(recent->state().hasPopup);
    EXPECT_EQ(recent->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::showMenuAction()});
    // The separator before "Beenden" stays a separator.
    QAccessibleInterface* programm = QAccessible::queryAccessibleInterface(MenuProgramm);
    QStringList roles;
    for (int i = 0; i < programm->childCount(); ++i)
        roles << (programm->child(i)->role() == QAccessible::Separator
                      ? QStringLiteral("—")
                      : programm->child(i)->text(QAccessible::Name));
    EXPECT_EQ(roles, QStringList({"Öffnen …", "Sitzung speichern", "Sitzung speichern unter …",
                                  "Zuletzt geöffnet", "—", "Beenden"}));

    // Buttons and check boxes: their underlined letter, with Alt.
    QWidget box;
    auto* load = new QPushButton(QStringLiteral("&Laden …"), &box);
    auto* fit = new QCheckBox(QStringLiteral("Koeffizienten an&passen"), &box);
    fit->setChecked(true);
    auto* plain = new QPushButton(QStringLiteral("OK"), &box);
    QAccessibleInterface* l = QAccessible::queryAccessibleInterface(load);
    EXPECT_EQ(l->role(), QAccessible::Button);
    EXPECT_EQ(l->text(QAccessible::Name), QStringLiteral("Laden …"));
    EXPECT_EQ(l->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{QStringLiteral("l;;<Alt>l")});
    EXPECT_EQ(l->text(QAccessible::Accelerator), QStringLiteral("Alt+L"))
        << "UI Automation's as Qt has it";
    QAccessibleInterface* f = QAccessible::queryAccessibleInterface(fit);
    EXPECT_EQ(f->role(), QAccessible::CheckBox);
    EXPECT_TRUE(f->state().checkable && f->state().checked);
    EXPECT_EQ(
        f->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::toggleAction()),
        QStringList{QStringLiteral("p;;<Alt>p")});
    f->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(fit->isChecked());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(plain)
                    ->actionInterface()
                    ->keyBindingsForAction(QAccessibleActionInterface::pressAction())
                    .isEmpty());
}

TEST_F(AccessibilityTest, TheDiagramHasATextAlternative)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    EXPECT_EQ(Name(Blackboard), "Siedediagramm");
    const QString description = Description(Blackboard);
    for (const char* fact : {"Komponente 1 siedet bei 78,3 °C", "Komponente 2 bei 100 °C",
                             "Molenbruch 0,11 der Komponente 2 siedet bei 78,2 °C",
                             "von 77,5 °C bis 100 °C", "Alle Punkte wurden berechnet."})
        EXPECT_TRUE(description.contains(QString::fromUtf8(fact)))
            << fact << " missing from: " << description.toStdString();

    MenuNew->trigger();
    EXPECT_EQ(Name(Blackboard), "");
    EXPECT_EQ(Description(Blackboard), "");

    FillIn(FailingGerman);
    {
        ModalAnswerer ignore(Click("&Ignore"));
        MenuStart->trigger();
        // Counted and named: the first of them is the first warning's x.
        EXPECT_TRUE(Description(Blackboard)
                        .contains(QStringLiteral("%1 Punkte konnten nicht berechnet werden, bei "
                                                 "x(2) = 0,03, ")
                                      .arg(ignore.answered)))
            << Description(Blackboard).toStdString();
    }
}

// The diagram reached with Tab shows that it has the keys with a dotted frame at its edge; a
// run gives it the focus and leaves the picture as it is drawn.
TEST_F(AccessibilityTest, TheDiagramShowsWhenTabGaveItTheKeys)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Blackboard->hasFocus(); }, 2000));
    auto dottedEdge = [&] {
        const QImage shown = Blackboard->grab().toImage();
        int dark = 0;
        for (int x = 4; x < shown.width() - 4; ++x)
            dark += qGray(shown.pixel(x, 1)) < 128;
        return dark;
    };
    const int afterRun = dottedEdge();
    Blackboard->clearFocus();
    Blackboard->setFocus(Qt::TabFocusReason);
    EXPECT_GT(dottedEdge() - afterRun, Blackboard->width() / 4);
    Blackboard->clearFocus();
    EXPECT_EQ(dottedEdge(), afterRun);
}

// A screen reader speaks what takes the focus: after a run that is the diagram, a picture with
// its description; the covered fields are neither focusable nor showing. "Neu" gives the focus
// back to the first field. (After warning boxes the window manager hands the focus back: the
// test under a real X display with Orca covers that.)
TEST_F(AccessibilityTest, AfterARunTheDiagramHasTheFocusAndTheMaskIsNotShowing)
{
    FillIn(MinimumGerman);
    MenuStart->trigger();
    QAccessibleInterface* diagram = QAccessible::queryAccessibleInterface(Blackboard);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->role(), QAccessible::Graphic);
    EXPECT_TRUE(diagram->state().focused);
    EXPECT_TRUE(diagram->state().focusable);
    EXPECT_EQ(QApplication::focusWidget(), Blackboard);
    for (TNumberEdit* field : {EditT1, EditX2az, EditP0}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
        EXPECT_TRUE(a->state().invisible) << Name(field).toStdString();
        EXPECT_FALSE(a->state().focused) << Name(field).toStdString();
    }

    MenuNew->trigger();
    EXPECT_EQ(QApplication::focusWidget(), EditT1);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(EditT1)->state().invisible);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(EditT1)->state().focused);
}

TEST_F(AccessibilityTest, TheWarningBoxReadsItsTextAndChoices)
{
    FillIn(FailingGerman);
    QStringList texts, buttons;
    bool looked = false;
    ModalAnswerer answer([&](QWidget* box) {
        if (!looked) {
            looked = true;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            Collect(a, QAccessible::StaticText, texts);
            Collect(a, QAccessible::PushButton, buttons);
            EXPECT_EQ(a->text(QAccessible::Name), "Warning");
        }
        Click("&Abort")(box);
    });
    MenuStart->trigger();
    EXPECT_TRUE(texts.contains("T ( x = 0,03 ) konnte nicht berechnet werden."))
        << texts.join('|').toStdString();
    EXPECT_EQ(buttons, QStringList({"Abort", "Ignore"}));
}
