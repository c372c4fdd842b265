#pragma once
// Pictures of a report's plot: PNG and SVG files of one figure size, whatever
// the size of the window that shows the plot.

#include <QSize>
#include <QString>

#include <optional>

#include "plot/report_chart.h"

namespace plot {

// The figure in pixels, as the SVG's view box gives it; a PNG has twice as
// many pixels each way, so that it prints sharply.
inline constexpr QSize FigureSize{800, 560};
inline constexpr int PngScale = 2;

enum class PictureFormat { Png, Svg };

// The format that the extension of `path` names (".png" or ".svg", in any
// case), or nothing.
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// Draws the plot of `table` into the file at `path`, created or replaced, in
// the format its extension names. Returns an error message naming the path,
// or nothing on success.
std::optional<QString> WritePlotPicture(const gascalc::ReportTable& table, const ChartOptions& options,
                                        const QString& path);

}  // namespace plot
