#include "plot/report_chart.h"

#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QStringList>
#include <QValueAxis>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/physical_constants.h"
#include "common/species.h"
#include "common/units.h"
#include "eos/bisection_console.h"
#include "models/gas_equation.h"
#include "models/gas_model.h"
#include "plot/axis_scale.h"
#include "plot/curve_thinning.h"
#include "plot/figure_style.h"
#include "plot/report_text.h"
#include "reference/reference_equations.h"
#include "report/real_format.h"
#include "report/report_quantities.h"

using gascalc::CheckSeverity;
using gascalc::ModelCheck;
using gascalc::ReportKind;
using gascalc::ReportTable;

namespace plot {
namespace {

// A curve as read from the report: `size` points, point k being at(k).
// Points with a value that cannot be drawn break the line there.
struct Curve {
  QString name;
  CurveStyle style;
  std::size_t size = 0;
  std::function<QPointF(std::size_t)> at;
};

// A curve through fixed points.
Curve FixedCurve(QString name, CurveStyle style, QList<QPointF> points) {
  const std::size_t size = static_cast<std::size_t>(points.size());
  return {std::move(name), style, size, [points = std::move(points)](std::size_t k) { return points[qsizetype(k)]; }};
}

// What the axes of a plot show.
struct Axes {
  QString xTitle, yTitle;
  bool logY = false;
  bool fractionY = false;  // mole fractions or activities: from 0 to at least 1
};

// A number as a label shows it: no trailing zeros, a true minus sign.
QString Number(double value) { return QString::number(value, 'g', 12).replace(QLatin1Char('-'), QChar(0x2212)); }

// Most runs of missing values a note names; the rest it counts.
constexpr std::size_t MaxNamedRuns = 12;

bool Drawable(const QPointF& p, bool logY) {
  return std::isfinite(p.x()) && std::isfinite(p.y()) && (!logY || p.y() > 0);
}

// "1st", "2nd", "3rd", "4th", "11th", "22nd".
QString Ordinal(std::size_t n) {
  const std::size_t lastTwo = n % 100, last = n % 10;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return QString::number(n) + QLatin1String(suffix);
}

// ---- Curves of each report kind ------------------------------------------

// The family of a pure-gas table: one curve per temperature (the value
// columns against pressure) or, against temperature, one per pressure.
class PureFamily {
 public:
  PureFamily(const ReportTable& table, bool againstTemperature)
      : table_(table), againstTemperature_(againstTemperature) {}
  std::size_t Count() const { return againstTemperature_ ? table_.rows.size() : table_.temperaturesC.size(); }
  std::size_t Size() const { return againstTemperature_ ? table_.temperaturesC.size() : table_.rows.size(); }
  QPointF At(std::size_t curve, std::size_t k) const {
    if (againstTemperature_) return {table_.temperaturesC[k], table_.rows[curve][k + 1]};
    return {table_.rows[k][0], table_.rows[k][curve + 1]};
  }
  QString Name(std::size_t curve) const {
    return againstTemperature_ ? Number(table_.rows[curve][0]) + QStringLiteral(" kbar")
                               : Number(table_.temperaturesC[curve]) + QStringLiteral(" °C");
  }
  QString Plural() const { return againstTemperature_ ? QStringLiteral("pressures") : QStringLiteral("temperatures"); }
  Curve MakeCurve(std::size_t curve, CurveStyle style) const {
    return {Name(curve), style, Size(), [this, curve](std::size_t k) { return At(curve, k); }};
  }

