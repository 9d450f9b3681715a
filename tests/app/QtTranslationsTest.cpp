// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "app/MessageBoxes.h"
#include "app/QtTranslations.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>

#include <memory>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

using QtTranslationsTest = WindowFixture;

//! Qt's translation for the window's locale for the life of the object.
struct TranslationScope
{
    // Installing in the initializer means that texts Qt looks up from here on use the given
    // locale. A null result is kept, so a test can tell that there was nothing to install.
    explicit TranslationScope(const QLocale& locale)
        : translator(InstallQtTranslations(*qApp, locale))
    {
    }
    // Takes Qt's translation out again, so tests later in the same process find the texts as they
    // were before. With a null translator there is nothing to undo.
    ~TranslationScope()
    {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    QTranslator* translator;
};

// The search goes through all descendants, so buttons nested inside a button box are found as
// well.
QStringList ButtonTexts(QWidget* widget)
{
    QStringList texts;
    for (QAbstractButton* b : widget->findChildren<QAbstractButton*>())
        texts << b->text();
    return texts;
}

} // namespace

// Qt's dialog, context menu and key names speak German on a German desktop; the program's own
// texts and the English texts of its boxes do not change.
TEST_F(QtTranslationsTest, QtsOwnTextsInGermanTheProgramsUnchanged)
{
    // Declared first and so destroyed last: the menu and the boxes below are gone before the
    // translation is.
    const TranslationScope german{QLocale("de_DE")};
    ASSERT_NE(german.translator, nullptr)
        << "Qt's German translation is missing: bash scripts/setup.sh installs "
           "qt6-translations-l10n";

    FillIn(MinimumGerman);
    MenuStart->trigger();
    // A native dialog has no Qt child buttons that ButtonTexts could read.
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    SeenBox dialog;
    QStringList dialogButtons;
    // Armed before the trigger, because the save dialog holds up the test until it is answered.
    AnswerNextModal(dialog, [&](QWidget* modal) {
        dialogButtons = ButtonTexts(modal);
        static_cast<QDialog*>(modal)->reject();
    });
    MenuSave->trigger();
    EXPECT_TRUE(dialog.shown);
    EXPECT_TRUE(dialogButtons.contains("Abbrechen")) << dialogButtons.join('|').toStdString();

    // The caller owns this menu.
    std::unique_ptr<QMenu> menu(EditT1->createStandardContextMenu());
    QStringList actions;
    // Cuts the shortcut after the tab and the mnemonic mark: "&Paste\tCtrl+V" becomes "Paste".
    for (QAction* a : menu->actions())
        actions << a->text().section(u'\t', 0, 0).remove(u'&');
    EXPECT_TRUE(actions.contains("Einfügen")) << actions.join('|').toStdString();

    // NativeText translates the modifier's name; the portable form would stay "Ctrl+N".
    EXPECT_EQ(MenuNew->shortcut().toString(QKeySequence::NativeText), "Strg+N");
    EXPECT_EQ(MenuClipboard->text(), "In Zwischenablage kopieren");

    SeenBox info;
    AnswerNextModal(info, Click("OK"));
    ShowInformation("Bitte alle Felder ausfüllen!");
    EXPECT_EQ(info.title, "Information");
    EXPECT_EQ(info.buttons, QStringList{"OK"});
    SeenBox error;
    AnswerNextModal(error, Click("OK"));
    ShowGeneralError("Floating point overflow");
    EXPECT_EQ(error.title, "Velmarin");
    EXPECT_EQ(error.buttons, QStringList{"OK"});
}

TEST_F(QtTranslationsTest, AMissingTranslationLeavesEverythingEnglish)
{
    const TranslationScope none{QLocale(QLocale::Swahili)};
    EXPECT_EQ(none.translator, nullptr);
    std::unique_ptr<QMenu> menu(EditT1->createStandardContextMenu());
    QStringList actions;
    for (QAction* a : menu->actions())
        actions << a->text().section(u'\t', 0, 0).remove(u'&');
    EXPECT_TRUE(actions.contains("Paste")) << actions.join('|').toStdString();
}
