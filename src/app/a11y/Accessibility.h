// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program adds to Qt's accessibility, each piece a workaround of its own file that
// names the Qt or Orca version it works around and the test that pins it.

#include <QString>

QT_BEGIN_NAMESPACE
class QAction;
class QEvent;
class QKeySequence;
class QObject;
class QTextEdit;
class QWidget;
QT_END_NAMESPACE

namespace velmarin {

//! Installs what the program adds: line edits whose whole value a screen reader speaks
//! (WholeTextRun.cpp), announcements (Announcer.cpp), fields that say nothing of the selection
//! they drop when the keys leave them (FocusBeforeText.cpp), and menu entries and buttons heard
//! with their keys (SpokenShortcuts.cpp). Once is enough; later calls do nothing.
void InstallAccessibility();
void InstallWholeTextRuns();
void InstallAnnouncements();
void InstallQuietLeaving();
void InstallSpokenShortcuts();

//! A key binding as AT-SPI clients read it, "mnemonic;;accelerator" with the accelerator in
//! GTK's notation: "s;;<Control>s" for "&Speichern" on Ctrl+S, ";;F1", "l;;" for "&Laden"
//! without a shortcut; empty where there is neither.
QString AtSpiKeyBinding(const QString& caption, const QKeySequence& shortcut);

//! Offers read-only text to a screen reader as a document to read by caret and say-all,
//! rather than as a label. Right after it is made: before anything (its name, say) has made
//! Qt offer it otherwise.
void OfferAsDocument(QTextEdit* text);

//! Speaks `text` through the screen reader from `from`'s window, the keys staying where they
//! are.
void Announce(QWidget* from, const QString& text);
//! Makes `window` ready to announce at once (its announcer, found by the name "Announcer").
void PrepareAnnouncements(QWidget* window);

//! Lets a menu bar entry be announced by a name other than its caption ("  ? " is read as
//! "question mark"). Screen readers reach it through Qt's accessibility interfaces, on Linux
//! through AT-SPI and on Windows through UI Automation.
void SetSpokenName(QAction* menuBarEntry, const QString& name);

//! Offers a key the program received to the screen reader before the program acts on it
//! (KeysToScreenReader.cpp): true where it is taken and will come back, as a posted event,
//! unless the screen reader keeps it. The application's notify() asks first.
bool OfferKeyToScreenReader(QObject* receiver, QEvent* event);

//! A number field's focus reaches a screen reader before the changes its focus-in handler
//! makes (FocusBeforeText.cpp).
void AnnounceFocusFirst(QObject* field);

//! While it lives, no change of a number field reaches assistive technology: a paste that fills
//! every field is heard as its result, not as a flood of events in which a screen reader drops
//! the announcement of that result.
class TQuietFields
{
public:
    TQuietFields();
    ~TQuietFields();
    TQuietFields(const TQuietFields&) = delete;
    TQuietFields& operator=(const TQuietFields&) = delete;
};

} // namespace velmarin