 private:
  const ReportTable& table_;
  bool againstTemperature_;
};

// Points along each comparison curve: enough for a smooth line across the
// widest figure, few enough to cost a few milliseconds a plot.
constexpr int ComparisonPointsPerCurve = 241;

// The species index of the table's gas; 0 for none.
int GasIndexOf(const ReportTable& table) {
  for (int s = 1; s <= gascalc::SpeciesCount; ++s)
    if (gascalc::SpeciesNames[static_cast<std::size_t>(s)] == table.species) return s;
  return 0;
}

// The equation of state that computed a pure-gas report, told by its caption:
// Pitzer–Sterner where it says it uses it, CORK otherwise.
gascalc::GasEquation ReportEquation(const ReportTable& table, int gas) {
  const bool pitzerSterner = table.caption.find("Pitzer-Sterner") != std::string::npos;
  return gascalc::EquationOf(pitzerSterner ? gascalc::GasModel::PitzerSterner : gascalc::GasModel::Cork, gas);
}

// The equations to draw beside a pure-gas report, each once, in the order
// asked for: the reference equation first when asked for, then those the
// compare models give the gas, leaving out the report's own and a reference
// equation the gas does not have.
std::vector<gascalc::GasEquation> ComparedEquations(const ReportTable& table, const ChartOptions& options) {
  std::vector<gascalc::GasEquation> equations;
  const int gas = GasIndexOf(table);
  if (table.kind != ReportKind::PureGas || gas == 0) return equations;
  std::vector<gascalc::GasModel> models;
  if (options.reference) models.push_back(gascalc::GasModel::Reference);
  models.insert(models.end(), options.compare.begin(), options.compare.end());
  for (const gascalc::GasModel model : models) {
    const gascalc::GasEquation equation = gascalc::EquationOf(model, gas);
    if (equation == ReportEquation(table, gas) ||
        std::find(equations.begin(), equations.end(), equation) != equations.end() ||
        (equation == gascalc::GasEquation::Reference && gascalc::ReferenceEquationOf(gas) == nullptr))
      continue;
    equations.push_back(equation);
  }
  return equations;
}

// The name of a comparison's series and legend entry: "reference: IAPWS-95",
// or the equation's name ("Zhang & Duan 2009", "Pitzer–Sterner").
QString ComparisonSeriesName(gascalc::GasEquation equation, int gas) {
  if (equation == gascalc::GasEquation::Reference) {
    const std::string_view name = gascalc::ReferenceEquationOf(gas)->name;
    return QStringLiteral("reference: %1").arg(QString::fromUtf8(name.data(), qsizetype(name.size())));
  }
  const std::string_view title = gascalc::GasEquationTitle(equation);
  QString name = QString::fromUtf8(title.data(), qsizetype(title.size()));
  if (equation == gascalc::GasEquation::PitzerSterner) name.replace(QLatin1Char('-'), QChar(0x2013));
  if (equation == gascalc::GasEquation::CorkCorrespondingStates) name[0] = name[0].toUpper();
  return name;
}

// The value of the table's quantity by the equation at a point: V (J/bar) or
// RT ln f (kJ/mol); NaN (a gap) where the equation has none, and for the
// reference equation where its authors do not say it holds. The console of
// the Pitzer–Sterner bisection stays silent: a plot never writes to it.
double ComparisonValue(gascalc::GasEquation equation, int gas, bool volumes, double pressureBar, double temperatureK) {
  double volumeJPerBar = gascalc::NaN, lnPhi = gascalc::NaN;
  if (equation == gascalc::GasEquation::Reference) {
    const gascalc::ReferenceState state =
        gascalc::StateAt(*gascalc::ReferenceEquationOf(gas), pressureBar, temperatureK);
    if (!state.inRange) return gascalc::NaN;
    volumeJPerBar = state.volumeJPerBar;
    lnPhi = state.lnPhi;
  } else {
    const gascalc::SilentBisectionConsole silent;
    lnPhi = gascalc::GasEquationLnPhi(equation, gas, volumeJPerBar, pressureBar, temperatureK);
  }
  return volumes ? volumeJPerBar : gascalc::RTLnF(temperatureK, pressureBar, lnPhi);
}

// The curves of an equation beside the chosen curves of a pure-gas table:
// the same temperature (or pressure) over the table's range of pressure (or
// temperature), in the table's quantity. Temperatures in kelvin as the
// report's own: °C + 273.
std::vector<Curve> ComparisonCurves(gascalc::GasEquation equation, const ReportTable& table, const CurveChoice& choice,
                                    bool againstTemperature, const Span& xRange) {
  std::vector<Curve> curves;
  if (xRange.Empty()) return curves;
  const int gas = GasIndexOf(table);
  for (const std::size_t index : choice.indices) {
    QList<QPointF> points;
    for (int k = 0; k < ComparisonPointsPerCurve; ++k) {
      const double x = xRange.min + (xRange.max - xRange.min) * k / (ComparisonPointsPerCurve - 1);
      const double pressureKbar = againstTemperature ? table.rows[index][0] : x;
      const double temperatureC = againstTemperature ? x : table.temperaturesC[index];
      points.append({x, ComparisonValue(equation, gas, table.volumes, pressureKbar * gascalc::BarPerKbar,
                                        temperatureC + gascalc::KelvinOffset)});
    }
    curves.push_back(FixedCurve(ComparisonSeriesName(equation, gas), ComparisonLineStyle(equation), std::move(points)));
  }
  return curves;
}

// The chosen curves of the family, coloured along the colour map as a
// family of their own.
std::vector<Curve> PureCurves(const PureFamily& family, const CurveChoice& choice) {
  std::vector<Curve> curves;
  const int count = static_cast<int>(choice.indices.size());
  for (int k = 0; k < count; ++k) curves.push_back(family.MakeCurve(choice.indices[k], FamilyStyle(k, count)));
  return curves;
}

// Every mole fraction column ("XH2O" …); the O–H report's log XH2 repeats XH2
// and is not drawn.
std::vector<Curve> MixedCurves(const ReportTable& table) {
  std::vector<Curve> curves;
  for (std::size_t c = 2; c < table.columns.size(); ++c) {
    const QString column = QString::fromStdString(table.columns[c].name);
    if (!column.startsWith(QLatin1Char('X'))) continue;
    const QString species = column.mid(1);
    curves.push_back({WithFormulae(species), SpeciesStyle(species), table.rows.size(),
                      [&table, c](std::size_t i) { return QPointF(table.rows[i][0], table.rows[i][c]); }});
  }
  return curves;
}

std::vector<Curve> AxCurves(const ReportTable& table) {
  const QString gas2 = WithFormulae(FromReport(table.gas2));
  const QString gas1 = WithFormulae(FromReport(table.gas1));
  Curve second{QStringLiteral("a(%1)").arg(gas2), AxGasStyle(true), table.rows.size(),
               [&table](std::size_t i) { return QPointF(table.rows[i][0], table.rows[i][1]); }};
  Curve first{QStringLiteral("a(%1)").arg(gas1), AxGasStyle(false), table.rows.size(),
              [&table](std::size_t i) { return QPointF(table.rows[i][0], table.rows[i][2]); }};
  Curve idealSecond =
      FixedCurve(QStringLiteral("ideal a(%1)").arg(gas2), IdealLineStyle(second.style), {{0, 0}, {1, 1}});
  Curve idealFirst = FixedCurve(QStringLiteral("ideal a(%1)").arg(gas1), IdealLineStyle(first.style), {{0, 1}, {1, 0}});
  return {std::move(second), std::move(first), std::move(idealSecond), std::move(idealFirst)};
}

// ---- Axes ----------------------------------------------------------------

QValueAxis* LinearAxis(const LinearScale& scale) {
  auto* axis = new QValueAxis;
  axis->setRange(scale.min, scale.max);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(scale.step);
  axis->setLabelFormat(QStringLiteral("%g"));
  axis->setMinorTickCount(0);
  return axis;
}

QLogValueAxis* LogAxis(const LogScale& scale) {
  auto* axis = new QLogValueAxis;
  axis->setBase(std::pow(10.0, scale.decadesPerTick));
  // Qt Charts leaves out the label of a decade that falls exactly on the
  // lower end of the axis; a hair lower keeps it.
  axis->setRange(scale.lower * (1 - 1e-13), scale.upper);
  axis->setLabelFormat(QStringLiteral("%g"));
  // Eight minor ticks a decade, for ticks a decade apart; none otherwise.
  axis->setMinorTickCount(scale.decadesPerTick == 1 ? -1 : 0);
  return axis;
}

// ---- Assembly ------------------------------------------------------------

// Most line series of one curve: further gaps are bridged, so that a curve
// broken at every other point costs no more than a few pieces.
constexpr int MaxPiecesPerCurve = 100;
// Least pixels between a curve's points, on average, for its point markers to
// be drawn; closer, they would merge into a thick line.
constexpr int MinMarkerSpacingPx = 4;

// The drawable points of a curve in unbroken runs, each thinned to the pixel
// columns across [xMin, xMax]. A gap within one pixel column does not show,
// and does not break the line; beyond MaxPiecesPerCurve runs, gaps are
// bridged. Thinning keeps each column's extremes, so the runs hold the
// curve's lowest and highest values.
QList<QList<QPointF>> Pieces(const Curve& curve, bool logY, const LinearScale& xScale, int columns) {
  QList<QList<QPointF>> pieces;
  RunThinner run(xScale.min, xScale.max, columns);
  const auto flush = [&] {
    if (run.Empty()) return;
    pieces.append(run.Take());
  };
  bool broken = false;
  for (std::size_t k = 0; k < curve.size; ++k) {
    const QPointF p = curve.at(k);
    if (!Drawable(p, logY)) {
      broken = !run.Empty();
      continue;
    }
    if (broken && pieces.size() + 1 < MaxPiecesPerCurve &&
        PixelColumn(p.x(), xScale.min, xScale.max, columns) !=
            PixelColumn(run.Last().x(), xScale.min, xScale.max, columns))
      flush();
    broken = false;
    run.Add(p);
  }
  flush();
  return pieces;
}

// Adds the pieces of a curve as line series of its name, the first in the
// legend. A curve of more points than a few pixels apart on average goes
// without markers. Returns the first series, or null when there is none.
QLineSeries* AddCurve(QChart* chart, const Curve& curve, const QList<QList<QPointF>>& pieces, QAbstractAxis* x,
                      QAbstractAxis* y, int columns) {
  CurveStyle style = curve.style;
  if (curve.size > static_cast<std::size_t>(columns / MinMarkerSpacingPx)) style.markers = false;
  QLineSeries* firstSeries = nullptr;
  for (const QList<QPointF>& piece : pieces) {
    auto* series = new QLineSeries;
    series->setName(Bounded(curve.name));
    series->append(piece);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    ApplyCurveStyle(series, style);
    if (firstSeries)
      for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
    else
      firstSeries = series;
  }
  return firstSeries;
}

// ---- Marks of the model warnings -----------------------------------------

// Decimals of the columns that place a line of a report, as the reports print
// them.
constexpr int PressureDecimals = 3;     // pure gas, kbar
constexpr int TemperatureDecimals = 1;  // °C
constexpr int DeltaQFMDecimals = 2;     // fO2 range, log units from QFM
constexpr int X2Decimals = 3;           // gas a-x, mole fraction of the second gas

// `value` printed as a report prints it with `decimals` decimals, read back;
// NaN for a value that is not finite.
double AsPrinted(double value, int decimals) {
  if (!std::isfinite(value)) return std::numeric_limits<double>::quiet_NaN();
  std::string text;
  gascalc::AppendReal(text, value, 0, decimals);
  double printed = std::numeric_limits<double>::quiet_NaN();
  std::from_chars(text.data(), text.data() + text.size(), printed);
  return printed;
}

// The places of a column's values as printed: printed value -> indices. A
// minus zero and a zero are the same place.
class PrintedIndex {
 public:
  PrintedIndex(const std::vector<double>& values, int decimals) : decimals_(decimals) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double printed = AsPrinted(values[i], decimals);
      if (!std::isnan(printed)) places_.emplace(printed, i);
    }
  }
  // The indices whose value prints as `value` does.
  std::vector<std::size_t> At(double value) const {
    std::vector<std::size_t> indices;
    const double printed = AsPrinted(value, decimals_);
    if (std::isnan(printed)) return indices;
    const auto [from, to] = places_.equal_range(printed);
    for (auto it = from; it != to; ++it) indices.push_back(it->second);
    std::sort(indices.begin(), indices.end());
    return indices;
  }

