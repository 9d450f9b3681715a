// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window and its dialogs say: the sentences of their messages, of what a screen reader
// is told after a command, of the waits and of the changes that can be taken back. The
// widgets' own captions, labels and tool tips stay with the widgets that show them.

#include <QString>
#include <QStringList>

namespace velmarin {

// The main window.
//! A field's limits, for a screen reader: "Werte von -273,15 bis 9999". A limit of twelve nines
//! is "knapp 1 Billion": read digit by digit, or as a number of twelve digits, it says less.
QString FieldLimitsText(long double lowest, long double highest);
//! A row or column pasted into the mask: "3 Felder ausgefüllt".
QString FieldsFilledText(int filled);
//! The coefficients the cursor reads, where the diagram shows two pairs.
QString AzeotropeCoefficientsName();
QString FittedCoefficientsName();
//! What the window with "Abbrechen" says while a picture or the protocol is made beside the
//! window, and the error box's sentence where it fails (%1: the reason).
QString DiagramCopyWaitText();
QString DiagramCopyFailedText();
QString DiagramSaveWaitText();
QString DiagramSaveFailedText();
QString ProtocolWaitText();
QString ProtocolFailedText();

// Sessions.
//! "„versuch.velmarin“ wurde nicht geöffnet: …. Die Arbeit im Fenster bleibt, wie sie war"
QString SessionNotOpenedText(const QString& name, const QString& reason);
QString SaveSessionQuestion();
//! Why it asks: nothing saved yet, or `name` changed since it was saved.
QString SessionUnsavedText();
QString SessionChangedText(const QString& name);

// The Messwerte dialog.
QString NoPointsYetText();
//! "Zeile 2, x(2) flüssig: …. Der Wert bleibt, wie er war."
QString CellRefusedText(int row, const QString& column, const QString& reason);
QString NothingToUndoText();
QString NothingToRedoText();
QString UndoneText(const QString& what);
QString RedoneText(const QString& what);
QString FitSwitchedText(bool on);
//! "Konsistenz prüfen: an." / "… aus."
QString ConsistencySwitchedText(bool on);
//! After a save: "„protokoll.pdf“ in /home/anna/daten gespeichert.", the folder as the system
//! writes it.
QString SavedToText(const QString& path);
//! A file dialog's folder, said with its file name field: "Ordner: /home/anna/daten".
QString FileDialogFolderText(const QString& folder);
QString TableClearedText();
//! What a paste took: how many points, a header skipped, the table's limit reached, the lines
//! that could not be read (the first few, and how many more).
QString PastedText(int taken, bool headerSkipped, int limitReachedAt, const QStringList& problems,
                   int moreProblems);
QString LoadedText(int points, const QString& name);
//! A file that could not be loaded, with its reason (`name` where the reason is of a line).
QString NotLoadedText(const QString& name, const QString& reason, bool ofALine);
QString IncompletePointText(int row, const QString& problem);
QString DiscardPointChangesQuestion();
//! "1 Messpunkt", "5 Messpunkte".
QString PointsCountText(int points);
QString FitAfterStartText();
QString FitRunningText();
QString DeviationsAfterStartText();
QString ComparisonRunningText();

// The changes of the Messwerte table, as "Rückgängig: …" names them.
QString UseChangeName(int row);
//! What a screen reader says of a "verwenden" cell: "Kontrollkästchen, ausgewählt" or "…, nicht
//! ausgewählt".
QString UseStateText(bool used);
//! After the cell was switched: "Zeile 3 verwenden: nicht ausgewählt."
QString UseSwitchedText(int row, bool used);
QString CellChangeName(int row, const QString& column);
QString RowsAddedName(int rows);
QString RowsRemovedName(int firstRow, int rows);
QString ClearedName();
QString CellsClearedName();
QString SortedName();
QString LoadChangeName(const QString& name);

// The Kalibrierung dialog.
//! "Es fehlt: V2 [ml], n_D."
QString StandardIncompleteText(const QStringList& missing);
//! A pasted line of the wrong width: "erwartet werden 3 Spalten: V1, V2 und n_D".
QString StandardColumnsText(int columns, bool byFraction);
//! "Standard in Zeile 4: Es fehlt: n_D." before OK.
QString IncompleteStandardText(int row, const QString& problem);
QString StandardsPastedText(int taken, const QStringList& problems);
//! "Noch keine Kalibrierkurve: …" where the standards give none.
QString NoCalibrationCurveText(const QString& reason);
QString DiscardCalibrationChangesQuestion();
//! The picture's name for a screen reader: "Kalibrierkurve mit 11 Standards".
QString CalibrationPictureName(int standards);
QString StandardsLoadedText(int standards, const QString& name);
QString PictureCopiedText();
//! The Messwerte dialog took a changed calibration: what it makes of the readings.
QString CalibrationTakenText(bool curve, bool readings);
//! The day's air pressure differs from the mask's by more than this [mbar] and no point has a
//! pressure of its own: the Messwerte dialog says which one the comparison uses.
constexpr double DayPressureNoteAbove = 5;
QString ComparedAtDayPressureText(const QString& dayPressure, const QString& maskPressure);

} // namespace velmarin
