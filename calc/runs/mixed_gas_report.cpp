#include "runs/mixed_gas_report.h"

#include <cmath>
#include <string_view>

#include "eos/species.h"
#include "mixing/buffers.h"
#include "mixing/species_state.h"
#include "mixing/speciation.h"
#include "runs/report_writer.h"
#include "runs/run_settings.h"
#include "runs/stepped_series.h"
#include "runs/units.h"

namespace gascalc {
namespace {

// The last O–H column is ln X_H2 divided by this rounded ln 10.
constexpr double LogXH2Divisor = 2.3026;

struct NotStableTexts {
  std::string_view diamond, graphite;
};
// The diamond text is one blank shorter in an fO2 range.
constexpr NotStableTexts SeriesNotStable{"   *****    diamond not stable     *****",
                                         "   *****    graphite not stable    *****"};
constexpr NotStableTexts RangeNotStable{"   *****    diamond not stable    *****",
                                        "   *****    graphite not stable    *****"};

void WriteTitleLine(const RunSettingsType& s) {
  WriteText(s.WithGraphite ? " Gas species in the C-O-H system coexisting with diamond/graphite"
                           : " Gas species in the O-H system  ",
            0);
  EndLine();
}

void WritePressureLine(double pressureBar) {
  WriteText(" P = ", 0);
  WriteReal(pressureBar / BarPerKbar, 5, 1);
  WriteText(" kbar", 0);
  EndLine();
}

// Mixing line and, with Pitzer–Sterner, the equation-of-state line.
void WriteModelLines(const RunSettingsType& s) {
  WriteText(s.IdealMixing ? " Ideal mixing of species option set" : " Non ideal Van Laar mixing option set ", 0);
  EndLine();
  if (s.UsePitzerSterner) {
    WriteText(s.WithGraphite ? " Uses Pitzer-Sterner EOS for H2O and CO2" : " Uses Pitzer-Sterner EOS for H2O", 0);
    EndLine();
  }
}

// " QFM buffer", then the offset when it is not zero: " -0.5 log units" or " +1.0 log units".
void WriteBufferLine(const RunSettingsType& s) {
  WriteChar(' ');
  WriteText(BufferName[static_cast<int>(std::lround(s.BufferIndex))], 0);
  WriteText(" buffer", 0);
  if (s.BufferOffset < 0) {
    WriteChar(' ');
    WriteReal(s.BufferOffset, 3, 1);
    WriteText(" log units", 0);
  } else if (s.BufferOffset > 0) {
    WriteText(" +", 0);
    WriteReal(s.BufferOffset, 3, 1);
    WriteText(" log units", 0);
  }
  EndLine();
}

void WriteColumnHeadings(const RunSettingsType& s, std::string_view first, std::string_view second) {
  EndLine();
  WriteText(first, 8);
  WriteText(second, 8);
  if (s.WithGraphite) {
    for (std::string_view heading : {"XH2O", "XCO2", "XCH4", "XH2", "XCO"}) WriteText(heading, 8);
  } else {
    for (std::string_view heading : {"XH2O", "XH2", "logXH2"}) WriteText(heading, 8);
  }
  EndLine();
  EndLine();
}

// The composition part of a data line, after its first two fields.
void WriteComposition(const RunSettingsType& s, int decimals, const NotStableTexts& notStable) {
  const SpeciesVector& x = SpeciesState.MoleFraction;
  if (s.WithGraphite) {
    if (x[Species::CO2] < 1.0) {
      for (int k = 1; k <= FluidSpeciesCount; ++k) WriteReal(x[k], 8, decimals);
    } else {
      WriteText(DiamondStable ? notStable.diamond : notStable.graphite, 0);
    }
  } else {
    WriteReal(x[Species::H2O], 8, decimals);
    WriteReal(x[Species::H2], 8, decimals);
    WriteReal(std::log(x[Species::H2]) / LogXH2Divisor, 8, 3);
  }
  EndLine();
}

void WriteTemperatureSeries(RunSettingsType& s) {
  s.TMin += KelvinOffset;
  s.TMax += KelvinOffset;
  const double pressureBar = s.Pressure;

  WriteTitleLine(s);
  EndLine();
  EndLine();
  EndLine();
  WritePressureLine(pressureBar);
  WriteBufferLine(s);
  WriteModelLines(s);
  WriteColumnHeadings(s, "T degC", "log fO2");

  ForEachInSeries(s.TMin, s.TMax, s.TInc, [&](double temperatureK) {
    s.Temperature = temperatureK;
    const double logFO2 = BufferLogFO2(s.BufferIndex, pressureBar, temperatureK) + s.BufferOffset;
    if (s.WithGraphite)
      SpeciatePointCOH(pressureBar, temperatureK, logFO2);
    else
      SpeciatePointOH(pressureBar, temperatureK, logFO2, TemperatureSeriesStart);
    WriteReal(temperatureK - KelvinOffset, 8, 1);
    WriteReal(logFO2, 8, 2);
    WriteComposition(s, 3, SeriesNotStable);
  });
}

void WriteFO2Range(RunSettingsType& s) {
  s.Temperature += KelvinOffset;
  const double pressureBar = s.Pressure;
  const double temperatureK = s.Temperature;

  EndLine();
  WriteTitleLine(s);
  EndLine();
  EndLine();
  EndLine();
  WritePressureLine(pressureBar);
  WriteModelLines(s);
  WriteColumnHeadings(s, "delQFM", "logfO2");

  s.BufferIndex = Buffers::QFM;
  ForEachInSeries(s.DeltaMin, s.DeltaMax, s.DeltaInc, [&](double delta) {
    const double logFO2 = BufferLogFO2(Buffers::QFM, pressureBar, temperatureK) + delta;
    if (s.WithGraphite)
      SpeciatePointCOH(pressureBar, temperatureK, logFO2);
    else
      SpeciatePointOH(pressureBar, temperatureK, logFO2, FO2RangeStartOH);
    WriteReal(delta, 8, 2);
    WriteReal(logFO2, 8, 2);
    WriteComposition(s, 4, RangeNotStable);
  });
}

}  // namespace

void WriteMixedGasReport() {
  RunSettingsType& s = RunSettings;
  s.Pressure *= BarPerKbar;
  if (s.TemperatureSeries)
    WriteTemperatureSeries(s);
  else
    WriteFO2Range(s);
}

}  // namespace gascalc