 private:
  int decimals_;
  std::multimap<double, std::size_t> places_;
};

std::vector<double> FirstColumn(const ReportTable& table) {
  std::vector<double> values;
  values.reserve(table.rows.size());
  for (const auto& row : table.rows) values.push_back(row[0]);
  return values;
}

// The drawn points of `curves` (as built for `table`; for a pure gas, the
// `chosen` of its family) that the warnings of `checks` are about, each
// once, in the order of the checks.
QList<QPointF> WarnedPoints(const ReportTable& table, const std::vector<Curve>& curves, const CurveChoice& chosen,
                            const std::vector<ModelCheck>& checks, bool againstTemperature, bool logY) {
  QList<QPointF> marks;
  if (std::none_of(checks.begin(), checks.end(),
                   [](const ModelCheck& check) { return check.severity == CheckSeverity::Warning; }))
    return marks;
  std::set<std::pair<double, double>> marked;
  const auto mark = [&](const QPointF& p) {
    if (Drawable(p, logY) && marked.emplace(p.x(), p.y()).second) marks.append(p);
  };
  const std::vector<double> xs = FirstColumn(table);
  switch (table.kind) {
    case ReportKind::PureGas: {
      const PrintedIndex pressures(xs, PressureDecimals);
      const PrintedIndex temperatures(table.temperaturesC, TemperatureDecimals);
      const PureFamily family(table, againstTemperature);
      std::vector<bool> drawn(family.Count());
      for (const std::size_t curve : chosen.indices) drawn[curve] = true;
      for (const ModelCheck& check : checks) {
        if (check.severity != CheckSeverity::Warning) continue;
        for (const std::size_t i : pressures.At(check.point.pressureKbar))
          for (const std::size_t j : temperatures.At(check.point.temperatureC)) {
            const std::size_t curve = againstTemperature ? i : j, k = againstTemperature ? j : i;
            if (drawn[curve]) mark(family.At(curve, k));
          }
      }
      break;
    }
    case ReportKind::MixedGas: {
      const int decimals = table.temperatureSeries ? TemperatureDecimals : DeltaQFMDecimals;
      const PrintedIndex lines(xs, decimals);
      for (const ModelCheck& check : checks) {
        if (check.severity != CheckSeverity::Warning) continue;
        const double x = table.temperatureSeries ? check.point.temperatureC : check.point.deltaQFM;
        for (const std::size_t i : lines.At(x))
          for (const Curve& curve : curves) mark(curve.at(i));
      }
      break;
    }
    case ReportKind::GasAx: {
      const PrintedIndex lines(xs, X2Decimals);
      for (const ModelCheck& check : checks) {
        if (check.severity != CheckSeverity::Warning) continue;
        for (const std::size_t i : lines.At(check.point.x2)) {
          mark(curves[0].at(i));  // the two activities, not the ideal lines
          mark(curves[1].at(i));
        }
      }
      break;
    }
  }
  return marks;
}

