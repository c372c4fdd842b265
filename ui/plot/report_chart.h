#pragma once
// The plot of a report: a chart built from the table that gascalc::ReadReport
// returns, for each of the three report kinds.
// - Pure gas: the property against pressure, one curve per temperature; or
//   against temperature, one curve per pressure.
// - Mixed gas: each mole fraction against the first column (temperature, or
//   the offset from QFM), on a linear or a logarithmic axis. Lines where
//   carbon is not stable leave a gap, and a note under the plot names them.
// - Gas a-x: the activities of both gases against the mole fraction of the
//   second, with the ideal lines a = X dashed.
// "Nan" and "Inf" values, and values of zero or below on a logarithmic axis,
// are left out and break their curve: a curve with gaps is drawn as several
// line series of the same name, of which only the first is in the legend.
// Given the model checks of the run that wrote the report, a hollow circle
// rings every drawn point that a warning is about, one series "model warning"
// for them all. A warning is about a line of the report when its point,
// printed as the report prints that column, reads as the line's: pressure
// (kbar, 3 decimals) and temperature (°C, 1 decimal) for a pure gas, marked
// on the one curve through that grid point; the temperature or the offset
// from QFM (2 decimals) for a mixed gas, on every species curve; X of the
// second gas (3 decimals) for gas a-x, on both activity curves. Notes are not
// marked, nor points that are not drawn.

#include <QChart>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "checks/model_check.h"
#include "runs/report_reader.h"

class QGraphicsSimpleTextItem;

namespace plot {

struct ChartOptions {
  bool againstTemperature = false;  // pure gas: x is the temperature, one curve per pressure
  bool logFractions = false;        // mixed gas: logarithmic mole-fraction axis
  // The model checks of the run whose report the table was read from; null
  // (no marks) for any other text.
  const std::vector<gascalc::ModelCheck>* checks = nullptr;
};

// The name and legend entry of the series that rings the warned points.
inline constexpr char WarningSeriesName[] = "model warning";

// A chart whose title is the report's caption, broken into lines between its
// parts so that it fits the chart's width, with an optional line of text
// under the plot area.
class ReportChart : public QChart {
  Q_OBJECT

 public:
  explicit ReportChart(QGraphicsItem* parent = nullptr);

  // The title: the parts in order, separated by ", " on one line.
  void SetCaption(const QStringList& parts);
  QString Caption() const;

  // Shows `text` under the plot (nothing when empty), making room for it.
  void SetNote(const QString& text);
  QString Note() const;

 private:
  void FitToWidth();
  void WrapTitle();
  void PlaceNote();

  QStringList captionParts_;
  QGraphicsSimpleTextItem* note_;
  QMargins plainMargins_;
};

std::unique_ptr<ReportChart> BuildReportChart(const gascalc::ReportTable& table, const ChartOptions& options);

// The lines of a mixed-gas report where carbon is not stable, as the plot
// names them: "Carbon not stable at 650–1000 °C: graphite not stable". Empty
// when carbon is stable everywhere, and for the other kinds.
QString NotStableNote(const gascalc::ReportTable& table);

}  // namespace plot
