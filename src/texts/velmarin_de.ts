<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Velmarin</name>
    <message>
        <source>Usage: velmarin [--help | --version] [FILE.velmarin]

Simulates the boiling diagram of a binary mixture that forms an
azeotrope, in a window (German user interface). A session file
given opens in it: its inputs, measured points and settings, run
at once where the inputs are complete. velmarin-report runs the
same simulation without a window.
</source>
        <translation>Aufruf: velmarin [--help | --version] [DATEI.velmarin]

Simuliert das Siedediagramm eines binären Gemisches, das ein
Azeotrop bildet, in einem Fenster. Eine angegebene Sitzungsdatei
öffnet sich darin: ihre Eingaben, Messpunkte und Einstellungen,
sofort gerechnet, wo die Eingaben vollständig sind. velmarin-report
rechnet dieselbe Simulation ohne Fenster.
</translation>
    </message>
    <message>
        <source>No graphical desktop found: the window cannot be opened. Velmarin needs a display (DISPLAY or WAYLAND_DISPLAY); for runs without a window there is velmarin-report.</source>
        <translation>Keine grafische Oberfläche gefunden: Das Fenster kann nicht geöffnet werden. Velmarin braucht eine Anzeige (DISPLAY oder WAYLAND_DISPLAY); für Rechnungen ohne Fenster gibt es velmarin-report.</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>%1 needs a file name</source>
        <translation>%1 braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>the file name %1 is not valid text in the system&apos;s encoding; choose another name</source>
        <translation>der Dateiname %1 ist kein gültiger Text in der Kodierung des Systems; bitte einen anderen Namen wählen</translation>
    </message>
    <message>
        <source>needs a temperature above 0 and at most 100 (K)</source>
        <translation>braucht eine Temperatur über 0 und höchstens 100 (K)</translation>
    </message>
    <message>
        <source>needs a mole fraction above 0 and at most 1</source>
        <translation>braucht einen Molenbruch über 0 und höchstens 1</translation>
    </message>
    <message>
        <source>decimal separator of that locale (de_DE, en_US ...);
default: the user&apos;s locale</source>
        <translation>Dezimaltrennzeichen dieses Gebietsschemas (de_DE, en_US
...); Vorgabe: das Gebietsschema des Benutzers</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>needs a whole number from 1 to 4</source>
        <translation>braucht eine ganze Zahl von 1 bis 4</translation>
    </message>
    <message>
        <source>also write the diagram for documents as SVG: the window&apos;s
diagram with a legend, a caption line with the inputs,
curves that print on white and gaps at failed points</source>
        <translation>auch das Diagramm für Dokumente als SVG schreiben: das
Diagramm des Fensters mit Legende, einer Zeile mit den
Eingaben, Kurven, die sich auf Weiß drucken lassen, und
Lücken an nicht berechneten Punkten</translation>
    </message>
    <message>
        <source>the same picture as a one-page PDF</source>
        <translation>dasselbe Bild als PDF mit einer Seite</translation>
    </message>
    <message>
        <source>also write the curve data for LibreOffice Calc and Excel:
x(2), y(2), T, the locale&apos;s decimal separator, &apos;;&apos; between
columns (&apos;,&apos; where the separator is a point), UTF-8 with a
byte-order mark; a failed point&apos;s y and T empty</source>
        <translation>auch die Kurvendaten für LibreOffice Calc und Excel
schreiben: x(2), y(2), T, das Dezimaltrennzeichen des
Gebietsschemas, &apos;;&apos; zwischen den Spalten (&apos;,&apos; wo das
Trennzeichen ein Punkt ist), UTF-8 mit Byte-Order-Mark; y
und T eines nicht berechneten Punktes leer</translation>
    </message>
    <message>
        <source>with --measured: fit the van Laar coefficients A12, A21 to
the points, each at its own pressure (least squares of
dT/sigma-T, and of dy/sigma-y where a point has x and y),
from several starts; the report gains the section
&quot;Anpassung (van Laar)&quot; with the coefficients, their
standard errors, chi^2/(n-2), the RMS values before and
after and the azeotrope they imply (or the pole where the
coefficients differ in sign); pictures and curve data gain
the fitted lines. A fit that the points do not determine
is refused with the reason (exit status 1).</source>
        <translation>mit --measured: die van-Laar-Koeffizienten A12, A21 an die
Punkte anpassen, jeden bei seinem eigenen Druck (kleinste
Quadrate von dT/sigma-T und, wo ein Punkt x und y hat, von
dy/sigma-y), von mehreren Startwerten aus; der Bericht
erhält den Abschnitt &quot;Anpassung (van Laar)&quot; mit den
Koeffizienten, ihren Standardfehlern, chi^2/(n-2), den
RMS-Werten vorher und nachher und dem Azeotrop, das aus
ihnen folgt (oder dem Pol, wo die Koeffizienten
verschiedene Vorzeichen haben); Bilder und Kurvendaten
erhalten die angepassten Linien. Eine Anpassung, die die
Punkte nicht bestimmen, wird mit dem Grund abgelehnt
(Rückgabewert 1).</translation>
    </message>
    <message>
        <source>with --fit: the standard uncertainty of a temperature