// The same from the run's warned points by index: a pure-gas run computes
// pressure by pressure, each at every temperature, so a point's index is its
// row times the temperatures plus its column; a mixed-gas or a-x run, row by
// row.
QList<QPointF> WarnedPointsByIndex(const ReportTable& table, const std::vector<Curve>& curves,
                                   const CurveChoice& chosen, const std::vector<bool>& warned, bool againstTemperature,
                                   bool logY) {
  QList<QPointF> marks;
  const auto mark = [&](const QPointF& p) {
    if (Drawable(p, logY)) marks.append(p);
  };
  switch (table.kind) {
    case ReportKind::PureGas: {
      const PureFamily family(table, againstTemperature);
      const std::size_t temperatures = table.temperaturesC.size();
      std::vector<bool> drawn(family.Count());
      for (const std::size_t curve : chosen.indices) drawn[curve] = true;
      for (std::size_t index = 0; index < warned.size() && temperatures > 0; ++index) {
        if (!warned[index]) continue;
        const std::size_t i = index / temperatures, j = index % temperatures;
        if (i >= table.rows.size()) break;
        const std::size_t curve = againstTemperature ? i : j, k = againstTemperature ? j : i;
        if (drawn[curve]) mark(family.At(curve, k));
      }
      break;
    }
    case ReportKind::MixedGas:
      for (std::size_t row = 0; row < warned.size() && row < table.rows.size(); ++row)
        if (warned[row])
          for (const Curve& curve : curves) mark(curve.at(row));
      break;
    case ReportKind::GasAx:
      for (std::size_t row = 0; row < warned.size() && row < table.rows.size(); ++row)
        if (warned[row]) {
          mark(curves[0].at(row));  // the two activities, not the ideal lines
          mark(curves[1].at(row));
        }
      break;
  }
  return marks;
}

