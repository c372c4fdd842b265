#pragma once
// The ranges and tick steps of the plot's axes, worked out before Qt Charts
// sees them. Qt Charts steps from one tick to the next by adding the step to
// the tick's value, and it recurses without end on an infinite logarithmic
// range; so every range handed to it has finite ends, a step that moves each
// tick by more than the rounding of its value, and labels that tell its
// ticks apart.

#include <limits>

namespace plot {

// The finite values seen so far; empty while there are none.
struct Span {
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  void Add(double value);
  bool Empty() const { return min > max; }
};

// Most intervals between ticks on a linear axis.
inline constexpr int MaxTickIntervals = 6;
// Tick labels print six significant digits ("%g"): ticks at least this
// fraction of the axis's largest magnitude apart print differently, and each
// is far more than the rounding of its value away from the next.
inline constexpr double MinRelativeStep = 1e-5;
// Largest magnitude of a linear axis's ends: the span between two ends of
// opposite sign, and every step, stay finite. Values beyond run off the plot.
inline constexpr double MaxAxisMagnitude = 1e307;
// Least span of a linear axis: steps of a sixth of it and their powers of
// ten stay normal doubles. Values closer together are drawn as one value.
inline constexpr double MinAxisSpan = 1e-290;
// Whole decades of a logarithmic axis, from the smallest normal power of ten
// to the largest finite one.
inline constexpr int MinLogDecade = -307, MaxLogDecade = 308;
// Most labelled ticks on a logarithmic axis, about as many as the default
// figure holds: beyond this many decades, a tick is every second, third …
// decade, without minor ticks.
inline constexpr int MaxLogTicks = 24;

// The smallest of 1, 2 and 5 times a power of ten that cuts `span` into at
// most MaxTickIntervals intervals; 1 for a span that is not a finite number
// of at least MinAxisSpan.
double NiceStep(double span);

// A linear axis: from min to max, ticks at the multiples of step. `widened`
// when the values' range was too narrow for its magnitude to be labelled
// and the axis shows a wider one round it.
struct LinearScale {
  double min = 0, max = 1, step = 1;
  bool widened = false;
};

// The axis over the finite values of `span` (0 to 1 when empty; a single
// value, or values less than MinAxisSpan apart, with a step of the size of
// the value on either side), its ends rounded outwards to whole steps
// when `roundOutwards` or when it had to be widened, and then at least half
// a step from the values.
LinearScale LinearScaleFor(Span span, bool roundOutwards);

// A logarithmic axis from `lower` to `upper`, both whole powers of ten, with
// a labelled tick every `decadesPerTick` decades (its base is 10 to that
// power).
struct LogScale {
  double lower = 1e-3, upper = 1;
  int decadesPerTick = 1;
};

// Whole decades round the positive finite values of `positive` (which holds
// only such values), within MinLogDecade and MaxLogDecade; 10⁻³ to 1 when it
// is empty.
LogScale LogScaleFor(Span positive);

}  // namespace plot
