#include "plot/curve_thinning.h"

#include <algorithm>
#include <cmath>

namespace plot {

CurveChoice ChooseCurves(std::size_t count, std::size_t most) {
  CurveChoice choice;
  if (count <= most || most < 2) {
    for (std::size_t i = 0; i < std::min(count, std::max<std::size_t>(most, 1)); ++i) choice.indices.push_back(i);
    return choice;
  }
  // The smallest stride that leaves at most `most` with the last added.
  choice.stride = (count - 1 + most - 2) / (most - 1);
  for (std::size_t i = 0; i < count - 1; i += choice.stride) choice.indices.push_back(i);
  choice.indices.push_back(count - 1);
  return choice;
}

int PixelColumn(double x, double xMin, double xMax, int columns) {
  if (!(xMax > xMin) || columns <= 1) return 0;
  const double at = (x - xMin) / (xMax - xMin) * columns;
  if (!(at > 0)) return 0;
  return at >= columns ? columns - 1 : static_cast<int>(at);
}

QList<QPointF> Thinned(const QList<QPointF>& run, double xMin, double xMax, int columns) {
  if (run.size() <= 2 * qsizetype(std::max(columns, 1))) return run;
  QList<QPointF> kept;
  kept.reserve(2 * columns + 2);
  const auto keep = [&](const QPointF& p) {
    if (kept.isEmpty() || kept.back() != p) kept.append(p);
  };
  qsizetype start = 0;
  while (start < run.size()) {
    // The points from `start` that fall in the same column.
    const int column = PixelColumn(run[start].x(), xMin, xMax, columns);
    qsizetype end = start + 1, low = start, high = start;
    for (; end < run.size() && PixelColumn(run[end].x(), xMin, xMax, columns) == column; ++end) {
      if (run[end].y() < run[low].y()) low = end;
      if (run[end].y() > run[high].y()) high = end;
    }
    if (start == 0) keep(run[0]);
    keep(run[std::min(low, high)]);
    keep(run[std::max(low, high)]);
    start = end;
  }
  keep(run.back());
  return kept;
}

}  // namespace plot