// Rings at most this many times the pixel columns are drawn as they are;
// beyond, one ring a pixel cell (see OneRingACell).
constexpr int MaxRingsPerColumn = 4;

// The rings of `points` with one kept for each cell of a grid of `columns`
// × `columns` over the axes' ranges (y as its logarithm on a log axis): rings
// in one cell draw as one.
QList<QPointF> OneRingACell(const QList<QPointF>& points, const LinearScale& xScale, double yMin, double yMax,
                            bool logY, int columns) {
  if (points.size() <= qsizetype(MaxRingsPerColumn) * columns) return points;
  const auto row = [&](double y) {
    return logY ? PixelColumn(std::log10(y), std::log10(yMin), std::log10(yMax), columns)
                : PixelColumn(y, yMin, yMax, columns);
  };
  QList<QPointF> kept;
  std::set<std::pair<int, int>> cells;
  for (const QPointF& p : points)
    if (cells.emplace(PixelColumn(p.x(), xScale.min, xScale.max, columns), row(p.y())).second) kept.append(p);
  return kept;
}

// Rings the points, on top of the curves, as one series with a legend entry.
// Returns the series, or null when there is no point.
QScatterSeries* AddWarningMarks(QChart* chart, const QList<QPointF>& points, QAbstractAxis* x, QAbstractAxis* y) {
  if (points.isEmpty()) return nullptr;
  auto* rings = new QScatterSeries;
  rings->setName(QString::fromLatin1(WarningSeriesName));
  rings->append(points);
  chart->addSeries(rings);
  rings->attachAxis(x);
  rings->attachAxis(y);
  StyleWarningMarks(rings);
  return rings;
}

}  // namespace

namespace {

QString FirstMatch(const QString& text, const QString& pattern) {
  const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
  return match.hasMatch() ? match.captured(1) : QString();
}

// "Pitzer-Sterner" -> "Pitzer–Sterner": names joined by an en dash.
QString ModelName(const QString& caption) {
  return FirstMatch(caption, QStringLiteral("Uses (.+?) EOS")).replace(QLatin1Char('-'), QChar(0x2013));
}

QString Joined(const QStringList& parts) {
  QStringList kept;
  for (const QString& part : parts)
    if (!part.isEmpty()) kept << part;
  return kept.join(QStringLiteral(", "));
}

}  // namespace

