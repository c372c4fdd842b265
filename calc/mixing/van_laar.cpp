#include "mixing/van_laar.h"

#include "mixing/interaction_parameters.h"
#include "mixing/species_state.h"

namespace gascalc {

void ScaleInteractions() {
  const SpeciesVector& alpha = SpeciesState.SizeParameter;
  SpeciesMatrix& scaled = SpeciesState.ScaledInteraction;
  for (int i = 1; i <= FluidSpeciesCount; ++i) {
    for (int j = i + 1; j <= FluidSpeciesCount; ++j) {
      scaled[i][j] = (alpha[i] + alpha[j]) * Interaction[i][j] / (alpha[i] * alpha[j]);
      scaled[j][i] = scaled[i][j];
    }
  }
}

double VanLaarActivityTerm(int k, const SpeciesMatrix& WStar, const SpeciesVector& Alpha, const SpeciesVector& X,
                           int n) {
  double volumeSum = 0.0;
  for (int l = 1; l <= n; ++l) volumeSum = volumeSum + X[l] * Alpha[l];

  SpeciesVector q{};
  for (int l = 1; l <= n; ++l) {
    const double volumeFraction = X[l] * Alpha[l] / volumeSum;
    q[l] = l == k ? 1.0 - volumeFraction : -volumeFraction;
  }

  double total = 0.0;
  for (int i = 1; i <= n - 1; ++i)
    for (int j = i + 1; j <= n; ++j) total = total - q[i] * q[j] * WStar[i][j] * 2.0 * Alpha[k] / (Alpha[i] + Alpha[j]);
  return total;
}

}  // namespace gascalc
