#pragma once
// Model checks as Python dictionaries, with the keys of fugax-cli's --checks
// JSON: "code", "severity", "message", "P_kbar", "T_C" (None for a check
// about the whole run) and, where they apply, "gas" (its name), "delta_QFM"
// or "X2"; plus "index", the flat index of the point in the call's arrays.

#include <pybind11/pybind11.h>

#include <vector>

#include "checks/model_check.h"

namespace fugaxpy {

void AppendChecks(pybind11::list& out, const std::vector<gascalc::ModelCheck>& checks, pybind11::ssize_t index);

// The checks of a whole run (no "index").
pybind11::list CheckList(const std::vector<gascalc::ModelCheck>& checks);

}  // namespace fugaxpy