QString PlainTitle(const ReportTable& table) {
  const QString caption = FromReport(table.caption);
  QString title, details;
  switch (table.kind) {
    case ReportKind::PureGas:
      title = WithFormulae(FromReport(table.species)) +
              (table.volumes ? QStringLiteral(" molar volume") : QStringLiteral(" RT ln f"));
      details = ModelName(caption);
      break;
    case ReportKind::MixedGas: {
      const QString system = FirstMatch(caption, QStringLiteral("in the ([A-Z]+(?:-[A-Z]+)+) system"));
      title = (system.isEmpty() ? QStringLiteral("Fluid")
                                : QString(system).replace(QLatin1Char('-'), QChar(0x2013)) + QStringLiteral(" fluid"));
      const QString pressure = FirstMatch(caption, QStringLiteral("P = *([0-9.]+) *kbar"));
      const QString buffer =
          FirstMatch(caption, QStringLiteral("(?:^|, )([A-Z]+ +buffer(?: *[-+][0-9.]+ log units)?)")).simplified();
      details = Joined({pressure.isEmpty() ? QString() : QStringLiteral("P = %1 kbar").arg(pressure), buffer});
      break;
    }
    case ReportKind::GasAx: {
      title = QStringLiteral("%1–%2 activities")
                  .arg(WithFormulae(FromReport(table.gas1)), WithFormulae(FromReport(table.gas2)));
      const QString pressure = FirstMatch(caption, QStringLiteral("P *= *([0-9.]+)"));
      const QString temperature = FirstMatch(caption, QStringLiteral("T *= *(-?[0-9.]+)"));
      details = Joined({pressure.isEmpty() ? QString() : QStringLiteral("P = %1 kbar").arg(pressure),
                        temperature.isEmpty() ? QString() : QStringLiteral("T = %1 °C").arg(temperature)});
      break;
    }
  }
  return details.isEmpty() ? title : title + QStringLiteral(" — ") + details;
}

QString MissingValuesNote(const ReportTable& table, bool againstTemperature) {
  if (table.kind != ReportKind::PureGas) return {};
  const PureFamily family(table, againstTemperature);
  const QString unit = againstTemperature ? QStringLiteral(" °C") : QStringLiteral(" kbar");
  QStringList parts;
  std::size_t runsNamed = 0, runsLeft = 0;
  for (std::size_t c = 0; c < family.Count(); ++c) {
    QStringList runs;
    for (std::size_t i = 0; i < family.Size();) {
      if (Drawable(family.At(c, i), false)) {
        ++i;
        continue;
      }
      std::size_t end = i + 1;
      while (end < family.Size() && !Drawable(family.At(c, end), false)) ++end;
      if (runsNamed < MaxNamedRuns) {
        const double from = family.At(c, i).x(), to = family.At(c, end - 1).x();
        runs << (to != from ? Number(from) + QStringLiteral("–") + Number(to) : Number(from)) + unit;
        ++runsNamed;
      } else {
        ++runsLeft;
      }
      i = end;
    }
    if (!runs.isEmpty()) parts << QStringLiteral("for %1 at %2").arg(family.Name(c), runs.join(QStringLiteral(", ")));
  }
  if (parts.isEmpty()) return {};
  QString note = QStringLiteral("No value ") + parts.join(QStringLiteral("; "));
  if (runsLeft > 0) note += QStringLiteral("; and %1 more").arg(runsLeft);
  return note;
}

QString NotStableNote(const ReportTable& table) {
  if (table.kind != ReportKind::MixedGas) return {};
  QStringList parts;
  std::size_t runsLeft = 0;
  for (std::size_t i = 0; i < table.rows.size();) {
    const std::string& note = table.rowNotes[i];
    std::size_t end = i + 1;
    while (end < table.rows.size() && table.rowNotes[end] == note) ++end;
    if (!note.empty() && std::size_t(parts.size()) >= MaxNamedRuns) {
      ++runsLeft;
    } else if (!note.empty()) {
      const double from = table.rows[i][0], to = table.rows[end - 1][0];
      QString where = table.temperatureSeries ? Number(from) : QStringLiteral("ΔQFM ") + Number(from);
      if (to != from) where += (table.temperatureSeries ? QStringLiteral("–") : QStringLiteral(" to ")) + Number(to);
      if (table.temperatureSeries) where += QStringLiteral(" °C");
      parts << where + QStringLiteral(": ") + QString::fromStdString(note);
    }
    i = end;
  }
  if (parts.isEmpty()) return {};
  QString note = QStringLiteral("Carbon not stable at ") + parts.join(QStringLiteral("; at "));
  if (runsLeft > 0) note += QStringLiteral("; and %1 more").arg(runsLeft);
  return note;
}

