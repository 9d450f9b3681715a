// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words in the pictures: titles, axis titles, legend entries and captions of the boiling
// diagram (the window's and the documents'), the x-y diagram, the activity coefficients and
// the deviations. The diagram module draws them; only here are they written.

#include <QString>

namespace velmarin {

struct TPictureWords
{
    // Titles.
    QString boilingTitle = QStringLiteral("Siedediagramm (T-x-y)");
    QString equilibriumTitle = QStringLiteral("Gleichgewichtsdiagramm (x-y)");
    QString activityTitle = QStringLiteral("Aktivitätskoeffizienten");
    QString lgActivityTitle = QStringLiteral("Aktivitätskoeffizienten (lg γ)");
    QString dayPressureTitle = QStringLiteral("Siedediagramm beim Luftdruck des Messtags");
    QString deviationsTitle = QStringLiteral("Abweichungen der Messwerte");
    // Axes.
    QString compositionAxis = QStringLiteral("x (2)");
    QString temperatureAxis = QStringLiteral("T [°C]");
    QString vapourAxis = QStringLiteral("y (2)");
    //! Both curves' names: also as wide as the x title, which the frame's margin on the right
    //! takes from the left one.
    QString activityAxis = QStringLiteral("γ1, γ2 [-]");
    QString lgActivityAxis = QStringLiteral("lg γ1, lg γ2 [-]");
    QString deviationAxis = QStringLiteral("ΔT [K]");
    // Legends. A curve of the azeotrope's coefficients beside a fitted one is named with the
    // first suffix, the fitted one with the second.
    QString ofAzeotrope = QStringLiteral(" (Azeotrop)");
    QString ofFit = QStringLiteral(" (angepasst)");
    QString boilingLine = QStringLiteral("Siedelinie");
    QString dewLine = QStringLiteral("Taulinie");
    QString equilibriumCurve = QStringLiteral("Gleichgewichtskurve");
    QString gamma1 = QStringLiteral("γ1");
    QString gamma2 = QStringLiteral("γ2");
    QString deviation = QStringLiteral("ΔT");
    QString measuredPairs = QStringLiteral("Messwerte (x, y)");
    QString gamma1Measured = QStringLiteral("γ1 aus Messwerten");
    QString lgGamma1Measured = QStringLiteral("lg γ1 aus Messwerten");
    QString lgGamma2Measured = QStringLiteral("lg γ2 aus Messwerten");
    QString gamma2Measured = QStringLiteral("γ2 aus Messwerten");
    QString leftOut = QStringLiteral("nicht verwendet");
    // The refractometer's calibration.
    QString calibrationTitle = QStringLiteral("Kalibrierkurve");
    QString refractiveAxis = QStringLiteral("n_D [-]");
    QString standards = QStringLiteral("Standards");
    QString calibrationCurve = QStringLiteral("Kurve");
    QString standardDeviationsTitle = QStringLiteral("Abweichungen der Standards");
    //! In units of the fourth decimal: the axis' labels stay short (2, not 0,0002 or 2E-4).
    QString refractiveDeviationAxis = QStringLiteral("Δn_D [10⁻⁴]");
    // The window's legend over its boiling diagram.
    QString windowModel = QStringLiteral("Modell (Azeotrop)");
    QString windowFitted = QStringLiteral("Modell angepasst");
    QString windowIdeal = QStringLiteral("ideal (Raoult)");
    QString ofIdeal = QStringLiteral(" ideal (Raoult)");
    QString gammaIdeal = QStringLiteral("γ ideal (Raoult) = 1");
    QString lgGammaIdeal = QStringLiteral("lg γ ideal (Raoult) = 0");
};

//! The words, once.
const TPictureWords& PictureWords();

// Captions; the numbers as the caller writes them.
//! "T1 = 78,3 °C, T2 = 100 °C, Azeotrop x(2) = 0,106 bei 78,15 °C, p0 = 1013,25 mbar"
QString BoilingCaption(const QString& t1, const QString& t2, const QString& x2az,
                       const QString& taz, const QString& p0);
//! "Modell bei 985 mbar (Messtag), Eingabe bei 1013,25 mbar; Punkte wie gemessen"; without a
//! day's pressure, that the mask's is drawn. One line of the picture's width.
QString DayPressureCaption(const QString& pressure, const QString& maskPressure, bool given);
//! "Azeotrop x(2) = 0,106: dort schneidet die Kurve die Diagonale"
QString EquilibriumCaption(const QString& x2az);
//! "A12 = …, A21 = … (van Laar, dekadisch)"
QString CoefficientsCaption(const QString& a12, const QString& a21);
//! "Azeotrop: A12 = …, A21 = …; angepasst: A12 = …, A21 = …"
QString BothCoefficientsCaption(const QString& a12, const QString& a21, const QString& fittedA12,
                                const QString& fittedA21);
//! What the deviations' points are.
QString DeviationsCaption();
//! "Polynom vom Grad 3 durch 11 Standards, Reststreuung s = 0,000096"
QString CalibrationCaption(int degree, int standards, const QString& residualSD);
//! What the standards' deviations are.
QString StandardDeviationsCaption();

} // namespace velmarin