(default 0.1 K)</source>
        <translation>mit --fit: die Standardunsicherheit einer Temperatur
(Vorgabe 0.1 K)</translation>
    </message>
    <message>
        <source>with --fit: the standard uncertainty of a vapour&apos;s mole
fraction (default 0.001)</source>
        <translation>mit --fit: die Standardunsicherheit eines Molenbruchs im
Dampf (Vorgabe 0.001)</translation>
    </message>
    <message>
        <source>with --fit: standard errors from sigma-t and sigma-y alone
(default: scaled by chi^2/(n-2), the scatter left)</source>
        <translation>mit --fit: Standardfehler allein aus sigma-t und sigma-y
(Vorgabe: mit chi^2/(n-2) skaliert, der verbleibenden
Streuung)</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>diesen Text zeigen</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>die Version zeigen</translation>
    </message>
    <message>
        <source>Usage: velmarin-report</source>
        <translation>Aufruf: velmarin-report</translation>
    </message>
    <message>
        <source>Runs one Velmarin simulation without a window and writes its report.

The eight numbers, with a decimal point, in the order of the input mask:
  T1 T2     boiling points of components 1 and 2 [degrees C]
  Hv1 Hv2   enthalpies of vaporisation [kJ/mol]
  X1az X2az azeotrope mole fractions of components 1 and 2
  Taz       boiling point of the azeotrope [degrees C]
  P0        outside pressure [mbar]
Each is clamped to its input field&apos;s limits; 0 (or a value too small to tell
from 0) counts as an empty field.

Messages and this text are German under a German locale and English otherwise
(LC_ALL, LC_MESSAGES, LANG and LANGUAGE, as gettext reads them); the report and
the other files are the same in either language.

Options:
</source>
        <translation>Rechnet eine Velmarin-Simulation ohne Fenster und schreibt ihren Bericht.

Die acht Zahlen, mit Dezimalpunkt, in der Reihenfolge der Eingabemaske:
  T1 T2     Siedepunkte der Komponenten 1 und 2 [°C]
  Hv1 Hv2   Verdampfungsenthalpien [kJ/mol]
  X1az X2az Molenbrüche der Komponenten 1 und 2 im Azeotrop
  Taz       Siedepunkt des Azeotrops [°C]
  P0        Außendruck [mbar]
Jede wird auf die Grenzen ihres Eingabefelds gesetzt; 0 (oder ein Wert, zu
klein, um ihn von 0 zu unterscheiden) gilt als leeres Feld.

Meldungen und dieser Text sind deutsch unter einem deutschen Gebietsschema und
sonst englisch (LC_ALL, LC_MESSAGES, LANG und LANGUAGE, wie gettext sie liest);
der Bericht und die anderen Dateien sind in beiden Sprachen dieselben.

Optionen:
</translation>
    </message>
    <message>
        <source>Exit status: 0 the report was written; 1 the run ended in an error or an output
could not be written, standard output included (the report is still written, as
far as the run got); 2 bad usage (an empty file name, two outputs naming one
file, an output naming an input, an input file that cannot be read) or inputs
that &quot;Starten&quot; refuses.
</source>
        <translation>Rückgabewert: 0 der Bericht wurde geschrieben; 1 der Lauf endete mit einem
