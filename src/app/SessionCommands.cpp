// SPDX-License-Identifier: GPL-3.0-or-later
// The window's sessions: "Öffnen …", "Sitzung speichern", "Sitzung speichern unter …", the last
// sessions, and the one question before unsaved work goes.

#include "app/Blackboard.h"
#include "app/FileDialogs.h"
#include "app/MainForm.h"
#include "app/MessageBoxes.h"
#include "app/NumberEdit.h"
#include "app/a11y/Accessibility.h"
#include "files/SaveFile.h"
#include "inputs/InputFields.h"
#include "texts/WindowTexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace velmarin {

namespace {

//! How many sessions "Zuletzt geöffnet" lists.
constexpr int RecentCount = 5;

//! Where the program keeps what outlives it: ~/.config/velmarin/velmarin.conf.
const QString SettingsName = QStringLiteral("velmarin");
// The key of the list of paths, newest first, that RememberSession() writes and FillRecentMenu()
// reads. Under another key a list already stored would not be found.
const QString RecentKey = QStringLiteral("zuletzt");

} // namespace

void TMainForm::CreateSessionCommands()
{
    SessionOpenDialog = CreateOpenDialog(this, "SessionOpenDialog",
                                         QStringLiteral("Sitzung öffnen"),
                                         {QStringLiteral("Velmarin-Sitzung (*.velmarin)"),
                                          QStringLiteral("Alle Dateien (*)")});
    SessionSaveDialog = CreateSaveDialog(this, "SessionSaveDialog",
                                         QStringLiteral("Sitzung speichern"),
                                         {{"Velmarin-Sitzung (*.velmarin)", "velmarin"}},
                                         QStringLiteral("Sitzung"));
    Work.Forget(CurrentSession());
    FillRecentMenu();
}

TSessionFile TMainForm::CurrentSession() const
{
    return Work.SessionFile();
}

// The question about unsaved work comes before the file dialog, so cancelling either one leaves
// the session as it is.
void TMainForm::MenuOpenClick()
{
    if (!MayLeaveSession())
        return;
    if (const auto path = ChooseFile(SessionOpenDialog))
        OpenSession(*path);
}

// Asks nothing about unsaved work: a caller has to get true from MayLeaveSession() first. Returns
// false where the file could not be read.
bool TMainForm::OpenSession(const QString& path)
{
    // Read into a local, so that a failure halfway leaves the window's session alone.
    TSessionFile session;
    try {
        session = LoadSessionFile(path);
    } catch (const SessionFileError& e) {
        // Nothing is taken from a file that cannot be read whole.
        ShowGeneralError(
            SessionNotOpenedText(QFileInfo(path).fileName(), QString::fromUtf8(e.what())));
        return false;
    }
    ApplySession(session, path);
    return true;
}

void TMainForm::ApplySession(const TSessionFile& session, const QString& path)
{
    const bool complete = Work.Open(session, path);
    EditTable[8] = nullptr;
    // Has to follow Work.Open(), as the path is taken from Work and not from the argument;
    // SaveSessionTo() does the same after MarkSaved().
    RememberSession(Work.SessionPath());
    // Complete inputs run at once, as "Starten" would.
    if (complete)
        StartRun();
}

void TMainForm::MenuSessionSaveClick()
{
    if (Work.SessionPath().isEmpty())
        SaveSessionAs();
    else
        SaveSessionTo(Work.SessionPath());
}

void TMainForm::MenuSessionSaveAsClick()
{
    SaveSessionAs();
}

// False where the dialog is cancelled as well as where writing fails; MayLeaveSession() relies on
// both to keep the session.
bool TMainForm::SaveSessionAs()
{
    const auto path = ChooseFile(SessionSaveDialog);
    return path && SaveSessionTo(*path);
}

bool TMainForm::SaveSessionTo(const QString& path)
{
    // One copy is both written and marked as saved, so that MayLeaveSession() later compares with
    // what the file holds.
    const TSessionFile session = CurrentSession();
    try {
        SaveFile(path, SessionBytes(session), Waiting::Refused);
    } catch (const std::exception& e) {
        // Neither MarkSaved() nor RememberSession() has run at this point: the session still
        // counts as unsaved, and the list of last sessions is unchanged.
        ShowGeneralError(QString::fromUtf8(e.what()));
        return false;
    }
    Work.MarkSaved(session, path);
    RememberSession(Work.SessionPath());
    Announce(this, SavedToText(path));
    return true;
}

// True where the caller may replace or close the session: nothing differs from the saved state,
// the user discards the changes, or saving them succeeded. It compares the sessions themselves and
// keeps no "changed" flag.
bool TMainForm::MayLeaveSession()
{
    if (CurrentSession() == Work.SavedSession())
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Velmarin"), SaveSessionQuestion(),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("SaveSessionQuestion"));
    box.setInformativeText(Work.SessionPath().isEmpty()
                               ? SessionUnsavedText()
                               : SessionChangedText(QFileInfo(Work.SessionPath()).fileName()));
    QPushButton* save = box.addButton(QStringLiteral("&Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    // Return saves, and Escape or closing the box cancels, so work is discarded only by choosing
    // that button.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == discard)
        return true;
    // Cancelling the question falls through to false. So does "Speichern" where the file dialog is
    // cancelled or the write fails, and the work stays in the window.
    return box.clickedButton() == save &&
           (Work.SessionPath().isEmpty() ? SaveSessionAs() : SaveSessionTo(Work.SessionPath()));
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (MayLeaveSession())
        event->accept();
    else
        event->ignore();
}

void TMainForm::RememberSession(const QString& path)
{
    QSettings settings(SettingsName, SettingsName);
    QStringList recent = settings.value(RecentKey).toStringList();
    // Removed first, so that a path known already moves to the front and is not listed twice. From
    // A B C D E, opening C gives C A B D E, and opening F gives F A B C D.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > RecentCount)
        recent.removeLast();
    settings.setValue(RecentKey, recent);
    FillRecentMenu();
}

void TMainForm::FillRecentMenu()
{
    // The menu is rebuilt whole, since a new first entry shifts the numbers of the others.
    MenuRecent->clear();
    const QStringList recent =
        QSettings(SettingsName, SettingsName).value(RecentKey).toStringList();
    int number = 0;
    // The newest session gets the number 1, which is also its access key. The number is put in
    // before the file name, so that a "%1" within a file name is not replaced.
    for (const QString& path : recent) {
        // "&1 versuch.velmarin", the folder in the status tip.
        QAction* a = MenuRecent->addAction(
            QStringLiteral("&%1 %2").arg(++number).arg(QFileInfo(path).fileName()));
        // The entry shows the file name alone; the full path tells apart files of the same name in
        // different folders.
        a->setStatusTip(path);
        a->setToolTip(path);
        // The path is captured by value, as the list it comes from ends with this function while
        // the action lives on.
        connect(a, &QAction::triggered, this, [this, path] {
            if (MayLeaveSession())
                OpenSession(path);
        });
    }
    MenuRecent->setEnabled(!recent.isEmpty());
}

} // namespace velmarin
