// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/WindowTexts.h"

#include "texts/NumberTexts.h"

#include <QDir>
#include <QFileInfo>

namespace velmarin {

// Words the German sentences of the window and its dialogs, as fixed texts or with numbers, names
// and reasons filled in. The functions keep no state and check little: the caller decides when a
// sentence applies. Some return fragments that others complete, as the names of changes do for
// UndoneText and RedoneText, so whether a text brings its own full stop matters when two are
// combined.
QString FieldLimitsText(long double lowest, long double highest)
{
    // The comparison is made on the formatted text, not on the number, so it holds only while
    // GeneralNumberText writes twelve nines without grouping or exponent.
    const auto spoken = [](long double limit) {
        const QString text = GeneralNumberText(limit);
        return text == QLatin1String("999999999999") ? QStringLiteral("knapp 1 Billion") : text;
    };
    return QStringLiteral("Werte von %1 bis %2").arg(spoken(lowest), spoken(highest));
}

QString FieldsFilledText(int filled)
{
    // Only exactly 1 takes the singular; 0 reads "0 Felder ausgefüllt". The other counted texts
    // that have a singular choose in the same way.
    return filled == 1 ? QStringLiteral("1 Feld ausgefüllt")
                       : QStringLiteral("%1 Felder ausgefüllt").arg(filled);
}

QString AzeotropeCoefficientsName()
{
    return QStringLiteral("Koeffizienten des Azeotrops");
}

QString FittedCoefficientsName()
{
    return QStringLiteral("angepasste Koeffizienten");
}

QString DiagramCopyWaitText()
{
    return QStringLiteral("Das Diagramm wird kopiert …");
}

// Returned with %1 still open: the caller has to fill in the reason. The texts for a failed save
// and a failed protocol work the same way.
QString DiagramCopyFailedText()
{
    return QStringLiteral("Das Diagramm wurde nicht kopiert: %1");
}

QString DiagramSaveWaitText()
{
    return QStringLiteral("Das Diagramm wird gespeichert …");
}

QString DiagramSaveFailedText()
{
    return QStringLiteral("Das Diagramm wurde nicht gespeichert: %1");
}

QString ProtocolWaitText()
{
    return QStringLiteral("Das Protokoll wird erstellt …");
}

QString ProtocolFailedText()
{
    return QStringLiteral("Das Protokoll wurde nicht erstellt: %1");
}

QString SessionNotOpenedText(const QString& name, const QString& reason)
{
    // Both strings are filled in one pass, so a file name that happens to contain "%2" is not
    // taken for the reason's place. The sentence ends without a full stop; ErrorBoxText would add
    // one.
    return QStringLiteral("„%1“ wurde nicht geöffnet: %2. Die Arbeit im Fenster bleibt, wie sie "
                          "war")
        .arg(name, reason);
}

QString SaveSessionQuestion()
{
    return QStringLiteral("Sitzung speichern?");
}

QString SessionUnsavedText()
{
    return QStringLiteral("Die Eingaben und Messwerte sind noch nicht gespeichert.");
}

QString SessionChangedText(const QString& name)
{
    return QStringLiteral("„%1“ wurde seit dem letzten Speichern geändert.").arg(name);
}

QString NoPointsYetText()
{
    return QStringLiteral("Noch keine Messwerte: Strg+V fügt sie aus der Zwischenablage ein, "
                          "„Laden …“ aus einer Datei.");
}

QString CellRefusedText(int row, const QString& column, const QString& reason)
{
    // The row goes in first, as a number that cannot bring a new place marker; column and reason
    // then fill %2 and %3 together.
    return QStringLiteral("Zeile %1, %2: %3. Der Wert bleibt, wie er war.")
        .arg(row)
        .arg(column, reason);
}

QString NothingToUndoText()
{
    return QStringLiteral("Nichts rückgängig zu machen.");
}

QString NothingToRedoText()
{
    return QStringLiteral("Nichts wiederherzustellen.");
}

// `what` is a noun phrase without a full stop, as the functions for changes return it:
// UseChangeName(3) gives "Rückgängig: „verwenden“ in Zeile 3."
QString UndoneText(const QString& what)
{
    return QStringLiteral("Rückgängig: %1.").arg(what);
}

QString RedoneText(const QString& what)
{
    return QStringLiteral("Wiederhergestellt: %1.").arg(what);
}

QString FitSwitchedText(bool on)
{
    return on ? QStringLiteral("Koeffizienten anpassen: an.")
              : QStringLiteral("Koeffizienten anpassen: aus.");
}

QString ConsistencySwitchedText(bool on)
{
    return on ? QStringLiteral("Konsistenz prüfen: an.")
              : QStringLiteral("Konsistenz prüfen: aus.");
}

QString SavedToText(const QString& path)
{
    // QFileInfo splits the path into name and folder, and absolutePath() resolves a relative path
    // against the working directory, so the listener hears the full folder.
    const QFileInfo file(path);
    return QStringLiteral("„%1“ in %2 gespeichert.")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

QString FileDialogFolderText(const QString& folder)
{
    return QStringLiteral("Ordner: %1").arg(QDir::toNativeSeparators(folder));
}

QString TableClearedText()
{
    return QStringLiteral("Die Tabelle ist leer; Strg+Z nimmt das zurück.");
}

// Builds up to three sentences: what was taken, the limit, the unreadable lines. With 3 points, a
// skipped header, no limit, the problems "Zeile 4" and "Zeile 7" and 2 more, it says "3 Messpunkte
// übernommen (Kopfzeile übersprungen). Nicht lesbar: Zeile 4; Zeile 7 und 2 weitere Zeilen."
QString PastedText(int taken, bool headerSkipped, int limitReachedAt, const QStringList& problems,
                   int moreProblems)
{
    QString said = taken == 1 ? QStringLiteral("1 Messpunkt übernommen")
                              : QStringLiteral("%1 Messpunkte übernommen").arg(taken);
    if (headerSkipped)
        said += QStringLiteral(" (Kopfzeile übersprungen)");
    // The full stop waits until here because the remark on the header belongs to the first
    // sentence.
    said += u'.';
    // The value is the limit itself and is spoken as such; 0 means that it was not reached.
    if (limitReachedAt > 0)
        said += QStringLiteral(" Die Tabelle fasst höchstens %1 Messpunkte.").arg(limitReachedAt);
    // `moreProblems` is said only as a continuation of the listed ones; with an empty list it is
    // ignored.
    if (!problems.isEmpty()) {
        said += QStringLiteral(" Nicht lesbar: ") + problems.join(QStringLiteral("; "));
        if (moreProblems == 1)
            said += QStringLiteral(" und 1 weitere Zeile");
        else if (moreProblems > 1)
            said += QStringLiteral(" und %1 weitere Zeilen").arg(moreProblems);
        said += u'.';
    }
    return said;
}

QString LoadedText(int points, const QString& name)
{
    return QStringLiteral("%1 Messpunkte aus „%2“ geladen.").arg(points).arg(name);
}

QString NotLoadedText(const QString& name, const QString& reason, bool ofALine)
{
    // The reason for a bad line does not name the file, so the name is put before it; any other
    // reason stands as its own sentence and `name` is unused. Both get their full stop here, so
    // `reason` must come without one. The parentheses make the closing sentence follow either
    // form.
    return (ofALine ? QStringLiteral("„%1“ wurde nicht geladen: %2.").arg(name, reason)
                    : reason + u'.') +
           QStringLiteral(" Die Tabelle bleibt, wie sie war.");
}

QString IncompletePointText(int row, const QString& problem)
{
    return QStringLiteral("Zeile %1: %2. Bitte ergänzen oder die Zeile entfernen.")
        .arg(row)
        .arg(problem);
}

QString DiscardPointChangesQuestion()
{
    return QStringLiteral("Die Änderungen an den Messwerten verwerfen?");
}

QString PointsCountText(int points)
{
    return points == 1 ? QStringLiteral("1 Messpunkt")
                       : QStringLiteral("%1 Messpunkte").arg(points);
}

QString FitAfterStartText()
{
    return QStringLiteral("Die Anpassung folgt nach „Starten“.");
}

QString FitRunningText()
{
    return QStringLiteral("Anpassung läuft …");
}

// Begins in lower case, unlike its neighbours, so it fits after the start of a sentence and not
// alone.
QString DeviationsAfterStartText()
{
    return QStringLiteral("die Abweichungen vom Modell erscheinen nach „Starten“.");
}

QString ComparisonRunningText()
{
    return QStringLiteral("Vergleich mit dem Modell läuft …");
}

QString UseChangeName(int row)
{
    return QStringLiteral("„verwenden“ in Zeile %1").arg(row);
}

QString UseStateText(bool used)
{
    return used ? QStringLiteral("Kontrollkästchen, ausgewählt")
                : QStringLiteral("Kontrollkästchen, nicht ausgewählt");
}

QString UseSwitchedText(int row, bool used)
{
    return used ? QStringLiteral("Zeile %1 verwenden: ausgewählt.").arg(row)
                : QStringLiteral("Zeile %1 verwenden: nicht ausgewählt.").arg(row);
}

QString CellChangeName(int row, const QString& column)
{
    return QStringLiteral("Zeile %1, %2").arg(row).arg(column);
}

QString RowsAddedName(int rows)
{
    return rows == 1 ? QStringLiteral("eine neue Zeile")
                     : QStringLiteral("Einfügen von %1 Zeilen").arg(rows);
}

QString RowsRemovedName(int firstRow, int rows)
{
    // `firstRow` is said only for a single row and is spoken unchanged, so it must already be the
    // number the user sees.
    return rows == 1 ? QStringLiteral("Entfernen von Zeile %1").arg(firstRow)
                     : QStringLiteral("Entfernen von %1 Zeilen").arg(rows);
}

QString ClearedName()
{
    return QStringLiteral("Leeren");
}

QString CellsClearedName()
{
    return QStringLiteral("Löschen von Zellen");
}

QString SortedName()
{
    return QStringLiteral("Sortieren nach x");
}

QString LoadChangeName(const QString& name)
{
    return QStringLiteral("Laden von „%1“").arg(name);
}

QString StandardIncompleteText(const QStringList& missing)
{
    // Expects at least one entry, as the sentence has no wording for an empty list. It ends in a
    // full stop, which IncompleteStandardText relies on.
    return QStringLiteral("Es fehlt: %1.").arg(missing.join(QStringLiteral(", ")));
}

QString StandardColumnsText(int columns, bool byFraction)
{
    // `byFraction` chooses the column names and `columns` only the number, so the caller must keep
    // the two in agreement. Lower case and the lacking full stop let it stand in a list of
    // problems.
    return byFraction ? QStringLiteral("erwartet werden %1 Spalten: x(2) und n_D").arg(columns)
                      : QStringLiteral("erwartet werden %1 Spalten: die beiden Mengen und n_D")
                            .arg(columns);
}

QString IncompleteStandardText(int row, const QString& problem)
{
    // No full stop is added, because a problem from StandardIncompleteText brings its own.
    return QStringLiteral("Standard in Zeile %1: %2").arg(row).arg(problem);
}

QString StandardsPastedText(int taken, const QStringList& problems)
{
    QString text = taken == 1 ? QStringLiteral("1 Standard eingefügt.")
                              : QStringLiteral("%1 Standards eingefügt.").arg(taken);
    // The problems are joined by semicolons and closed with one full stop here, so the entries
    // should not carry their own.
    if (!problems.isEmpty())
        text += QStringLiteral(" Nicht übernommen: ") + problems.join(QStringLiteral("; ")) + u'.';
    return text;
}

QString NoCalibrationCurveText(const QString& reason)
{
    return QStringLiteral("Noch keine Kalibrierkurve: %1").arg(reason);
}

QString DiscardCalibrationChangesQuestion()
{
    return QStringLiteral("Die Änderungen der Kalibrierung verwerfen?");
}

QString CalibrationPictureName(int standards)
{
    return standards == 1 ? QStringLiteral("Kalibrierkurve mit 1 Standard")
                          : QStringLiteral("Kalibrierkurve mit %1 Standards").arg(standards);
}

QString StandardsLoadedText(int standards, const QString& name)
{
    // The singular text has no %1, only %2. In the plural the count uses up %1, so in both cases
    // %2 is the lowest place left and the single arg(name) fills it.
    return (standards == 1 ? QStringLiteral("1 Standard aus „%2“ geladen.")
                           : QStringLiteral("%1 Standards aus „%2“ geladen.").arg(standards))
        .arg(name);
}

QString PictureCopiedText()
{
    return QStringLiteral("Die Kalibrierkurve ist in der Zwischenablage.");
}

QString CalibrationTakenText(bool curve, bool readings)
{
    // Without a curve nothing can be converted, so `readings` makes no difference here.
    if (!curve)
        return QStringLiteral("Kalibrierung übernommen; sie ergibt noch keine Kurve.");
    return readings ? QStringLiteral("Kalibrierung übernommen; x(2) und y(2) der Messpunkte mit "
                                     "n_D folgen ihr.")
                    : QStringLiteral("Kalibrierung übernommen; Messpunkte lassen sich nun auch "
                                     "mit n_D flüssig und n_D Dampf eingeben.");
}

QString ComparedAtDayPressureText(const QString& dayPressure, const QString& maskPressure)
{
    // Whether the pressures differ enough to be worth a remark (DayPressureNoteAbove) is not
    // tested here; the caller decides that.
    return QStringLiteral("Verglichen wird beim Luftdruck des Messtags, %1 mbar; der "
                          "Außendruck der Eingabe, %2 mbar, bleibt der Druck der Siedepunkte "
                          "und des Azeotrops.")
        .arg(dayPressure, maskPressure);
}

} // namespace velmarin
