#include "eos/h2o_saturation.h"

#include "common/units.h"

namespace gascalc {
namespace {

constexpr double CorkConstantKbar = -0.013628;
constexpr double PitzerSternerConstantKbar = -0.013627;
constexpr double CorkFloorKbar = 0.001;

// The polynomial in kbar, summed left to right with the powers as products.
double SaturationPolynomialKbar(double constantKbar, double t) {
  return constantKbar + 7.29395e-7 * (t * t) - 2.34622e-9 * (t * t * t) + 4.83607e-15 * (t * t * t * t * t);
}

}  // namespace

double CorkH2OSaturationKbar(double temperatureK) {
  const double psat = SaturationPolynomialKbar(CorkConstantKbar, temperatureK);
  return psat < CorkFloorKbar ? CorkFloorKbar : psat;
}

double PitzerSternerH2OSaturationBar(double temperatureK) {
  return BarPerKbar * SaturationPolynomialKbar(PitzerSternerConstantKbar, temperatureK);
}

}  // namespace gascalc
