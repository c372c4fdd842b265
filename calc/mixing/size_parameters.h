#pragma once

#include "common/species.h"

namespace gascalc {

// Evaluates the equations of state of species 1 … 5 at pressureBar and
// temperatureK: CORK for all, then Pitzer–Sterner for H2O and CO2 when
// RunSettings.UsePitzerSterner is set. Their molar volumes become
// SpeciesState.SizeParameter[1..5]; returns their ln φ.
SpeciesVector EvaluateSizeParameters(double pressureBar, double temperatureK);

}  // namespace gascalc
