#include "mixing/species_state.h"

namespace gascalc {

SpeciesStateType SpeciesState;

}  // namespace gascalc
