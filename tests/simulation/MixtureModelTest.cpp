// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecimalText.h"
#include "ExpectThrow.h"
#include "ReferenceMixtures.h"

#include "simulation/Equilibrium.h"
#include "simulation/FloatingPoint.h"
#include "simulation/MixtureModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace velmarin;
using velmarin::testing::MaximumAzeotrope;
using velmarin::testing::MinimumAzeotrope;
using velmarin::testing::Six;

namespace {

struct CoefficientCase
{
    const char* name;
    TInputData input;
    const char* a12; // six decimals, as the report prints them
    const char* a21;
};

// The coefficients of the two reference mixtures (A12 about 1.26 and 0.38 for the minimum
// azeotrope, -0.34 and -0.24 for the maximum one), to the six decimals the report prints.
const CoefficientCase CoefficientCases[] = {
    {"minimum azeotrope", MinimumAzeotrope, "1.258038", "0.380404"},
    {"maximum azeotrope", MaximumAzeotrope, "-0.343491", "-0.239276"},
};

} // namespace

TEST(MixtureModel, VanLaarCoefficientsOfReferenceMixtures)
{
    for (const auto& c : CoefficientCases) {
        TSimulationState state;
        const TMixtureModel m = DeriveMixtureModel(c.input, state);
        EXPECT_EQ(Six(state.A12), c.a12) << c.name;
        EXPECT_EQ(Six(state.A21), c.a21) << c.name;
        EXPECT_EQ(m.A12, state.A12) << c.name;
        EXPECT_EQ(m.A21, state.A21) << c.name;
    }
}

// Each pure component boils at the outside pressure under its own law, and at the azeotrope
// composition the van Laar laws give back the activity coefficients they were fitted to.
TEST(MixtureModel, PureComponentsBoilAtP0AndVanLaarReproducesAzeotrope)
{
    const TInputData inputs[] = {
        MinimumAzeotrope,
        MaximumAzeotrope,
        {0, 100, 0.5, 40.7, 0.5, 0.5, 50, 2},      // 0 °C, 0.5 kJ/mol, 2 mbar
        {-50, 300, 10, 90, 0.25, 0.75, 400, 5e5},  // azeotrope above both
        {70, 100, 38.6, 40.7, 0.7, 0.3, 95, 1000}, // azeotrope between both
    };
    for (const TInputData& in : inputs) {
        TSimulationState state;
        const TMixtureModel m = DeriveMixtureModel(in, state);
        const long double p1 = m.a1 * std::exp(m.b1 / m.T1K);
        const long double p2 = m.a2 * std::exp(m.b2 / m.T2K);
        EXPECT_NEAR(double(p1 / m.P0Pa), 1.0, 1e-15) << "T1 " << in.T1;
        EXPECT_NEAR(double(p2 / m.P0Pa), 1.0, 1e-15) << "T2 " << in.T2;

        const TActivityCoefficients gamma = ActivityCoefficients(m, in.X2az);
        EXPECT_NEAR(double(std::log10(gamma.Gamma1)), double(m.LgGamma1Az), 1e-14) << in.Taz;
        EXPECT_NEAR(double(std::log10(gamma.Gamma2)), double(m.LgGamma2Az), 1e-14) << in.Taz;
    }
}

TEST(MixtureModel, OutsidePressureCancelsOut)
{
    TSimulationState reference;
    DeriveMixtureModel(MinimumAzeotrope, reference);
    for (double p0 : {0.0001, 2.0, 1013.25, 1e9}) {
        TInputData in = MinimumAzeotrope;
        in.P0 = p0;
        TSimulationState state;
        DeriveMixtureModel(in, state);
        EXPECT_NEAR(double(state.A12), double(reference.A12), 1e-15) << "P0 " << p0;
        EXPECT_NEAR(double(state.A21), double(reference.A21), 1e-15) << "P0 " << p0;
    }
}

TEST(MixtureModel, AzeotropeBetweenTheComponentsGivesOppositeSigns)
{
    TSimulationState state;
    DeriveMixtureModel(velmarin::testing::FailingMixture, state);
    EXPECT_LT(state.A12 * state.A21, 0);
}

