#pragma once
// Root search on one variable: a scan for sign changes and bisection
// (after the bracketing and bisection routines of Press et al., Numerical
// Recipes, ch. 9.1), with fixed caps and no allocation.

#include <cmath>
#include <span>

#include "eos/bisection_console.h"

namespace gascalc {

struct Bracket {
  double lower;
  double upper;
};

// Scans [x1, x2] in n equal steps for sign changes of f and records up to
// brackets.size() of them in increasing x. The step is added to a running
// value. A sample of exactly 0, or NaN, makes no sign change. Returns the
// number recorded.
template <class Function>
int BracketRoots(Function&& f, double x1, double x2, int n, std::span<Bracket> brackets) {
  int count = 0;
  if (brackets.empty()) return count;
  const double step = (x2 - x1) / n;
  double x = x1;
  double fPrevious = f(x1);
  for (int i = 1; i <= n; ++i) {
    x = x + step;
    const double fCurrent = f(x);
    if (fCurrent * fPrevious < 0.0) {
      brackets[count] = {x - step, x};
      ++count;
      if (count == static_cast<int>(brackets.size())) break;
    }
    fPrevious = fCurrent;
  }
  return count;
}

inline constexpr int MaxBisections = 40;

// Bisection of [x1, x2] for a zero of f, keeping the point on the side where
// f ≤ 0, until the half-step is below tolerance or f is exactly 0. An interval
// that does not bracket a root, or 40 halvings without success, pause with a
// console message; the value reached is used all the same.
template <class Function>
double BisectRoot(Function&& f, double x1, double x2, double tolerance) {
  const double f2 = f(x2);
  const double f1 = f(x1);
  if (f1 * f2 >= 0.0) PauseWithMessage({"pause in RTBIS", "Root must be bracketed for bisection."});
  double root;
  double dx;
  if (f1 < 0.0) {
    root = x1;
    dx = x2 - x1;
  } else {
    root = x2;
    dx = x1 - x2;
  }
  for (int i = 1; i <= MaxBisections; ++i) {
    dx = dx / 2.0;
    const double middle = root + dx;
    const double fMiddle = f(middle);
    if (fMiddle <= 0.0) root = middle;
    if (std::fabs(dx) < tolerance || fMiddle == 0.0) return root;
  }
  PauseWithMessage({"pause in RTBIS - too many bisections"});
  return root;
}

}  // namespace gascalc