namespace {

// Why a table gives an empty plot.
QString NothingToDrawNote(bool logY) {
  return logY ? QStringLiteral("Nothing to draw: no value is a finite number above zero")
              : QStringLiteral("Nothing to draw: every value is Nan or Inf");
}

// "18 of 4001 temperatures shown; every 235th"
QString ChosenCurvesNote(const CurveChoice& choice, std::size_t count, const QString& plural) {
  return QStringLiteral("%1 of %2 %3 shown; every %4")
      .arg(choice.indices.size())
      .arg(count)
      .arg(plural, Ordinal(choice.stride));
}

}  // namespace

bool DrawsComparison(const ReportTable& table, gascalc::GasModel model) {
  const int gas = GasIndexOf(table);
  if (table.kind != ReportKind::PureGas || gas == 0) return false;
  const gascalc::GasEquation equation = gascalc::EquationOf(model, gas);
  const gascalc::GasEquation own = model == gascalc::GasModel::CorkCorrespondingStates
                                       ? gascalc::GasEquation::CorkCorrespondingStates
                                   : model == gascalc::GasModel::PitzerSterner ? gascalc::GasEquation::PitzerSterner
                                                                               : equation;
  if (equation != own || equation == ReportEquation(table, gas)) return false;
  return equation != gascalc::GasEquation::Reference || gascalc::ReferenceEquationOf(gas) != nullptr;
}

