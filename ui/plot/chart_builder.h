#pragma once
// The plot of a report built in steps, so that a window can build the plot of
// 10^7 values between its events: a ReportChartBuilder does the work of
// BuildReportChart (report_chart.h) a bounded amount at a time (the table's
// points read into thinned curves, the curves of the compared equations, the
// rings of the warned points, the notes), then makes the chart, the same
// chart that BuildReportChart, which runs a builder to its end at once, gives.

#include <cstddef>
#include <memory>

#include "plot/report_chart.h"

namespace plot {

class ReportChartBuilder {
 public:
  // The work of a step by default, in units of one point of the table read
  // (a point of a compared equation counts as many, for the time it takes):
  // some 10 to 30 ms on a desktop machine.
  static constexpr std::size_t StepWork = std::size_t{1} << 19;

  // The plot of `table` with `options`. The table, and the checks or warned
  // points the options point to, must outlive the builder.
  ReportChartBuilder(const gascalc::ReportTable& table, const ChartOptions& options);
  ~ReportChartBuilder();
  ReportChartBuilder(const ReportChartBuilder&) = delete;
  ReportChartBuilder& operator=(const ReportChartBuilder&) = delete;

  // Does at most about `work` units more of the build, then the making of
  // the chart once the rest is done; true once the chart is made.
  bool Step(std::size_t work = StepWork);
  bool Done() const;
  // The share of the build done, from 0 to 1 (1 once done).
  double Progress() const;
  // The chart, once made; null before, and once taken.
  std::unique_ptr<ReportChart> TakeChart();

 private:
  struct Build;
  std::unique_ptr<Build> build_;
};

}  // namespace plot
