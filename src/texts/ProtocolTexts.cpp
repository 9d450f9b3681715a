// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/ProtocolTexts.h"

#include <QStringList>

namespace velmarin {

// Supplies the protocol's German wording: one shared table of headings and field names, and
// functions that assemble its sentences, captions and reference list. Values arrive as finished
// texts or plain counts and are fitted into sentence patterns; optional clauses are appended by
// flag or number, and the full stop comes last. Apart from the word table nothing is shared, so
// the order of calls is free. Figure, table and reference numbers are not tracked here: the caller
// has to pass the same number to a caption and to each sentence that points to it.
const TProtocolWords& ProtocolWords()
{
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference. Its initialisation is thread-safe by the language's rules.
    static const TProtocolWords words;
    return words;
}

QString AzeotropeCoefficientsLine(const QString& a12, const QString& a21)
{
    return QStringLiteral("Aus dem Azeotrop: A12 = %1, A21 = %2").arg(a12, a21);
}

QString CalibrationCurveText(const std::vector<QString>& coefficients, int standards,
                             const QString& residualSD)
{
    QStringList terms;
    for (std::size_t k = 0; k < coefficients.size(); ++k) {
        // The index is the power of x(2): 0 has no factor, 1 the plain x(2), 2 the square. From 3
        // on the cube is written, so the list should hold four coefficients at most, a polynomial
        // of degree 3.
        const QString power = k == 0   ? QString()
                              : k == 1 ? QStringLiteral(" · x(2)")
                              : k == 2 ? QStringLiteral(" · x(2)²")
                                       : QStringLiteral(" · x(2)³");
        // The brackets keep a coefficient and its standard error together before the factor: "1,36
        // ± 0,01" at index 1 becomes "(1,36 ± 0,01) · x(2)". Without them the factor would seem to
        // belong to the error alone.
        terms << QStringLiteral("(%1)%2").arg(coefficients[k], power);
    }
    // The chained calls each search the text as filled so far. The joined terms go in first, so
    // the coefficient texts must not contain place markers such as %2.
    return QStringLiteral("n_D = %1, durch %2 Standards nach kleinsten Quadraten; Reststreuung "
                          "s = %3.")
        .arg(terms.join(QStringLiteral(" + ")))
        .arg(standards)
        .arg(residualSD);
}

QString DayConditionsText(const QString& pressure, const QString& roomTemperature)
{
    // Without a pressure the sentence consists of the room temperature alone, so at least one of
    // the two texts has to be filled.
    if (pressure.isEmpty())
        return QStringLiteral("Raumtemperatur am Messtag: %1 °C.").arg(roomTemperature);
    const QString at =
        roomTemperature.isEmpty()
            ? QStringLiteral("Gemessen bei einem Luftdruck von %1 mbar").arg(pressure)
            : QStringLiteral("Gemessen bei einem Luftdruck von %1 mbar und %2 °C "
                             "Raumtemperatur")
                  .arg(pressure, roomTemperature);
    // Appended only when a pressure is known, since the clause refers back to "diesem Luftdruck".
    return at + QStringLiteral("; Messpunkte ohne eigenen Druck gelten bei diesem Luftdruck.");
}

QString CalibrationReadingText(const QString& sigmaN)
{
    // Only σn is a value; the rest is the formula in words. The reading's and the curve's
    // variances are added and divided by the squared slope, so a flat curve gives a large
    // uncertainty. With σn = 0,0001, a negligible σ_Kal and a slope of 0,05, σx² is 10⁻⁸ / 0,0025
    // = 4 · 10⁻⁶ and σx = 0,002.
    return QStringLiteral("Ein Messwert n_D ergibt x(2) dort, wo die Kurve ihn annimmt, mit der "
                          "Standardunsicherheit σx² = (σn² + σ_Kal(x)²) / (dn_D/dx)², σn = %1 "
                          "und σ_Kal(x) aus der Kovarianz der Koeffizienten.")
        .arg(sigmaN);
}

QString UncomparedPointsText(const std::vector<TUncomparedPoint>& points)
{
    // One entry per point, in the order given. A point with both flags set reads "Nr. 3 (Modell
    // nicht lösbar, Druck nicht umrechenbar)"; commas part the reasons, semicolons the points.
    QStringList named;
    for (const TUncomparedPoint& p : points) {
        QStringList why;
        if (p.unsolved)
            why << QStringLiteral("Modell nicht lösbar");
        if (p.pressureNotConverted)
            why << QStringLiteral("Druck nicht umrechenbar");
        // A point without a flagged reason is still named, just without the empty brackets.
        named << (why.isEmpty() ? QStringLiteral("Nr. %1").arg(p.number)
                                : QStringLiteral("Nr. %1 (%2)")
                                      .arg(p.number)
                                      .arg(why.join(QStringLiteral(", "))));
    }
    // Must come before the opening words are added, or a list without points would give a sentence
    // that names nothing.
    if (named.isEmpty())
        return {};
    // The verb follows the number of points: "konnte" for exactly one, "konnten" for more.
    return (named.size() == 1 ? QStringLiteral("Nicht verglichen werden konnte: ")
                              : QStringLiteral("Nicht verglichen werden konnten: ")) +
           named.join(QStringLiteral("; ")) + u'.';
}

QString FigureCaption(int number, const QString& text)
{
    // The number goes in first and the text last, so a marker inside the text is left as it
    // stands.
    return QStringLiteral("Abbildung %1: %2").arg(number).arg(text);
}

QString TableCaption(int number, const QString& text)
{
    return QStringLiteral("Tabelle %1: %2").arg(number).arg(text);
}

QString BoilingFigureText(const QString& p0, bool points, bool fitted, bool ideal)
{
    // The clauses are independent and each brings its own leading comma, so any combination reads
    // as one sentence. With points and ideal but no fit, the marks are followed directly by the
    // dotted lines.
    QString text = QStringLiteral("Siedediagramm bei %1 mbar: Siedelinie (unten) und Taulinie "
                                  "(oben) des Modells")
                       .arg(p0);
    if (points)
        text += QStringLiteral(", die Messpunkte als Marken");
    if (fitted)
        text += QStringLiteral(", gestrichelt die Linien der angepassten Koeffizienten");
    if (ideal)
        text += QStringLiteral(", gepunktet die ideale Mischung (Raoult)");
    return text + u'.';
}

QString EquilibriumFigureText()
{
    return QStringLiteral("Gleichgewichtsdiagramm: y(2) des Dampfes über x(2) der Flüssigkeit, "
                          "mit der Diagonale.");
}

QString ActivityFigureText()
{
    return QStringLiteral("Aktivitätskoeffizienten γ1 und γ2 nach van Laar und die der "
                          "Messpunkte, γi = yi · p / (xi · pi(T)) mit den Dampfdrücken des "
                          "Modells bei der Temperatur jedes Punkts.");
}

QString DeviationsFigureText(bool fitted)
{
    return fitted ? QStringLiteral("Abweichungen ΔT der Messpunkte vor der Anpassung (vom Modell "
                                   "des Azeotrops) und nach ihr (vom angepassten Modell), jeder "
                                   "Punkt bei seinem Druck.")
                  : QStringLiteral("Abweichungen ΔT der Messpunkte vom Modell des Azeotrops, "
                                   "jeder Punkt bei seinem Druck.");
}

QString InputsTableText()
{
    return QStringLiteral("Eingaben des Modells.");
}

QString CalibrationFigureText()
{
    return QStringLiteral("Kalibrierkurve n_D über x(2) mit den Standards.");
}

QString StandardDeviationsFigureText()
{
    // The unit must agree with the one in TPictureWords::refractiveDeviationAxis, which labels the
    // axis in 10⁻⁴ as well.
    return QStringLiteral("Abweichungen der Standards von der Kalibrierkurve, in Einheiten von "
                          "10⁻⁴.");
}

QString StandardsTableText()
{
    return QStringLiteral("Standards der Kalibrierung und ihre Abweichungen von der Kurve.");
}

QString ReadPointsTableText()
{
    return QStringLiteral("Messpunkte aus n_D: die Zusammensetzungen mit ihrer "
                          "Standardunsicherheit.");
}

QString PointsTableText(int deviationsFigure)
{
    // The number is printed without a check, so a table with this caption needs a deviations
    // figure that exists.
    return QStringLiteral("Messwerte und ihre Abweichungen vom Modell (siehe Abbildung %1); "
                          "gemessene Werte wie abgelesen.")
        .arg(deviationsFigure);
}

QString ProtocolGuideText(const TProtocolGuide& g)
{
    // These three numbers are printed unconditionally and have to be set; a 0 left in them would
    // appear in the sentence.
    QString text = QStringLiteral("Tabelle %1 nennt die Eingaben des Modells, Abbildung %2 zeigt "
                                  "sein Siedediagramm, Abbildung %3 sein Gleichgewichtsdiagramm")
                       .arg(g.inputsTable)
                       .arg(g.boilingFigure)
                       .arg(g.equilibriumFigure);
    if (g.activityFigure > 0)
        text += QStringLiteral(", Abbildung %1 die Aktivitätskoeffizienten").arg(g.activityFigure);
    // pointsTable alone decides about this clause, so deviationsFigure must be set along with it.
    // With 2 and 3 it reads "Tabelle 2 gibt die Messwerte, Abbildung 3 ihre Abweichungen vom
    // Modell".
    if (g.pointsTable > 0)
        text += QStringLiteral("; Tabelle %1 gibt die Messwerte, Abbildung %2 ihre Abweichungen "
                               "vom Modell")
                    .arg(g.pointsTable)
                    .arg(g.deviationsFigure);
    // The quoted heading repeats TProtocolWords::consistency; change both together, or the
    // sentence names a section that the reader can't find.
    if (g.consistency)
        text += QStringLiteral("; der Abschnitt „Konsistenz“ prüft die Messpunkte");
    return text + u'.';
}

QStringList AssumptionsText()
{
    // The reference [1] is fixed in the text and matches the entry that LiteratureList gives with
    // and without the tests.
    return {QStringLiteral("Der Dampfdruck jedes reinen Stoffs folgt der Gleichung von "
                           "Clausius–Clapeyron mit konstanter Verdampfungsenthalpie, durch "
                           "seinen Siedepunkt beim Außendruck."),
            QStringLiteral("Die Aktivitätskoeffizienten der Flüssigkeit folgen dem Ansatz von "
                           "van Laar [1] in dekadischer Form; seine Koeffizienten A12 und A21 "
                           "folgen aus dem Azeotrop (oder aus der Anpassung an die Messpunkte) "
                           "und hängen nicht von der Temperatur ab."),
            QStringLiteral("Der Dampf ist ein ideales Gasgemisch (modifiziertes Raoultsches "
                           "Gesetz: yi · p = xi · γi · pi(T)); die ideale Mischung hat "
                           "γ1 = γ2 = 1.")};
}

QStringList LiteratureList(bool tests)
{
    // The numbers are part of the strings and are cited literally elsewhere in the protocol's
    // texts, so inserting or reordering entries means changing those citations too.
    QStringList list{QStringLiteral("[1] J. J. van Laar: Über Dampfspannungen von binären "
                                    "Gemischen. Z. Phys. Chem. 72 (1910) 723–751.")};
    if (tests)
        list << QStringLiteral("[2] O. Redlich, A. T. Kister: Algebraic Representation of "
                               "Thermodynamic Properties and the Classification of Solutions. "
                               "Ind. Eng. Chem. 40 (1948) 345–348.")
             << QStringLiteral("[3] E. F. G. Herington: Tests for the Consistency of "
                               "Experimental Isobaric Vapour-Liquid Equilibrium Data. "
                               "J. Inst. Petrol. 37 (1951) 457–470.")
             << QStringLiteral("[4] H. C. Van Ness: Thermodynamics in the Treatment of "
                               "Vapor/Liquid Equilibrium (VLE) Data. Pure Appl. Chem. 67 (1995) "
                               "859–872.")
             << QStringLiteral("[5] Aa. Fredenslund, J. Gmehling, P. Rasmussen: Vapor-Liquid "
                               "Equilibria Using UNIFAC. Elsevier, Amsterdam 1977.")
             << QStringLiteral("[6] J. Wisniak, J. Ortega, L. Fernández: A fresh look at the "
                               "thermodynamic consistency of vapour-liquid equilibria data. "
                               "J. Chem. Thermodyn. 105 (2017) 385–395, "
                               "doi:10.1016/j.jct.2016.10.038.")
             << QStringLiteral("[7] J. Zbytovský, T. Sommer, M. Zapletal, J. Trejbal: A New "
                               "Method for Testing Thermodynamic Consistency of Vapor–Liquid "
                               "Equilibrium Data. ACS Omega (2025), doi:10.1021/acsomega.5c04650.");
    return list;
}

QString ConsistencyBasisText()
{
    // Cites [2] to [7], which LiteratureList gives only when called with tests set; the two belong
    // together in a protocol.
    return QStringLiteral("Die γ der Punkte folgen aus den Dampfdrücken des Modells bei der "
                          "Temperatur jedes Punkts. Flächentests nach Redlich und Kister [2] und "
                          "Herington [3] (Flächen von ln(γ1/γ2) über x(2), die Punkte durch "
                          "Geraden verbunden), van Ness [4] gegen das angepasste Modell, "
                          "Fredenslund [5] mit einer Legendre-Reihe für G^E/RT (nach Barker an "
                          "p angepasst), Gamma-Offset nach Zbytovský et al. [7]; zu ihren "
                          "Kriterien Wisniak et al. [6].");
}

} // namespace velmarin
