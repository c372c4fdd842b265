// Van Laar activity terms: identities of the model.

#include "mixing/van_laar.h"

#include <gtest/gtest.h>

#include "common/run_settings.h"
#include "mixing/interaction_parameters.h"
#include "mixing/species_state.h"
#include "support/run_support.h"

namespace gascalc {
namespace {

// Molar volumes (J/bar) of the five fluid species, plausible at a few kbar.
const SpeciesVector Sizes = {0, 1.9, 3.5, 4.6, 2.4, 3.9};

class VanLaarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetCalculationState();
    ResetInteractions();
    SpeciesState.SizeParameter = Sizes;
    ScaleInteractions();
  }
  double Term(int k, const SpeciesVector& x, int n = FluidSpeciesCount) {
    return VanLaarActivityTerm(k, SpeciesState.ScaledInteraction, SpeciesState.SizeParameter, x, n);
  }
};

TEST_F(VanLaarTest, PureSpeciesHasNoExcess) {
  for (int k = 1; k <= FluidSpeciesCount; ++k) {
    SpeciesVector x{};
    x[k] = 0.7;  // need not sum to 1
    EXPECT_EQ(Term(k, x), 0.0) << "species " << k;
  }
}

TEST_F(VanLaarTest, InfiniteDilutionOfH2OInCO2Is2W12OverAlpha2) {
  SpeciesVector x{};
  x[2] = 1.0;
  EXPECT_NEAR(Term(1, x), 21.0 / Sizes[2], 1e-12);  // 2·W12/α2 with W12 = 10.5
}

TEST_F(VanLaarTest, BinaryTermsFollowTheVanLaarForm) {
  // Two species make one pair: RT ln γ1 = 2·W12·φ2²/α2 and RT ln γ2 = 2·W12·φ1²/α1,
  // with φ the volume fractions X·α/ΣX·α.
  SpeciesVector x{};
  x[1] = 0.3, x[2] = 0.7;
  const double phi2 = 0.7 * Sizes[2] / (0.3 * Sizes[1] + 0.7 * Sizes[2]);
  const double phi1 = 1 - phi2;
  EXPECT_NEAR(Term(1, x), 2 * 10.5 * phi2 * phi2 / Sizes[2], 1e-12);
  EXPECT_NEAR(Term(2, x), 2 * 10.5 * phi1 * phi1 / Sizes[1], 1e-12);
}

TEST_F(VanLaarTest, ScalingAllMoleFractionsChangesNothing) {
  const SpeciesVector x = {0, 0.1, 0.2, 0.3, 0.15, 0.25};
  SpeciesVector scaled = x;
  for (double& v : scaled) v *= 3.7;
  for (int k = 1; k <= FluidSpeciesCount; ++k) EXPECT_NEAR(Term(k, x), Term(k, scaled), 1e-12) << k;
}

TEST_F(VanLaarTest, OnlySpeciesUpToNTakePart) {
  SpeciesVector x = {0, 0.4, 0.6, 0.9, 0.9, 0.9};
  EXPECT_EQ(Term(1, x, 1), 0.0);
  const double twoSpecies = Term(1, x, 2);
  x[3] = x[4] = x[5] = 0.0;
  EXPECT_EQ(Term(1, x, 2), twoSpecies);
  EXPECT_EQ(Term(1, x, FluidSpeciesCount), twoSpecies);
}

TEST_F(VanLaarTest, IdealMixingZeroesEveryTerm) {
  RunSettings.IdealMixing = true;
  ResetInteractions();
  ScaleInteractions();
  const SpeciesVector x = {0, 0.1, 0.2, 0.3, 0.15, 0.25};
  for (int k = 1; k <= FluidSpeciesCount; ++k) EXPECT_EQ(Term(k, x), 0.0);
}

TEST_F(VanLaarTest, ScaledInteractionsAreSymmetric) {
  const SpeciesMatrix& w = SpeciesState.ScaledInteraction;
  for (int i = 1; i <= FluidSpeciesCount; ++i)
    for (int j = i + 1; j <= FluidSpeciesCount; ++j) {
      EXPECT_EQ(w[i][j], w[j][i]);
      EXPECT_NEAR(w[i][j], (Sizes[i] + Sizes[j]) * Interaction[i][j] / (Sizes[i] * Sizes[j]), 1e-12);
    }
}

}  // namespace
}  // namespace gascalc
