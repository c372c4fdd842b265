#include "plot/axis_scale.h"

#include <algorithm>
#include <cmath>

namespace plot {

void Span::Add(double value) {
  if (!std::isfinite(value)) return;
  min = std::min(min, value);
  max = std::max(max, value);
}

namespace {

// The smallest of 1, 2 and 5 times a power of ten that is at least `least`
// (a positive finite number), allowing for rounding in `least`.
double NiceAtLeast(double least) {
  const double decade = std::pow(10.0, std::floor(std::log10(least)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * decade >= least * (1 - 1e-9)) return factor * decade;
  return 10 * decade;
}

}  // namespace

double NiceStep(double span) {
  if (!(span >= MinAxisSpan) || !std::isfinite(span)) return 1.0;
  return NiceAtLeast(span / MaxTickIntervals);
}

LinearScale LinearScaleFor(Span span, bool roundOutwards) {
  if (span.Empty()) span = {0, 1};
  span.min = std::clamp(span.min, -MaxAxisMagnitude, MaxAxisMagnitude);
  span.max = std::clamp(span.max, -MaxAxisMagnitude, MaxAxisMagnitude);
  if (span.max - span.min < MinAxisSpan) {
    // A single value, or values too close for steps of normal doubles: a
    // step of their own size on either side.
    const double step = NiceStep(std::max(std::abs(span.min), 1.0));
    span = {span.min - step, span.min + step};
  }
  const double magnitude = std::max(std::abs(span.min), std::abs(span.max));
  LinearScale scale;
  scale.step = NiceStep(span.max - span.min);
  // The least step whose ticks print differently.
  const double leastStep = magnitude * MinRelativeStep;
  if (scale.step < leastStep) {
    scale.step = NiceAtLeast(leastStep);
    scale.widened = true;
    roundOutwards = true;
  }
  scale.min = span.min;
  scale.max = span.max;
  if (roundOutwards) {
    scale.min = std::floor(span.min / scale.step) * scale.step;
    scale.max = std::ceil(span.max / scale.step) * scale.step;
    if (scale.min == scale.max) scale.max += scale.step;
    if (scale.widened) {
      // The values in the middle of the widened axis, not at one end.
      if (span.min - scale.min < scale.step / 2) scale.min -= scale.step;
      if (scale.max - span.max < scale.step / 2) scale.max += scale.step;
    }
  }
  return scale;
}

LogScale LogScaleFor(Span positive) {
  if (positive.Empty()) return {};
  const auto decade = [](double value) { return std::clamp(value, double(MinLogDecade), double(MaxLogDecade)); };
  int lowest = static_cast<int>(decade(std::floor(std::log10(positive.min))));
  int highest = static_cast<int>(decade(std::ceil(std::log10(positive.max))));
  if (lowest >= highest) {
    if (highest > MinLogDecade)
      lowest = highest - 1;
    else
      highest = lowest + 1;
  }
  LogScale scale;
  scale.decadesPerTick = (highest - lowest + MaxLogTicks - 1) / MaxLogTicks;
  if (scale.decadesPerTick > 1) {
    // Ends on whole ticks, within the finite decades.
    const auto onTick = [&](int exponent, bool up) {
      const double ticks = double(exponent) / scale.decadesPerTick;
      return static_cast<int>((up ? std::ceil(ticks) : std::floor(ticks)) * scale.decadesPerTick);
    };
    lowest = std::max(onTick(lowest, false), MinLogDecade);
    highest = std::min(onTick(highest, true), MaxLogDecade);
  }
  scale.lower = std::pow(10.0, lowest);
  scale.upper = std::pow(10.0, highest);
  return scale;
}

}  // namespace plot
