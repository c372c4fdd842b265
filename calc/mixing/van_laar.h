#pragma once
// Van Laar mixing model with size parameters (asymmetric formalism of Holland
// & Powell, 2003, Contrib. Mineral. Petrol. 145, 492–501): each species has a
// size parameter α, its molar volume as a pure gas at the current P and T.

#include "common/species.h"

namespace gascalc {

// ScaledInteraction[i][j] = (α_i + α_j)·W_ij/(α_i·α_j) for 1 ≤ i < j ≤ 5,
// copied to [j][i]; α from SpeciesState.SizeParameter, W from Interaction.
void ScaleInteractions();

// RT ln γ_k (kJ/mol) of species k among species 1 … n:
//   − Σ_{i<j} q_i·q_j·W*_ij·2α_k/(α_i + α_j),
// with φ_l = X_l·α_l / Σ X·α the volume fractions and q_l = δ_lk − φ_l.
// Reads only its arguments.
double VanLaarActivityTerm(int k, const SpeciesMatrix& WStar, const SpeciesVector& Alpha, const SpeciesVector& X,
                           int n);

}  // namespace gascalc
