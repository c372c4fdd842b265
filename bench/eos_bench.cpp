// Cost of one equation-of-state evaluation.

#include <benchmark/benchmark.h>

#include "common/species.h"
#include "eos/cork.h"
#include "eos/pitzer_sterner.h"

namespace {

using namespace gascalc;

// CorkLnPhi per species at 5 kbar; H2O also below 695 K, where the saturation
// terms add two more Newton solutions.
void BM_CorkLnPhi(benchmark::State& state) {
  const int species = static_cast<int>(state.range(0));
  const double temperatureK = static_cast<double>(state.range(1));
  double volume;
  for (auto _ : state) benchmark::DoNotOptimize(CorkLnPhi(species, volume, 5000.0, temperatureK));
}
BENCHMARK(BM_CorkLnPhi)
    ->ArgNames({"species", "T_K"})
    ->Args({Species::H2O, 600})
    ->Args({Species::H2O, 1000})
    ->Args({Species::CO2, 1000})
    ->Args({Species::CH4, 1000})
    ->Args({Species::H2, 1000})
    ->Args({Species::CO, 1000})
    ->Args({Species::O2, 1000});

// One bracket (H2O at 10 kbar, 1000 K) and three brackets (H2O at 50 bar, 573 K).
void BM_PitzerSternerLnPhi(benchmark::State& state) {
  const bool threeBrackets = state.range(0) == 3;
  const double pressureBar = threeBrackets ? 50.0 : 10000.0;
  const double temperatureK = threeBrackets ? 573.0 : 1000.0;
  double volume;
  for (auto _ : state) benchmark::DoNotOptimize(PitzerSternerLnPhi(Species::H2O, volume, pressureBar, temperatureK));
}
BENCHMARK(BM_PitzerSternerLnPhi)->ArgName("brackets")->Arg(1)->Arg(3);

}  // namespace