Fehler oder eine Ausgabe ließ sich nicht schreiben, die Standardausgabe
eingeschlossen (der Bericht wird trotzdem geschrieben, so weit der Lauf kam);
2 falscher Aufruf (ein leerer Dateiname, zwei Ausgaben in dieselbe Datei, eine
Ausgabe in eine Eingabe, eine Eingabedatei, die sich nicht lesen lässt) oder
Eingaben, die &quot;Starten&quot; ablehnt.
</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>--session takes the numbers from its file</source>
        <translation>--session nimmt die Zahlen aus seiner Datei</translation>
    </message>
    <message>
        <source>--session brings its own measured points and runs one mixture: not with --measured or --cases</source>
        <translation>--session bringt eigene Messpunkte mit und rechnet ein Gemisch: nicht mit --measured oder --cases</translation>
    </message>
    <message>
        <source>--cases takes the numbers from its file</source>
        <translation>--cases nimmt die Zahlen aus seiner Datei</translation>
    </message>
    <message>
        <source>with --cases every output name needs {n} for the case&apos;s number: %1</source>
        <translation>mit --cases braucht jeder Ausgabename {n} für die Nummer des Falls: %1</translation>
    </message>
    <message>
        <source>expected 8 numbers, got %1</source>
        <translation>8 Zahlen erwartet, %1 erhalten</translation>
    </message>
    <message>
        <source>unknown locale %1</source>
        <translation>unbekanntes Gebietsschema %1</translation>
    </message>
    <message>
        <source>--fit needs --measured FILE</source>
        <translation>--fit braucht --measured DATEI</translation>
    </message>
    <message>
        <source>--sigma-t, --sigma-y and --errors-from-uncertainties go with --fit</source>
        <translation>--sigma-t, --sigma-y und --errors-from-uncertainties gehören zu --fit</translation>
    </message>
    <message>
        <source>Standard output cannot be written: %1</source>
        <translation>Die Standardausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>not a number: %1</source>
        <translation>keine Zahl: %1</translation>
    </message>
    <message>
        <source>%1 is not a number that a field can hold</source>
        <translation>%1 ist keine Zahl, die ein Feld aufnehmen kann</translation>
    </message>
    <message>
        <source>Fit: %1</source>
        <translation>Anpassung: %1</translation>
    </message>
    <message>
        <source>%1: not written: %2</source>
        <translation>%1: nicht geschrieben: %2</translation>
    </message>
    <message>
        <source>%1, line %2: </source>
        <translation>%1, Zeile %2: </translation>
    </message>
    <message>
        <source>the input of %1 (%2)</source>
        <translation>die Eingabe von %1 (%2)</translation>
    </message>
    <message>
        <source>%1 of case %2</source>
        <translation>%1 des Falls %2</translation>
    </message>
    <message>
        <source>%1 and %2 name the same file %3</source>
        <translation>%1 und %2 nennen dieselbe Datei %3</translation>
    </message>
    <message>
        <source>No font is installed: the diagram&apos;s labels are missing.</source>
        <translation>Es ist keine Schrift installiert: Die Beschriftungen des Diagramms fehlen.</translation>
    </message>
    <message>
        <source>“%1” is not a number</source>
        <translation>„%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 is not between %2 and %3</source>
        <translation>%1 liegt nicht zwischen %2 und %3</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>x(2) or y(2) is missing</source>
        <translation>x(2) oder y(2) fehlt</translation>
    </message>
    <message>
        <source>The measured points do not determine A12 and A21: %1</source>
        <translation>Die Messpunkte bestimmen A12 und A21 nicht: %1</translation>
    </message>
    <message>
        <source>measured points of the pure substances (x(2) = 0 or 1) do not depend on the coefficients.</source>
        <translation>Messpunkte der reinen Stoffe (x(2) = 0 oder 1) hängen nicht von den Koeffizienten ab.</translation>
    </message>
    <message>
        <source>1 step</source>
        <translation>1 Schritt</translation>
    </message>
    <message>
        <source>%1 steps</source>
        <translation>%1 Schritten</translation>
    </message>
    <message>
        <source>The pure substances and the azeotrope give no model: %1</source>
        <translation>Die Reinstoffe und das Azeotrop ergeben kein Modell: %1</translation>
    </message>
    <message>
        <source>The uncertainties of T and y must be greater than zero.</source>
        <translation>Die Unsicherheiten von T und y müssen größer als null sein.</translation>
    </message>
    <message>
        <source>The fit needs at least two measured points in use; there are %1.</source>
        <translation>Für die Anpassung sind mindestens zwei verwendete Messpunkte nötig, es gibt %1.</translation>
    </message>
    <message>
        <source>The fit comes to a result from no start (after %1 at the most).</source>
        <translation>Die Anpassung kommt von keinem Startwert zu einem Ergebnis (höchstens nach %1).</translation>
    </message>
    <message>
        <source>the fit runs off to |%1| above %2, where the deviations no longer change.</source>
        <translation>die Anpassung läuft zu |%1| über %2 davon, wo sich die Abweichungen nicht mehr ändern.</translation>
    </message>
    <message>
        <source>The model cannot solve %1 of the measured points with the fitted coefficients.</source>
        <translation>Das Modell kann %1 der Messpunkte mit den angepassten Koeffizienten nicht lösen.</translation>
    </message>
    <message>
        <source>no uncertainty results for %1.</source>
        <translation>für %1 ergibt sich keine Unsicherheit.</translation>
    </message>
    <message>
        <source>too few columns: expected are x(2), y(2), T [°C] and optionally p [mbar]</source>
        <translation>zu wenige Spalten: erwartet werden x(2), y(2), T [°C] und wahlweise p [mbar]</translation>
    </message>
    <message>
        <source>The file holds zero bytes: it is no text file or in an unknown encoding</source>
        <translation>Die Datei enthält Nullbytes: sie ist keine Textdatei oder in einer unbekannten Kodierung</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>more than %1 measured points</source>
        <translation>mehr als %1 Messpunkte</translation>
    </message>
    <message>
        <source>the file holds no measured points</source>
        <translation>die Datei enthält keine Messpunkte</translation>
    </message>
    <message>
        <source>The file “%1” cannot be created: %2</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The file “%1” cannot be written: %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Die Operation ist nicht erlaubt</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>A part of the path is not a directory</source>
        <translation>Ein Teil des Pfades ist kein Verzeichnis</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Auf dem Gerät ist kein Speicherplatz mehr verfügbar</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Der Plattenplatz des Benutzers ist erschöpft</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Die Datei ist zu groß</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Das Dateisystem ist nur lesbar</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen aus symbolischen Links</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Der Dateiname ist zu lang</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Kein solches Gerät oder keine solche Adresse</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Kein solches Gerät</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ein- oder Ausgabefehler</translation>
    </message>
    <message>
        <source>The file descriptor is not open</source>
        <translation>Der Dateideskriptor ist nicht geöffnet</translation>
    </message>
    <message>
        <source>No program reads the data (broken pipe)</source>
        <translation>Kein Programm liest die Daten (unterbrochene Pipe)</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>The file is being run as a program</source>
        <translation>Die Datei wird gerade als Programm ausgeführt</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Das Gerät oder die Ressource ist belegt</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Die Datei existiert bereits</translation>
    </message>
    <message>
        <source>Not enough memory available</source>
        <translation>Nicht genügend Speicher verfügbar</translation>
    </message>
    <message>
        <source>The target takes no data</source>
        <translation>Das Ziel nimmt keine Daten an</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Ungültiges Argument</translation>
    </message>
    <message>
        <source>System error %1</source>
        <translation>Systemfehler %1</translation>
    </message>
    <message>
        <source>No program reads from this pipe</source>
        <translation>Kein Programm liest aus dieser Pipe</translation>
    </message>
    <message>
        <source>The file “%1” cannot be read: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>It is larger than %1 MB</source>
        <translation>Sie ist größer als %1 MB</translation>
    </message>
    <message>
        <source>It is larger than %1 bytes</source>
        <translation>Sie ist größer als %1 Bytes</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>unknown entry %1</source>
        <translation>unbekannter Eintrag %1</translation>
    </message>
    <message>
        <source>%1 is not a number</source>
        <translation>%1 ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 = %2 is not between %3 and %4</source>
        <translation>%1 = %2 liegt nicht zwischen %3 und %4</translation>
    </message>
    <message>
        <source>%1 is neither true nor false</source>
        <translation>%1 ist weder true noch false</translation>
    </message>
    <message>
        <source>%1 is not an object</source>
        <translation>%1 ist kein Objekt</translation>
    </message>
    <message>
        <source>“messwerte[%1]”: %2</source>
        <translation>„messwerte[%1]“: %2</translation>
    </message>
    <message>
        <source>%1 is not a text</source>
        <translation>%1 ist kein Text</translation>
    </message>
    <message>
        <source>%1 is longer than %2 characters</source>
        <translation>%1 ist länger als %2 Zeichen</translation>
    </message>
    <message>
        <source>%1 holds control characters</source>
        <translation>%1 enthält Steuerzeichen</translation>
    </message>
    <message>
        <source>the file is no valid JSON (error at character %1 of %2)</source>
        <translation>die Datei ist kein gültiges JSON (Fehler bei Zeichen %1 von %2)</translation>
    </message>
    <message>
        <source>the file is no Velmarin session</source>
        <translation>die Datei ist keine Velmarin-Sitzung</translation>
    </message>
    <message>
        <source>“version” is not a format number</source>
        <translation>„version“ ist keine Formatnummer</translation>
    </message>
    <message>
        <source>the session has the format %1 of a newer version of Velmarin; this one reads format %2</source>
        <translation>die Sitzung hat das Format %1 einer neueren Version von Velmarin; diese liest Format %2</translation>
    </message>
    <message>
        <source>“messwerte” is not a list</source>
        <translation>„messwerte“ ist keine Liste</translation>
    </message>
    <message>
        <source>“ansicht” is none of the views txy, xy, gamma</source>
        <translation>„ansicht“ ist keine der Ansichten txy, xy, gamma</translation>
    </message>
    <message>
        <source>Please fill in all fields!</source>
        <translation>Bitte alle Felder ausfüllen!</translation>
    </message>
    <message>
        <source>The boiling points of a pure substance and of the azeotrope must not be equal.</source>
        <translation>Die Siedetemperaturen von Reinsubstanz und Azeotrop dürfen nicht gleich sein.</translation>
    </message>
    <message>
        <source>T ( x = %1 ) could not be computed.</source>
        <translation>T ( x = %1 ) konnte nicht berechnet werden.</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Ungültige Gleitkommaoperation</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Gleitkommadivision durch Null</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Gleitkommaüberlauf</translation>
    </message>
    <message>
        <source>write the report to FILE in Windows-1252, as the program&apos;s
