#include "runs/run_settings.h"

namespace gascalc {

RunSettingsType RunSettings;
std::array<std::string, SpeciesCount + 1> SpeciesName;
std::array<std::string, BufferCount + 1> BufferName;
SpeciesMatrix Interaction{};

namespace {

constexpr const char* SpeciesNames[SpeciesCount + 1] = {"", "H2O", "CO2", "CH4", "H2", "CO", "O2"};
constexpr const char* BufferNames[BufferCount + 1] = {"", "HM ", "NNO", "QFM", "MW ", "IM ", "IW "};

// Default van Laar interaction parameters of the fluid species pairs.
struct InteractionDefault {
  int i, j;
  double w;
};
constexpr InteractionDefault DefaultInteractions[] = {
    {Species::H2O, Species::CO2, 10.5}, {Species::H2O, Species::CH4, 15.5}, {Species::H2O, Species::H2, 14.9},
    {Species::H2O, Species::CO, 16.8},  {Species::CO2, Species::CH4, 0.6},  {Species::CO2, Species::H2, 2.2},
    {Species::CO2, Species::CO, 1.2},   {Species::CH4, Species::H2, 0.8},   {Species::CH4, Species::CO, 0.0},
    {Species::H2, Species::CO, 0.3},
};

}  // namespace

void FillNameTables() {
  for (int i = 1; i <= SpeciesCount; ++i) SpeciesName[i] = SpeciesNames[i];
  for (int i = 1; i <= BufferCount; ++i) BufferName[i] = BufferNames[i];
}

void ResetInteractions() {
  for (const InteractionDefault& pair : DefaultInteractions) Interaction[pair.i][pair.j] = pair.w;
  if (RunSettings.IdealMixing)
    for (int i = 1; i <= FluidSpeciesCount; ++i)
      for (int j = 1; j <= FluidSpeciesCount; ++j) Interaction[i][j] = 0.0;
}

}  // namespace gascalc
