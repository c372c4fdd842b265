#pragma once
// The arrays the module's point functions take and give. The Python layer
// broadcasts the inputs (numpy.broadcast_arrays) and flattens them, so each
// function loops over contiguous float64 buffers of one length n; the
// results are new float64 arrays of length n, reshaped by the Python layer.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

#include "common/units.h"

namespace fugaxpy {

using InputArray = pybind11::array_t<double, pybind11::array::c_style | pybind11::array::forcecast>;

// The length all inputs share; ValueError naming the argument otherwise.
inline pybind11::ssize_t PointCount(std::initializer_list<std::pair<std::string_view, const InputArray*>> inputs) {
  pybind11::ssize_t n = -1;
  for (const auto& [name, array] : inputs) {
    if (array->ndim() != 1)
      throw pybind11::value_error(std::string(name) + ": expected a flat array, got " + std::to_string(array->ndim()) +
                                  " dimensions");
    if (n >= 0 && array->size() != n)
      throw pybind11::value_error(std::string(name) + ": " + std::to_string(array->size()) + " values where " +
                                  std::to_string(n) + " were expected");
    n = array->size();
  }
  return n < 0 ? 0 : n;
}

// Every this many points a loop lets Python handle its signals, so that
// Ctrl+C stops a long call (KeyboardInterrupt) instead of waiting for its end.
inline constexpr pybind11::ssize_t PointsBetweenSignalChecks = 4096;

// At every PointsBetweenSignalChecks-th point: raises what a signal handler
// raised (KeyboardInterrupt for Ctrl+C). The CalculationCall of the caller
// restores the library's state on the way out.
inline void CheckSignals(pybind11::ssize_t point) {
  if (point % PointsBetweenSignalChecks == 0 && PyErr_CheckSignals() != 0) throw pybind11::error_already_set();
}

inline pybind11::array_t<double> NewResult(pybind11::ssize_t n) { return pybind11::array_t<double>(n); }

// Pressure in bar from kbar, as a run converts it.
inline double PressureBar(double pressureKbar) { return pressureKbar * gascalc::BarPerKbar; }

// Temperature in K, from °C (+ 273, as a run converts it) or as given.
inline double TemperatureK(double temperature, bool kelvin) {
  return kelvin ? temperature : temperature + gascalc::KelvinOffset;
}

}  // namespace fugaxpy