&quot;Speichern&quot; does (UTF-8 with a byte-order mark where the
locale&apos;s separator is not in Windows-1252); default: UTF-8
on standard output. /dev/stdout, /dev/fd/N and the like
are written through the tool&apos;s own descriptor (a shell&apos;s
&gt;&gt; appends), a device or FIFO in place, a regular file
replaced only once the report is complete.</source>
        <translation>den Bericht in Windows-1252 nach DATEI schreiben, wie es
&quot;Speichern&quot; im Programm tut (UTF-8 mit Byte-Order-Mark, wo
das Dezimaltrennzeichen nicht in Windows-1252 liegt);
Vorgabe: UTF-8 auf die Standardausgabe. /dev/stdout,
/dev/fd/N und dergleichen werden über den eigenen
Deskriptor geschrieben (&gt;&gt; einer Shell hängt an), ein
Gerät oder FIFO an Ort und Stelle, eine gewöhnliche Datei
erst ersetzt, wenn der Bericht vollständig ist.</translation>
    </message>
    <message>
        <source>draw the PNG at N times the size, N from 1 to 4 (default
1): the same picture with N times the pixels, for print or
slides</source>
        <translation>das PNG in N-facher Größe zeichnen, N von 1 bis 4 (Vorgabe
1): dasselbe Bild mit N-mal so vielen Pixeln, für Druck
oder Folien</translation>
    </message>
    <message>
        <source>also write the curve data for gnuplot, Python, Origin:
