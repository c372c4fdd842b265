#pragma once
// Interaction parameters W_ij of the van Laar mixing model, written afresh at
// the start of every run.

#include "common/species.h"

namespace gascalc {

// W_ij in kJ/mol, with the size parameters in J/bar; only i < j ≤ 5 is read.
extern SpeciesMatrix Interaction;

// Writes the default parameters, then zeroes them all when
// RunSettings.IdealMixing is set.
void ResetInteractions();

}  // namespace gascalc