namespace {
struct FailureCase
{
    const char* name;
    TInputData input;
    const char* message;
    bool newA12; // the failure comes after A12 was stored
};

TInputData With(TInputData in, double TInputData::*field, double value)
{
    in.*field = value;
    return in;
}

const FailureCase FailureCases[] = {
    // 99999 kJ/mol: exp overflows in a1 before anything invalid can follow
    {"huge enthalpy", With(MinimumAzeotrope, &TInputData::Hv1, 99999), "Floating point overflow",
     false},
    {"huge enthalpy 2", With(MinimumAzeotrope, &TInputData::Hv2, 99999), "Floating point overflow",
     false},
    {"azeotrope at T1", With(MinimumAzeotrope, &TInputData::Taz, 78.3),
     "Floating point division by zero", false},
    {"azeotrope at T2", With(MinimumAzeotrope, &TInputData::Taz, 100),
     "Floating point division by zero", true},
    {"absolute zero", With(MinimumAzeotrope, &TInputData::T1, -273.15),
     "Floating point division by zero", false},
    {"zero enthalpy", With(MinimumAzeotrope, &TInputData::Hv1, 0),
     "Floating point division by zero", false},
    {"zero mole fraction", With(MinimumAzeotrope, &TInputData::X2az, 0),
     "Floating point division by zero", false},
};
} // namespace

TEST(MixtureModel, FailuresCarryTheFirstConditionAndKeepOldCoefficients)
{
    for (const auto& c : FailureCases) {
        TSimulationState state;
        state.A12 = 7;
        state.A21 = 8;
        EXPECT_THROW_MSG(DeriveMixtureModel(c.input, state), FloatingPointError, c.message)
            << c.name;
        EXPECT_EQ(state.A21, 8) << c.name;
        if (c.newA12)
            EXPECT_NE(state.A12, 7) << c.name;
        else
            EXPECT_EQ(state.A12, 7) << c.name;
    }
}

// Raoult's law with the model's vapour-pressure laws, against ideal_reference.py (50 digits,
// beside this file): the bubble points of five liquids of a minimum and a maximum azeotrope's
// mixture at their p0, and of the first at 800 mbar, to better than the report's six decimals;
// the rows end at the pure components' boiling points.
TEST(IdealMixture, RaoultsLawAgainstTheReference)
{
    const struct
    {
        TInputData mixture;
        std::optional<double> p;
        double T[5], y[5];
    } cases[] = {
        {MinimumAzeotrope,
         std::nullopt,
         {79.0495901602828, 83.1713015186401, 87.0179485981997, 94.0709132272926, 98.4002709594549},
         {2.29127529400959e-2, 1.6145443874465e-1, 3.11615459905089e-1, 6.47298455438301e-1,
          8.97830132961573e-1}},
        {MinimumAzeotrope,
         800,
         {73.1937118361818, 77.2225405974544, 80.9890038155967, 87.9142505043363, 92.179609178459},
         {2.26428678965158e-2, 1.59831721537453e-1, 3.09060321645859e-1, 6.44616362048362e-1,
          8.96763454952671e-1}},
        {MaximumAzeotrope,
         std::nullopt,
         {56.3335516211485, 57.532558257987, 58.5313675038348, 60.1013883606046, 60.9212398270531},
         {4.28147732210434e-2, 2.67011117850106e-1, 4.59480837609523e-1, 7.72772388537436e-1,
          9.41709929357146e-1}},
    };
    const int rows[5] = {5, 30, 50, 80, 95};
    for (const auto& c : cases) {
        const TPointTable ideal = IdealRows(c.mixture, c.p);
        TSimulationState state;
        TMixtureModel model = DeriveMixtureModel(c.mixture, state);
        if (c.p)
            model = AtPressure(model, *c.p * 100);
        for (int k = 0; k < 5; ++k) {
            const TSimPoint& r = ideal[std::size_t(rows[k])];
            EXPECT_NEAR(r.T, c.T[k], 1e-9) << rows[k];
            EXPECT_NEAR(r.y, c.y[k], 1e-12) << rows[k];
            // The reference's vapour condenses at the reference's temperature, to its liquid.
            const auto dew = IdealDewPointAt(model, c.y[k]);
            ASSERT_TRUE(dew);
            EXPECT_NEAR(dew->T, c.T[k], 1e-9) << rows[k];
            EXPECT_NEAR(dew->x, rows[k] / 100.0, 1e-12) << rows[k];
        }
        if (!c.p) {
            EXPECT_NEAR(ideal.front().T, c.mixture.T1, 1e-9);
            EXPECT_NEAR(ideal.back().T, c.mixture.T2, 1e-9);
        }
    }
}
