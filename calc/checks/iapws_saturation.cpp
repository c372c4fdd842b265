#include "checks/iapws_saturation.h"

#include <cmath>

#include "common/physical_constants.h"

namespace gascalc {
namespace {

// n1 … n10 of the IF97 region-4 equation (index 0 unused).
constexpr double N[] = {0.0,
                        0.11670521452767e4,
                        -0.72421316703206e6,
                        -0.17073846940092e2,
                        0.12020824702470e5,
                        -0.32325550322333e7,
                        0.14915108613530e2,
                        -0.48232657361591e4,
                        0.40511340542057e6,
                        -0.23855557567849,
                        0.65017534844798e3};
constexpr double BarPerMPa = 10.0;
constexpr double TriplePointK = 273.15;

}  // namespace

double IapwsSaturationPressureBar(double temperatureK) {
  if (!(temperatureK >= TriplePointK && temperatureK <= H2OCriticalTemperatureK)) return NaN;
  const double theta = temperatureK + N[9] / (temperatureK - N[10]);
  const double a = theta * theta + N[1] * theta + N[2];
  const double b = N[3] * theta * theta + N[4] * theta + N[5];
  const double c = N[6] * theta * theta + N[7] * theta + N[8];
  const double root = 2.0 * c / (-b + std::sqrt(b * b - 4.0 * a * c));
  return BarPerMPa * (root * root) * (root * root);
}

}  // namespace gascalc
