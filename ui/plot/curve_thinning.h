#pragma once
// How much of a large table a plot draws: a readable number of curves of a
// family, evenly spread over it and always its first and last; and of each
// curve no more points than the pixel columns across the plot can show, each
// column keeping its lowest and highest point so that no peak is lost.

#include <QList>
#include <QPointF>

#include <cstddef>
#include <vector>

namespace plot {

// Most curves of a family drawn in one plot: as many as the legend of the
// output window holds at the size it opens with.
inline constexpr std::size_t MaxCurves = 18;

// Pixel columns a curve is thinned to when the size of the picture is not
// known: wider than any screen.
inline constexpr int DefaultPixelColumns = 4096;

// The curves of a family of `count` that are drawn: every `stride`th from
// the first, and the last; all of them, with a stride of 1, when there are
// at most `most`.
struct CurveChoice {
  std::vector<std::size_t> indices;
  std::size_t stride = 1;
};
CurveChoice ChooseCurves(std::size_t count, std::size_t most = MaxCurves);

// The pixel column of `x` among `columns` across [xMin, xMax], clamped to
// the first and last; 0 for an empty range.
int PixelColumn(double x, double xMin, double xMax, int columns);

// An unbroken run of a curve's points thinned for `columns` pixel columns
// across [xMin, xMax]: consecutive points in the same column give way to the
// lowest and the highest of them, in their order, and the run's first and
// last points stay. A run of at most twice `columns` points is kept whole.
QList<QPointF> Thinned(const QList<QPointF>& run, double xMin, double xMax, int columns);

}  // namespace plot
