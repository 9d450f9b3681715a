// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The protocol's words: its headings, the names of its head's fields and of the inputs, and the
// sentences of its own (the fit's, the comparison's and the run's come from their topics).

#include <QString>

#include <array>
#include <vector>

namespace velmarin {

struct TProtocolWords
{
    QString untitled = QStringLiteral("Protokoll"); //!< the PDF's title without one of its own
    // The head's lines.
    QString names = QStringLiteral("Namen");
    QString date = QStringLiteral("Datum");
    QString apparatus = QStringLiteral("Apparatur");
    QString component1 = QStringLiteral("Komponente 1");
    QString component2 = QStringLiteral("Komponente 2");
    // Headings.
    QString inputs = QStringLiteral("Eingaben");
    QString coefficients = QStringLiteral("Van-Laar-Koeffizienten (dekadisch)");
    QString boilingDiagram = QStringLiteral("Siedediagramm");
    QString equilibriumDiagram = QStringLiteral("Gleichgewichtsdiagramm");
    QString deviations = QStringLiteral("Abweichungen");
    QString points = QStringLiteral("Messwerte");
    QString number = QStringLiteral("Nr."); //!< the points' column of numbers
    QString activity = QStringLiteral("Aktivitätskoeffizienten");
    QString assumptions = QStringLiteral("Annahmen des Modells");
    QString consistency = QStringLiteral("Konsistenz");
    QString literature = QStringLiteral("Literatur");
    QString calibration = QStringLiteral("Kalibrierung");
    //! The standards' table: its columns' headings.
    std::array<QString, 4> standardColumns{QStringLiteral("Nr."), QStringLiteral("x(2)"),
                                           QStringLiteral("n_D"), QStringLiteral("Abweichung")};
    //! The points given by their readings, and their table's columns.
    QString readPoints = QStringLiteral("Messpunkte aus n_D");
    std::array<QString, 5> readingColumns{QStringLiteral("Nr."), QStringLiteral("n_D flüssig"),
                                          QStringLiteral("x(2) ± σx"), QStringLiteral("n_D Dampf"),
                                          QStringLiteral("y(2) ± σy")};
    //! The eight inputs in the mask's tab order.
    std::array<QString, 8> inputNames{QStringLiteral("Siedepunkt Komponente 1"),
                                      QStringLiteral("Siedepunkt Komponente 2"),
                                      QStringLiteral("Verdampfungsenthalpie Komponente 1"),
                                      QStringLiteral("Verdampfungsenthalpie Komponente 2"),
                                      QStringLiteral("Molenbruch Komponente 1 im Azeotrop"),
                                      QStringLiteral("Molenbruch Komponente 2 im Azeotrop"),
                                      QStringLiteral("Siedepunkt des Azeotrops"),
                                      QStringLiteral("Außendruck")};
};

//! The words, once.
const TProtocolWords& ProtocolWords();

//! "Aus dem Azeotrop: A12 = …, A21 = …"
QString AzeotropeCoefficientsLine(const QString& a12, const QString& a21);

//! The calibration curve in words: "n_D = c0 + c1 · x(2) + c2 · x(2)², fitted to 11 standards by
//! least squares; residual standard deviation s = 0,000096." `coefficients` with their standard
//! errors, as written ("1,361413 ± 0,000095").
QString CalibrationCurveText(const std::vector<QString>& coefficients, int standards,
                             const QString& residualSD);
//! "Gemessen bei einem Luftdruck von 985 mbar und 21,5 °C Raumtemperatur; Messpunkte ohne
//! eigenen Druck gelten bei diesem Luftdruck." Either may be empty.
QString DayConditionsText(const QString& pressure, const QString& roomTemperature);
//! How a reading becomes a composition: the formula of its uncertainty, with σn.
QString CalibrationReadingText(const QString& sigmaN);

//! "Abbildung 2: Gleichgewichtsdiagramm …" below a figure, "Tabelle 1: …" above a table.
QString FigureCaption(int number, const QString& text);
QString TableCaption(int number, const QString& text);

//! What the boiling diagram's figure shows: the model's lines at p0 [mbar], and as far as they
//! are drawn the points, the fitted lines, the ideal mixture's.
QString BoilingFigureText(const QString& p0, bool points, bool fitted, bool ideal);
QString EquilibriumFigureText();
QString ActivityFigureText();
//! The points' deviations, from the azeotrope's model and (`fitted`) from the fitted one.
QString DeviationsFigureText(bool fitted);
QString InputsTableText();
QString CalibrationFigureText();
QString StandardDeviationsFigureText();
QString StandardsTableText();
QString ReadPointsTableText();
//! The points' table, with the number of the deviations' figure.
QString PointsTableText(int deviationsFigure);

//! The sentence after the head that says where what is: the inputs' table, the figures of the
//! diagrams and, with points, their table and the figure of their deviations (0: none).
struct TProtocolGuide
{
    int inputsTable = 0, boilingFigure = 0, equilibriumFigure = 0, activityFigure = 0;
    int pointsTable = 0, deviationsFigure = 0;
    bool consistency = false;
};
QString ProtocolGuideText(const TProtocolGuide& guide);

//! The model's assumptions in a few sentences.
QStringList AssumptionsText();

//! The literature the protocol refers to, numbered as "[1]" … in the text: the model's, and
//! with the consistency tests (`tests`) theirs.
QStringList LiteratureList(bool tests);
//! After the consistency section: where the γ come from and what the tests follow.
QString ConsistencyBasisText();

//! A point the model could not be compared with, and why.
struct TUncomparedPoint
{
    int number = 0; //!< in the table, from 1
    bool unsolved = false;
    bool pressureNotConverted = false;
};
//! "Nicht verglichen werden konnten: Nr. 2 (Modell nicht lösbar); Nr. 5." — empty for none.
QString UncomparedPointsText(const std::vector<TUncomparedPoint>& points);

} // namespace velmarin
