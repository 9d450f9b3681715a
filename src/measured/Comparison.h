// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Measured points against the model of a run: its deviations from the boiling and dew lines
// solved at exactly its composition and its own pressure, its temperature brought to the
// outside pressure for the marker in the diagram, and the facts the report, the data exports
// and a screen reader word (texts/MeasuredTexts).

#include "measured/MeasuredPoints.h"
#include "simulation/Equilibrium.h"
#include "simulation/MixtureModel.h"
#include "simulation/SimulationTypes.h"
#include "texts/MeasuredTexts.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmarin {

//! The temperature [°C] of a point measured at p, brought to the outside pressure p0 with
//! Clausius–Clapeyron: 1/T0 = 1/T − R ln(p0/p) / Hv, with the mixture's enthalpy of vaporisation
//! the mole-fraction-weighted mean (1 − z) Hv1 + z Hv2 of the liquid's z = x (the vapour's y
//! where only y is known). Unchanged where p is empty or equals p0; empty where the conversion
//! gives no temperature above absolute zero. An approximation, used only to place the marker
//! in the diagram at p0; the deviations compare each point at its own pressure.
std::optional<double> TemperatureAtP0(const TMeasuredPoint& point, const TInputData& run);

//! A point against a model: ΔT = T − the boiling line's T at x (with y alone, the dew line's
//! nearest T at y), and Δy = y − the vapour at x where both x and y are known; empty where the
//! model cannot be solved there.
struct TModelDeviation
{
    std::optional<double> dT, dy;
    //! dT/dx of the boiling line at the point's x [K], where it was asked for and the model is
    //! solved on both sides of x.
    std::optional<double> slope = std::nullopt;
};

//! The model of a run at the pressures the points were measured at: each pressure's model made
//! once, and its dew line scanned once, when the first point with y alone asks for it, then
//! shared by every such point at that pressure.
class TModelAtPointPressures
{
public:
    explicit TModelAtPointPressures(const TMixtureModel& modelAtP0);

    //! The point, as measured (T at its own pressure p, or at p0 where it has none), against
    //! the model at that pressure; with `slope`, and a point with x, the boiling line's slope
    //! there too, by central differences over ±1e-6 (one-sided at 0 and 1).
    TModelDeviation Deviation(const TMeasuredPoint& point, bool slope = false);

private:
    struct TAtPressure
    {
        TMixtureModel model;
        std::optional<TDewLine> dew;
    };
    TMixtureModel base_;
    std::map<double, TAtPressure> pressures_; //!< by pressure [Pa]
};

//! A point compared with the model.
struct TPointComparison
{
    std::optional<double> TAtP0; //!< the measured temperature at p0 [°C]
    //! T − T of the model's boiling line at x, both at the point's own pressure; with y alone,
    //! of the dew line at y (the nearest of its temperatures where it has several)
    std::optional<double> dT;
    std::optional<double> dy;    //!< y − the model's vapour at x, where both are measured
    bool unsolved = false;       //!< the model gives no value
    bool outside = false;        //!< a marker of it lies outside the diagram's frame
    bool leftOut = false;        //!< the student does not use it for the fit
    bool outlier = false;        //!< the fit leaves it more than three uncertainties off
    //! ΔT and Δy against the fitted model, where a fit was made (TComparison::fitted)
    std::optional<double> dTFitted, dyFitted;
    TPointNoteFacts NoteFacts() const; //!< what its note tells (PointNote words it)
};

//! The frame of the diagram the markers go into: x and temperature ranges.
struct TFrameRange
{
    double xMin = 0, xMax = 1, tMin = 0, tMax = 0;
};

struct TComparison
{
    std::vector<TPointComparison> rows; //!< one a point, in the table's order
    TComparisonSummary summary;
    double p0 = 0; //!< the run's outside pressure [mbar]
    //! The rows hold the deviations against the fitted model too, beside the azeotrope's.
    bool fitted = false;
};

//! The points against the ideal mixture (Raoult's law with the run's vapour-pressure laws), each
//! at its own pressure: ΔT against the ideal boiling line at x (with y alone, the dew line at
//! y), Δy against its vapour where x and y are measured.
struct TIdealComparison
{
    int compared = 0;            //!< points with a ΔT
    double rmsDT = 0;            //!< [K], over those
    std::optional<double> rmsDy; //!< over the points with x and y
};
TIdealComparison CompareWithIdeal(const TMeasuredPoints& points, const TInputData& run,
                                  const std::atomic<bool>* cancel = nullptr);

//! Thrown where a computation was cancelled from outside.
class AnalysisCancelled : public std::runtime_error
{
public:
    AnalysisCancelled() : std::runtime_error("cancelled") {}
};

//! Ends a computation with AnalysisCancelled once `cancel` (where there is one) is set.
inline void ThrowIfCancelled(const std::atomic<bool>* cancel)
{
    if (cancel && cancel->load(std::memory_order_relaxed))
        throw AnalysisCancelled();
}

//! The points against the model of the run with these inputs; `cancel`, when set by another
//! thread, ends it with AnalysisCancelled.
TComparison CompareWithModel(const TMeasuredPoints& points, const TInputData& run,
                             const TFrameRange& frame, const std::atomic<bool>* cancel = nullptr);

} // namespace velmarin
