#include "runs/point_batch.h"

#include "common/physical_constants.h"
#include "eos/cork.h"
#include "eos/pitzer_sterner.h"
#include "mixing/buffers.h"
#include "mixing/interaction_parameters.h"
#include "mixing/speciation.h"
#include "mixing/species_state.h"
#include "runs/report_quantities.h"
#include "runs/run_point.h"

namespace gascalc {
namespace {

// Writes the batch's RunSettings, which the checker reads when it is made
// (each point restarts it on settings of its own), and returns its context.
CheckContext WriteBatchSettings(const PointBatchSettings& batch) {
  RunSettings.IdealMixing = batch.idealMixing;
  return CheckContext{batch.idealMixingSetBy};
}

}  // namespace

PointBatch::PointBatch(const PointBatchSettings& settings)
    : saved_(RunSettings),
      settings_(settings),
      checker_(WriteBatchSettings(settings)) {
  ResetInteractions();  // reads RunSettings.IdealMixing, as a run does at its start
}

PointBatch::~PointBatch() {
  RunSettings = saved_;
  CurrentRunPoint = {};
}

PureGasPointResult PointBatch::PureGas(int gas, bool pitzerSterner, double pressureBar, double temperatureK) {
  const bool usesPitzerSterner = pitzerSterner && (gas == Species::H2O || gas == Species::CO2);
  PureGasPointResult result{};
  CurrentRunPoint = {pressureBar, temperatureK, gas, 0, NaN};
  result.lnPhi = usesPitzerSterner ? PitzerSternerLnPhi(gas, result.volumeJPerBar, pressureBar, temperatureK)
                                   : CorkLnPhi(gas, result.volumeJPerBar, pressureBar, temperatureK);
  result.fugacityBar = FugacityBar(pressureBar, result.lnPhi);
  result.rtLnFKJ = RTLnF(temperatureK, pressureBar, result.lnPhi);

  RunSettingsType check = RunSettings;
  check.RunKind = RunKinds::PureGas;
  check.GasIndex = gas;
  check.UsePitzerSterner = pitzerSterner;
  check.OutputVolume = true;  // the volume is a result too
  checker_.Restart(check);
  checker_.PureGasPoint({pressureBar, temperatureK, result.volumeJPerBar, result.lnPhi, usesPitzerSterner});
  return result;
}

MixedGasPointResult PointBatch::MixedGas(const MixedGasPointInput& point) {
  RunSettings.UsePitzerSterner = point.pitzerSterner;  // EvaluateSizeParameters reads it
  MixedGasPointResult result{};
  CurrentRunPoint = {point.pressureBar, point.temperatureK, 0, 0, NaN};
  result.logFO2 = point.buffer != 0
                      ? BufferLogFO2(point.buffer, point.pressureBar, point.temperatureK) + point.bufferOffset
                      : point.logFO2;
  const SpeciesVector lnPhi =
      point.withGraphite ? SpeciatePointCOH(point.pressureBar, point.temperatureK, result.logFO2)
                         : SpeciatePointOH(point.pressureBar, point.temperatureK, result.logFO2, TemperatureSeriesStart);
  result.converged = true;
  if (settings_.converge)
    result.converged = SpeciateUntilConverged(point.withGraphite, lnPhi, point.pressureBar, point.temperatureK,
                                              result.logFO2, ConvergedSpeciationTolerance,
                                              ConvergedSpeciationPasses);
  const SpeciesVector& x = SpeciesState.MoleFraction;
  result.moleFractions = x;
  result.carbonStable = !point.withGraphite || x[Species::CO2] < 1.0;
  result.diamondStable = point.withGraphite && DiamondStable;

  RunSettingsType check = RunSettings;
  check.RunKind = RunKinds::MixedGas;
  check.TemperatureSeries = true;  // a buffer, not a range from QFM
  check.BufferIndex = point.buffer;  // 0: no buffer to check
  check.BufferOffset = point.bufferOffset;
  check.WithGraphite = point.withGraphite;
  check.IdealMixing = settings_.idealMixing;
  checker_.Restart(check);
  checker_.MixedGasPoint({point.pressureBar, point.temperatureK, NaN, result.logFO2, x, lnPhi, result.carbonStable,
                          DiamondStable});
  return result;
}

const std::vector<ModelCheck>& PointBatch::Checks() { return checker_.Checks(); }

}  // namespace gascalc