std::unique_ptr<ReportChart> BuildReportChart(const ReportTable& table, const ChartOptions& options) {
  std::vector<Curve> curves;
  Axes axes;
  Span xSpan;
  QStringList notes;
  const PureFamily family(table, options.againstTemperature);
  CurveChoice chosen;
  // Pure gas: the curves of each compared equation, behind the report's.
  std::vector<std::vector<Curve>> comparisons;
  switch (table.kind) {
    case ReportKind::PureGas:
      chosen = ChooseCurves(family.Count());
      curves = PureCurves(family, chosen);
      if (chosen.stride > 1) notes << ChosenCurvesNote(chosen, family.Count(), family.Plural());
      axes.xTitle = options.againstTemperature ? QStringLiteral("Temperature (°C)") : QStringLiteral("Pressure (kbar)");
      axes.yTitle = table.volumes ? QStringLiteral("Molar volume (J/bar)") : QStringLiteral("RT ln f (kJ/mol)");
      if (options.againstTemperature)
        for (const double t : table.temperaturesC) xSpan.Add(t);
      break;
    case ReportKind::MixedGas:
      curves = MixedCurves(table);
      axes.xTitle = table.temperatureSeries ? QStringLiteral("Temperature (°C)") : QStringLiteral("ΔQFM (log units)");
      axes.yTitle = QStringLiteral("Mole fraction");
      axes.logY = options.logFractions;
      axes.fractionY = true;
      break;
    case ReportKind::GasAx:
      curves = AxCurves(table);
      axes.xTitle = QStringLiteral("X(%1)").arg(WithFormulae(FromReport(table.gas2)));
      axes.yTitle = QStringLiteral("Activity");
      axes.fractionY = true;
      break;
  }
  // The x axis spans every line of the table, also those without a value to
  // draw, so that a gap at either end shows.
  if (xSpan.Empty())
    for (const auto& row : table.rows) xSpan.Add(row[0]);
  for (const gascalc::GasEquation equation : ComparedEquations(table, options))
    comparisons.push_back(ComparisonCurves(equation, table, chosen, options.againstTemperature, xSpan));
  const LinearScale xScale = options.xRange ? LinearScale{options.xRange->min, options.xRange->max,
                                                          NiceStep(options.xRange->max - options.xRange->min)}
                                            : LinearScaleFor(xSpan, false);
  if (!options.markers)
    for (Curve& curve : curves) curve.style.markers = false;
  const int columns = options.pixelColumns > 0 ? options.pixelColumns : DefaultPixelColumns;
  std::vector<QList<QList<QPointF>>> pieces;
  std::vector<std::vector<QList<QList<QPointF>>>> comparisonPieces(comparisons.size());
  Span ySpan;
  const auto cut = [&](const std::vector<Curve>& family, std::vector<QList<QList<QPointF>>>& piecesOf) {
    for (const Curve& curve : family) {
      piecesOf.push_back(Pieces(curve, axes.logY, xScale, columns));
      for (const QList<QPointF>& piece : piecesOf.back())
        for (const QPointF& p : piece) ySpan.Add(p.y());
    }
  };
  cut(curves, pieces);
  for (std::size_t e = 0; e < comparisons.size(); ++e) cut(comparisons[e], comparisonPieces[e]);

  const Faces faces = FacesFor(options.fontPt);
  auto chart = std::make_unique<ReportChart>();
  StyleChart(chart.get(), faces);
  chart->SetNoteFont(LabelFont(faces));
  QStringList caption;
  for (const QString& part : FromReport(table.caption).split(QStringLiteral(", "), Qt::SkipEmptyParts))
    caption << WithFormulae(part.simplified());
  chart->SetPlainTitle(options.title ? PlainTitle(table) : QString());
  chart->SetCaption(caption, options.subtitle);

  QAbstractAxis* x = LinearAxis(xScale);
  QAbstractAxis* y;
  double yMin, yMax;  // the ends of the y axis
  if (axes.logY) {
    LogScale yScale = LogScaleFor(ySpan);
    if (options.yRange) {
      yScale.lower = options.yRange->min;
      yScale.upper = options.yRange->max;
      yScale.decadesPerTick = 1;
    }
    y = LogAxis(yScale);
    yMin = yScale.lower;
    yMax = yScale.upper;
  } else {
    if (axes.fractionY) {
      ySpan.Add(0);
      ySpan.Add(1);
    }
    const LinearScale yScale = options.yRange ? LinearScale{options.yRange->min, options.yRange->max,
                                                            NiceStep(options.yRange->max - options.yRange->min)}
                                              : LinearScaleFor(ySpan, true);
    y = LinearAxis(yScale);
    yMin = yScale.min;
    yMax = yScale.max;
  }
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  StyleAxis(x, Bounded(axes.xTitle), faces);
  StyleAxis(y, Bounded(axes.yTitle), faces);
  // Qt Charts sets an axis title in a text document with margins of 4
  // pixels, padded again by 4 at either end.
  chart->SetYTitleLength(QFontMetricsF(y->titleFont()).horizontalAdvance(y->titleText()) + 20);
  chart->KeepTickLabelsWhole(static_cast<QValueAxis*>(x), xScale.step);
  if (auto* linearY = qobject_cast<QValueAxis*>(y)) chart->KeepTickLabelsWhole(linearY, linearY->tickInterval());
  if (auto* logY = qobject_cast<QLogValueAxis*>(y)) chart->LabelInPowersOfTen(logY);
  if (axes.logY) {
    // Minor ticks of a log axis mark 2 … 9 of each decade, faintly.
    y->setMinorGridLineVisible(true);
    y->setMinorGridLinePen(QPen(QColor(0xf0, 0xf0, 0xf0), 1.0));
  }

  // The compared equations' curves first, behind the report's. The legend:
  // each curve drawn, once, then each compared equation drawn, once,
  // spanning columns as its name needs, then the rings.
  QList<ReportChart::LegendEntry> comparisonEntries;
  for (std::size_t e = 0; e < comparisons.size(); ++e) {
    std::optional<ReportChart::LegendEntry> entry;
    for (std::size_t c = 0; c < comparisons[e].size(); ++c)
      if (QLineSeries* series = AddCurve(chart.get(), comparisons[e][c], comparisonPieces[e][c], x, y, columns))
        entry = ReportChart::LegendEntry{Bounded(comparisons[e][c].name), series->pen(), false, true};
    if (entry) comparisonEntries.append(*entry);
  }
  QList<ReportChart::LegendEntry> entries;
  for (std::size_t c = 0; c < curves.size(); ++c)
    if (QLineSeries* series = AddCurve(chart.get(), curves[c], pieces[c], x, y, columns))
      entries.append({Bounded(curves[c].name), series->pen(), false});
  const bool nothingDrawn = entries.isEmpty();
  entries.append(comparisonEntries);
  if (options.checks || options.warnedPoints) {
    const QList<QPointF> warned =
        options.warnedPoints
            ? WarnedPointsByIndex(table, curves, chosen, *options.warnedPoints, options.againstTemperature, axes.logY)
            : WarnedPoints(table, curves, chosen, *options.checks, options.againstTemperature, axes.logY);
    if (QScatterSeries* rings =
            AddWarningMarks(chart.get(), OneRingACell(warned, xScale, yMin, yMax, axes.logY, columns), x, y))
      entries.append({rings->name(), rings->pen(), true});
  }
  chart->SetLegend(entries);
  const QString missing =
      table.kind == ReportKind::PureGas ? MissingValuesNote(table, options.againstTemperature) : NotStableNote(table);
  if (!missing.isEmpty()) notes << missing;
  if (nothingDrawn) notes << NothingToDrawNote(axes.logY);
  chart->SetNote(notes.join(QLatin1Char('\n')));
  return chart;
}

}  // namespace plot