tab-separated, decimal point, &apos;#&apos; lines with the inputs
and the van Laar coefficients, nan for a failed point</source>
        <translation>auch die Kurvendaten für gnuplot, Python, Origin
schreiben: mit Tabulatoren getrennt, Dezimalpunkt,
&apos;#&apos;-Zeilen mit den Eingaben und den
van-Laar-Koeffizienten, nan für einen nicht berechneten
Punkt</translation>
    </message>
    <message>
        <source>many mixtures in one process: eight numbers a line of FILE
(&apos;#&apos; lines and empty lines skipped) instead of on the
command line; each output name needs {n}, replaced by the
case&apos;s number (--output &apos;fall-{n}.txt&apos;); without --output
the reports follow one another on standard output. A line
that cannot be run is named with its number and skipped.
FILE is read whole first, a pipe too (/dev/stdin); the
first failed write to standard output ends the run. Each
file is complete or not there; the files reach the disk
together, in groups.</source>
        <translation>viele Gemische in einem Prozess: acht Zahlen je Zeile von
DATEI (&apos;#&apos;-Zeilen und leere Zeilen übersprungen) statt auf
der Befehlszeile; jeder Ausgabename braucht {n}, ersetzt
durch die Nummer des Falls (--output &apos;fall-{n}.txt&apos;); ohne
--output folgen die Berichte einander auf der
Standardausgabe. Eine Zeile, die sich nicht rechnen lässt,
wird mit ihrer Nummer genannt und übersprungen. DATEI wird
zuerst ganz gelesen, auch eine Pipe (/dev/stdin); das
erste misslungene Schreiben auf die Standardausgabe
beendet den Lauf. Jede Datei ist vollständig oder nicht
da; die Dateien erreichen die Platte gemeinsam, in
Gruppen.</translation>
    </message>
    <message>
        <source>run the session file FILE (.velmarin, as the window saves
it): its eight inputs, measured points, fit and view;
--fit, --sigma-t, --sigma-y, --errors-from-uncertainties
and --view on the command line take the place of the
session&apos;s. Not with the eight numbers, --measured or
--cases.</source>
        <translation>die Sitzungsdatei DATEI rechnen (.velmarin, wie das
Fenster sie speichert): ihre acht Eingaben, Messpunkte,
Anpassung und Ansicht; --fit, --sigma-t, --sigma-y,
--errors-from-uncertainties und --view auf der
Befehlszeile treten an die Stelle derer der Sitzung. Nicht
mit den acht Zahlen, --measured oder --cases.</translation>
    </message>
    <message>
        <source>also write the session of this run to FILE, which the
window opens (&quot;Programm &gt; Öffnen&quot;) and --session runs
again</source>
        <translation>auch die Sitzung dieses Laufs nach DATEI schreiben, die
das Fenster öffnet (&quot;Programm &gt; Öffnen&quot;) und --session
wieder rechnet</translation>
    </message>
    <message>
        <source>also write the lab protocol as a PDF (A4): the head
(title, names, date, components: a session&apos;s; the date,
where it has none, today&apos;s), the inputs, the coefficients
(with --fit the fitted ones with their errors), the
boiling and the x-y diagram, the points&apos; deviations and
the measured points</source>
        <translation>auch das Versuchsprotokoll als PDF (A4) schreiben: den
Kopf (Titel, Namen, Datum, Komponenten: die einer Sitzung;
als Datum, wo sie keines hat, das heutige), die Eingaben,
die Koeffizienten (mit --fit die angepassten mit ihren
Fehlern), das Siede- und das x-y-Diagramm, die
Abweichungen der Punkte und die Messpunkte</translation>
    </message>
    <message>
        <source>stop the sweep at the first point that cannot be computed;
the rows not reached read as failed points (default:
report the point on standard error and go on)</source>
        <translation>den Durchlauf beim ersten Punkt beenden, der sich nicht
berechnen lässt; die nicht erreichten Zeilen lauten wie
nicht berechnete Punkte (Vorgabe: den Punkt auf der
Standardfehlerausgabe nennen und weiterrechnen)</translation>
    </message>
    <message>
        <source>x(2) liquid</source>
        <translation>x(2) flüssig</translation>
    </message>
    <message>
        <source>y(2) vapour</source>
        <translation>y(2) Dampf</translation>
    </message>
    <message>
        <source>T [°C]</source>
        <translation>T [°C]</translation>
    </message>
    <message>
        <source>p [mbar]</source>
        <translation>p [mbar]</translation>
    </message>
    <message>
        <source>they leave %1 open: from %1 = %2 to %1 = %3, χ² rises by less than %4, whatever %5 is.</source>
        <translation>sie lassen %1 offen: von %1 = %2 bis %1 = %3 steigt χ² um weniger als %4, wie auch immer %5 gewählt wird.</translation>
    </message>
    <message>
        <source>“messwerte” holds %1 measured points; at most %2 can be taken</source>
        <translation>„messwerte“ hält %1 Messpunkte; höchstens %2 sind möglich</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>also write the diagram, 594 x 356 pixels, as PNG (96 dpi):
the boiling diagram as the window draws it, the other
views (--view) in the style of the pictures for documents;
every run lays the diagram out as the window&apos;s run does,
so report and exit status do not depend on this option</source>
        <translation>auch das Diagramm als PNG schreiben, 594 x 356 Pixel (96
dpi): das Siedediagramm, wie das Fenster es zeichnet, die
anderen Ansichten (--view) wie die Bilder für Dokumente;
jeder Lauf legt das Diagramm an wie der Lauf im Fenster,
Bericht und Rückgabewert hängen also nicht von dieser
Option ab</translation>
    </message>
    <message>
        <source>write the PNG as the pictures for documents are (--svg,
--pdf, the window&apos;s &quot;Diagramm speichern&quot;), for every view:
a legend, curves that print on white and the caption line
with the inputs below the diagram</source>
        <translation>das PNG wie die Bilder für Dokumente schreiben (--svg,
--pdf, „Diagramm speichern“ im Fenster), für jede Ansicht:
mit Legende, Kurven, die auf Weiß drucken, und der
Beschriftungszeile mit den Eingaben unter dem Diagramm</translation>
    </message>
    <message>
        <source>The calibration curve is a polynomial of degree 1, 2 or 3.</source>
        <translation>Die Kalibrierkurve ist ein Polynom vom Grad 1, 2 oder 3.</translation>
    </message>
    <message>
        <source>Standard %1: x(2) must lie between 0 and 1.</source>
        <translation>Standard %1: x(2) muss zwischen 0 und 1 liegen.</translation>
    </message>
    <message>
        <source>Standard %1: its composition needs both molar masses (and, given by volume, both densities) and amounts of at least one component.</source>
        <translation>Standard %1: Seine Zusammensetzung braucht beide molaren Massen (bei Volumina auch beide Dichten) und eine Menge mindestens einer Komponente.</translation>
    </message>
    <message>
        <source>Standard %1 has no refractive index.</source>
        <translation>Standard %1 hat keinen Brechungsindex.</translation>
    </message>
    <message>
        <source>A curve of degree %1 needs at least %2 standards; there are %3.</source>
        <translation>Eine Kurve vom Grad %1 braucht mindestens %2 Standards; es sind %3.</translation>
    </message>
    <message>
        <source>A curve of degree %1 needs standards of at least %2 different compositions; there are %3.</source>
        <translation>Eine Kurve vom Grad %1 braucht Standards von mindestens %2 verschiedenen Zusammensetzungen; es sind %3.</translation>
    </message>
    <message>
        <source>The standards do not determine the curve.</source>
        <translation>Die Standards bestimmen die Kurve nicht.</translation>
    </message>
    <message>
        <source>%1 is not a list</source>
        <translation>%1 ist keine Liste</translation>
    </message>
    <message>
        <source>%1 holds %2 standards; at most %3 can be taken</source>
        <translation>%1 enthält %2 Standards; höchstens %3 können übernommen werden</translation>
    </message>
    <message>
        <source>%1 gives its composition neither as x nor as V1, V2 nor as m1, m2</source>
        <translation>%1 gibt seine Zusammensetzung weder als x noch als V1, V2 noch als m1, m2 an</translation>
    </message>
    <message>
        <source>n_D liquid</source>
        <translation>n_D flüssig</translation>
    </message>
    <message>
        <source>n_D vapour</source>
        <translation>n_D Dampf</translation>
    </message>
    <message>
        <source>more than six columns: expected are x(2), y(2), T [°C] and optionally p [mbar], n_D liquid and n_D vapour</source>
        <translation>mehr als sechs Spalten: erwartet werden x(2), y(2), T [°C] und wahlweise p [mbar], n_D flüssig und n_D Dampf</translation>
    </message>
    <message>
        <source>%1 is neither “%2” nor “%3”</source>
        <translation>%1 ist weder „%2“ noch „%3“</translation>
    </message>
    <message>
        <source>the session holds no calibration</source>
        <translation>die Sitzung enthält keine Kalibrierung</translation>
    </message>
    <message>
        <source>the file is no Velmarin calibration</source>
        <translation>die Datei ist keine Kalibrierung von Velmarin</translation>
    </message>
    <message>
        <source>the calibration has a format this version of Velmarin does not read</source>
        <translation>die Kalibrierung hat ein Format, das diese Version von Velmarin nicht liest</translation>
    </message>
    <message>
        <source>measured point %1: %2</source>
        <translation>Messpunkt %1: %2</translation>
    </message>
    <message>
        <source>measured points to compare with the model: the CSV that
LibreOffice Calc or German Excel write (&apos;;&apos;, decimal
comma) or tab-separated text with decimal points; columns
x(2), y(2), T [degrees C] and optionally p [mbar] (empty:
P0), n_D liquid and n_D vapour (with --calibration); a
header line and lines starting with # are
skipped, at most 10000 points. The report gains the
section &quot;Messwerte&quot; after its 122 lines, the pictures show
the points as markers, the curve data a second block. A
file that cannot be read is refused with its line (exit
status 2).</source>
        <translation>Messpunkte zum Vergleich mit dem Modell: die CSV-Datei,
die LibreOffice Calc oder ein deutsches Excel schreiben
(&apos;;&apos;, Dezimalkomma), oder mit Tabulatoren getrennter Text
mit Dezimalpunkten; Spalten x(2), y(2), T [°C] und
wahlweise p [mbar] (leer: P0), n_D flüssig und n_D Dampf
(mit --calibration); eine Kopfzeile und Zeilen, die mit #
beginnen, werden übersprungen, höchstens 10000
Punkte. Der Bericht erhält nach seinen 122 Zeilen
den Abschnitt &quot;Messwerte&quot;, die Bilder zeigen die Punkte
als Marken, die Kurvendaten einen zweiten Block. Eine
Datei, die sich nicht lesen lässt, wird mit ihrer Zeile
abgelehnt (Rückgabewert 2).</translation>
    </message>
    <message>
        <source>the refractometer&apos;s calibration (a file that the window&apos;s
&quot;Kalibrierung&quot; saves, or a session holding one; with
--session it takes the place of the session&apos;s): measured
points may then give n_D of the liquid and of the
condensate in a fifth and sixth column instead of x(2) and
y(2), which are read off the curve with their
uncertainties. A reading outside the curve, or one that
fits two compositions (choose the branch in the window;
the session keeps it), is refused with the point and the
compositions (exit status 2). The report gains the section
&quot;Kalibrierung (n_D)&quot;, the protocol its page.</source>
        <translation>die Kalibrierung des Refraktometers (eine Datei, wie sie
&quot;Kalibrierung&quot; im Fenster speichert, oder eine Sitzung mit
einer; mit --session tritt sie an die Stelle der der
Sitzung): Messpunkte können dann statt x(2) und y(2) n_D
der Flüssigkeit und des Kondensats in einer fünften und
sechsten Spalte angeben; x(2) und y(2) folgen aus der
Kurve, mit ihren Unsicherheiten. Ein Messwert außerhalb
der Kurve oder einer, der zu zwei Zusammensetzungen passt
(den Zweig im Fenster wählen; die Sitzung behält ihn),
wird mit dem Punkt und den Zusammensetzungen abgelehnt
(Rückgabewert 2). Der Bericht erhält den Abschnitt
&quot;Kalibrierung (n_D)&quot;, das Protokoll seine Seite.</translation>
    </message>
    <message>
        <source>needs a pressure in mbar</source>
        <translation>braucht einen Druck in mbar</translation>
    </message>
    <message>
        <source>the air pressure on the day the points were measured: the
pressure of every point without its own (the eight
numbers&apos; P0 stays the pressure of the boiling points and
the azeotrope); with --session it takes the place of the
session&apos;s</source>
        <translation>der Luftdruck am Tag der Messung: der Druck aller
Messpunkte ohne eigenen Druck (P0 der acht Zahlen bleibt
der Druck der Siedepunkte und des Azeotrops); mit
--session tritt er an die Stelle des Drucks der Sitzung</translation>
    </message>
    <message>
        <source>the ideal mixture (Raoult&apos;s law, the same vapour
pressures) beside the model: dotted in the pictures; with
measured points the section &quot;Messwerte&quot; ends with
their RMS dT and dy against it</source>
        <translation>die ideale Mischung (Raoultsches Gesetz mit denselben
Dampfdrücken) neben dem Modell: gepunktet in den Bildern;
mit Messpunkten endet der Abschnitt &quot;Messwerte&quot; mit
ihrem RMS dT und dy gegen sie</translation>
    </message>
    <message>
        <source>needs txy, xy, gamma, lggamma or txy-tag</source>
        <translation>braucht txy, xy, gamma, lggamma oder txy-tag</translation>
    </message>
    <message>
        <source>the view the pictures and curve data show: txy the boiling
diagram (default), xy the equilibrium diagram y(2) over
x(2) with the diagonal, gamma the activity coefficients
over x(2) (columns x, gamma1, gamma2, lg gamma1, lg
gamma2), lggamma the same as lg gamma, txy-tag the
boiling diagram at the day&apos;s air pressure with the points
as measured; the report stays the same</source>
        <translation>die Ansicht, die Bilder und Kurvendaten zeigen: txy das
Siedediagramm (Vorgabe), xy das Gleichgewichtsdiagramm
y(2) über x(2) mit der Diagonale, gamma die
Aktivitätskoeffizienten über x(2) (Spalten x, gamma1,
gamma2, lg gamma1, lg gamma2), lggamma dieselben als lg
gamma, txy-tag das Siedediagramm beim Luftdruck des
Messtags mit den Messpunkten wie gemessen; der Bericht
bleibt derselbe</translation>
    </message>
    <message>
        <source>“ansicht” is none of the views txy, xy, gamma, lggamma, txy-tag</source>
        <translation>„ansicht“ ist keine der Ansichten txy, xy, gamma, lggamma, txy-tag</translation>
    </message>
    <message>
        <source>the points&apos; consistency tests (Redlich-Kister, Herington,
van Ness, Fredenslund, gamma offset): the section
&quot;Konsistenz&quot; in the report and the protocol</source>
        <translation>die Konsistenztests der Messpunkte (Redlich-Kister,
Herington, van Ness, Fredenslund, Gamma-Offset): der
Abschnitt &quot;Konsistenz&quot; in Bericht und Protokoll</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>PFAD</translation>
    </message>
    <message>
        <source>needs a file or folder whose name is valid text</source>
        <translation>braucht eine Datei oder einen Ordner, deren Name gültiger Text ist</translation>
    </message>
    <message>
        <source>instead of a run, the overview of a course: every
session PATH names (a file, or every .velmarin file of a
folder; given again for more), each fitted and tested as
it asks: group, date, points, A12 and A21 with their
errors, RMS dT after the fit, chi2/(n-2) and the
consistency verdicts, a line a session, as CSV on
standard output or to --csv FILE, and as a PDF page with
--pdf FILE</source>
        <translation>statt eines Laufs die Übersicht eines Kurses: jede
Sitzung, die PFAD nennt (eine Datei oder jede
.velmarin-Datei eines Ordners; für mehr erneut angeben),
angepasst und geprüft, wie sie es verlangt: Gruppe, Datum,
Punkte, A12 und A21 mit ihren Fehlern, RMS dT nach der
Anpassung, chi2/(n-2) und die Urteile der Konsistenztests,
eine Zeile je Sitzung, als CSV auf der Standardausgabe
oder in --csv DATEI und als PDF-Seite mit --pdf DATEI</translation>
    </message>
    <message>
        <source>--sessions makes a course&apos;s overview from its sessions alone: only --csv, --pdf and --locale go with it</source>
        <translation>--sessions macht die Übersicht eines Kurses allein aus seinen Sitzungen: nur --csv, --pdf und --locale gehen damit</translation>
    </message>
    <message>
        <source>%1: no session (.velmarin) in the folder</source>
        <translation>%1: keine Sitzung (.velmarin) im Ordner</translation>
    </message>
    <message>
        <source>%1 would be written over a session read</source>
        <translation>%1 würde eine gelesene Sitzung überschreiben</translation>
    </message>
    <message>
        <source>--csv and --pdf name the same file %1</source>
        <translation>--csv und --pdf nennen dieselbe Datei %1</translation>
    </message>
</context>
</TS>
