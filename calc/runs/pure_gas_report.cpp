#include "runs/pure_gas_report.h"

#include <cmath>
#include <string_view>

#include "eos/cork.h"
#include "eos/pitzer_sterner.h"
#include "eos/species.h"
#include "runs/report_writer.h"
#include "runs/run_settings.h"
#include "runs/stepped_series.h"
#include "runs/units.h"

namespace gascalc {
namespace {

// R of the RT ln f column, kJ/(K·mol); the mixing model uses 0.0083143.
constexpr double FugacityGasConstant = 0.008314;

using EquationOfState = double (*)(int species, double& volumeJPerBar, double pressureBar, double temperatureK);

}  // namespace

void WritePureGasReport() {
  RunSettingsType& s = RunSettings;
  s.PMin *= BarPerKbar;
  s.PMax *= BarPerKbar;
  s.PInc *= BarPerKbar;
  s.TMin += KelvinOffset;
  s.TMax += KelvinOffset;

  EquationOfState equation = CorkLnPhi;
  std::string_view equationLine = " Uses CORK EOS";
  if (s.UsePitzerSterner) {
    if (s.GasIndex == Species::H2O || s.GasIndex == Species::CO2) {
      equation = PitzerSternerLnPhi;
      equationLine = " Uses Pitzer-Sterner EOS";
    } else {
      s.UsePitzerSterner = false;  // stays cleared for later runs
    }
  }
  const std::string_view title = s.OutputVolume ? " Volumes  J/bar.mol" : " RTlnf  kJ/mol";

  WriteText(equationLine, 0);
  EndLine();
  EndLine();
  WriteText(SpeciesName[s.GasIndex], 4);
  WriteText(title, 0);
  EndLine();
  EndLine();

  WriteText("T deg C", 8);
  ForEachInSeries(s.TMin, s.TMax, s.TInc, [&](double temperatureK) {
    WriteText(s.Separator, 0);
    WriteReal(temperatureK - KelvinOffset, 8, 1);
  });
  EndLine();
  WriteText(" P kbar", 0);
  EndLine();

  ForEachInSeries(s.PMin, s.PMax, s.PInc, [&](double pressureBar) {
    s.Pressure = pressureBar;
    WriteReal(pressureBar / BarPerKbar, 8, 3);
    ForEachInSeries(s.TMin, s.TMax, s.TInc, [&](double temperatureK) {
      s.Temperature = temperatureK;
      double volume;
      const double lnPhi = equation(s.GasIndex, volume, pressureBar, temperatureK);
      const double value =
          s.OutputVolume ? volume : FugacityGasConstant * temperatureK * (std::log(pressureBar) + lnPhi);
      WriteText(s.Separator, 0);
      WriteReal(value, 8, 3);
    });
    EndLine();
  });
}

}  // namespace gascalc
