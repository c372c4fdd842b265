#include "plot/report_chart.h"

#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QStringList>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "plot/figure_style.h"
#include "runs/real_format.h"

using gascalc::CheckSeverity;
using gascalc::ModelCheck;
using gascalc::ReportKind;
using gascalc::ReportTable;

namespace plot {
namespace {

constexpr int NoteGap = 6;  // pixels between the axis title and the note

// A curve as read from the report; points with a value that cannot be drawn
// stay in the list and break the line there.
struct Curve {
  QString name;
  CurveStyle style;
  QList<QPointF> points;
};

// What the axes of a plot show.
struct Axes {
  QString xTitle, yTitle;
  bool logY = false;
  bool fractionY = false;  // mole fractions or activities: from 0 to at least 1
};

// A number as a label shows it: no trailing zeros, a true minus sign.
QString Number(double value) {
  return QString::number(value, 'g', 12).replace(QLatin1Char('-'), QChar(0x2212));
}

bool Drawable(const QPointF& p, bool logY) {
  return std::isfinite(p.x()) && std::isfinite(p.y()) && (!logY || p.y() > 0);
}

// ---- Curves of each report kind ------------------------------------------

std::vector<Curve> PureCurves(const ReportTable& table, bool againstTemperature) {
  std::vector<Curve> curves;
  const auto& temperatures = table.temperaturesC;
  if (!againstTemperature) {
    for (std::size_t j = 0; j < temperatures.size(); ++j) {
      Curve curve{Number(temperatures[j]) + QStringLiteral(" °C"),
                  FamilyStyle(static_cast<int>(j), static_cast<int>(temperatures.size())), {}};
      for (const auto& row : table.rows) curve.points.append({row[0], row[j + 1]});
      curves.push_back(std::move(curve));
    }
  } else {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      const auto& row = table.rows[i];
      Curve curve{Number(row[0]) + QStringLiteral(" kbar"),
                  FamilyStyle(static_cast<int>(i), static_cast<int>(table.rows.size())), {}};
      for (std::size_t j = 0; j < temperatures.size(); ++j) curve.points.append({temperatures[j], row[j + 1]});
      curves.push_back(std::move(curve));
    }
  }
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
    Curve curve{WithFormulae(species), SpeciesStyle(species), {}};
    for (const auto& row : table.rows) curve.points.append({row[0], row[c]});
    curves.push_back(std::move(curve));
  }
  return curves;
}

std::vector<Curve> AxCurves(const ReportTable& table) {
  const QString gas2 = WithFormulae(QString::fromStdString(table.gas2));
  const QString gas1 = WithFormulae(QString::fromStdString(table.gas1));
  Curve second{QStringLiteral("a(%1)").arg(gas2), AxGasStyle(true), {}};
  Curve first{QStringLiteral("a(%1)").arg(gas1), AxGasStyle(false), {}};
  for (const auto& row : table.rows) {
    second.points.append({row[0], row[1]});
    first.points.append({row[0], row[2]});
  }
  Curve idealSecond{QStringLiteral("ideal a(%1)").arg(gas2), IdealLineStyle(second.style), {{0, 0}, {1, 1}}};
  Curve idealFirst{QStringLiteral("ideal a(%1)").arg(gas1), IdealLineStyle(first.style), {{0, 1}, {1, 0}}};
  return {std::move(second), std::move(first), std::move(idealSecond), std::move(idealFirst)};
}

// ---- Axis ranges ---------------------------------------------------------

struct Span {
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  void Add(double v) {
    if (!std::isfinite(v)) return;
    min = std::min(min, v);
    max = std::max(max, v);
  }
  bool Empty() const { return min > max; }
};

// The smallest of 1, 2 and 5 times a power of ten that cuts `span` into at
// most six intervals.
double NiceStep(double span) {
  if (!(span > 0)) return 1.0;
  const double raw = span / 6;
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * decade >= raw * (1 - 1e-9)) return factor * decade;
  return 10 * decade;
}

// Widens a span of one value, or of none, to something an axis can show.
Span Showable(Span span) {
  if (span.Empty()) return {0, 1};
  if (span.min == span.max) {
    const double step = NiceStep(std::max(std::abs(span.min), 1.0));
    return {span.min - step, span.max + step};
  }
  return span;
}

QValueAxis* LinearAxis(Span span, bool roundOutwards) {
  span = Showable(span);
  const double step = NiceStep(span.max - span.min);
  auto* axis = new QValueAxis;
  if (roundOutwards) span = {std::floor(span.min / step) * step, std::ceil(span.max / step) * step};
  axis->setRange(span.min, span.max);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(step);
  axis->setLabelFormat(QStringLiteral("%g"));
  axis->setMinorTickCount(0);
  return axis;
}

// Whole decades around the positive values; 10⁻³ to 1 when there are none.
QLogValueAxis* LogAxis(Span positive) {
  double lower = 1e-3, upper = 1.0;
  if (!positive.Empty()) {
    lower = std::pow(10.0, std::floor(std::log10(positive.min)));
    upper = std::pow(10.0, std::ceil(std::log10(positive.max)));
    if (lower >= upper) lower = upper / 10;
  }
  auto* axis = new QLogValueAxis;
  axis->setBase(10);
  // Qt Charts leaves out the label of a decade that falls exactly on the
  // lower end of the axis; a hair lower keeps it.
  axis->setRange(lower * (1 - 1e-13), upper);
  axis->setLabelFormat(QStringLiteral("%g"));
  axis->setMinorTickCount(-1);  // eight minor ticks a decade
  return axis;
}

// ---- Assembly ------------------------------------------------------------

// Adds the curve as one line series per run of drawable points.
void AddCurve(QChart* chart, const Curve& curve, QAbstractAxis* x, QAbstractAxis* y, bool logY) {
  QList<QPointF> run;
  bool first = true;
  const auto flush = [&] {
    if (run.isEmpty()) return;
    auto* series = new QLineSeries;
    series->setName(curve.name);
    series->append(run);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    ApplyCurveStyle(series, curve.style);
    if (!first)
      for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
    first = false;
    run.clear();
  };
  for (const QPointF& p : curve.points) {
    if (Drawable(p, logY))
      run.append(p);
    else
      flush();
  }
  flush();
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

// The drawn points of `curves` (as built for `table`) that the warnings of
// `checks` are about, each once, in the order of the checks.
QList<QPointF> WarnedPoints(const ReportTable& table, const std::vector<Curve>& curves,
                            const std::vector<ModelCheck>& checks, bool againstTemperature, bool logY) {
  QList<QPointF> marks;
  std::set<std::pair<double, double>> marked;
  const auto mark = [&](const QPointF& p) {
    if (Drawable(p, logY) && marked.emplace(p.x(), p.y()).second) marks.append(p);
  };
  const std::vector<double> xs = FirstColumn(table);
  switch (table.kind) {
    case ReportKind::PureGas: {
      const PrintedIndex pressures(xs, PressureDecimals);
      const PrintedIndex temperatures(table.temperaturesC, TemperatureDecimals);
      for (const ModelCheck& check : checks) {
        if (check.severity != CheckSeverity::Warning) continue;
        for (const std::size_t i : pressures.At(check.point.pressureKbar))
          for (const std::size_t j : temperatures.At(check.point.temperatureC))
            mark(againstTemperature ? curves[i].points[j] : curves[j].points[i]);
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
          for (const Curve& curve : curves) mark(curve.points[i]);
      }
      break;
    }
    case ReportKind::GasAx: {
      const PrintedIndex lines(xs, X2Decimals);
      for (const ModelCheck& check : checks) {
        if (check.severity != CheckSeverity::Warning) continue;
        for (const std::size_t i : lines.At(check.point.x2)) {
          mark(curves[0].points[i]);  // the two activities, not the ideal lines
          mark(curves[1].points[i]);
        }
      }
      break;
    }
  }
  return marks;
}

// Rings the points, on top of the curves, as one series with a legend entry.
void AddWarningMarks(QChart* chart, const QList<QPointF>& points, QAbstractAxis* x, QAbstractAxis* y) {
  if (points.isEmpty()) return;
  auto* rings = new QScatterSeries;
  rings->setName(QString::fromLatin1(WarningSeriesName));
  rings->append(points);
  chart->addSeries(rings);
  rings->attachAxis(x);
  rings->attachAxis(y);
  StyleWarningMarks(rings);
}

}  // namespace

ReportChart::ReportChart(QGraphicsItem* parent)
    : QChart(parent), note_(new QGraphicsSimpleTextItem(this)), plainMargins_(margins()) {
  note_->setFont(LabelFont());
  note_->setBrush(Qt::black);
  note_->setVisible(false);
  connect(this, &QChart::plotAreaChanged, this, &ReportChart::PlaceNote);
  connect(this, &QGraphicsWidget::geometryChanged, this, &ReportChart::FitToWidth);
}

void ReportChart::SetCaption(const QStringList& parts) {
  captionParts_ = parts;
  WrapTitle();
}

QString ReportChart::Caption() const { return captionParts_.join(QStringLiteral(", ")); }

void ReportChart::FitToWidth() {
  WrapTitle();
  PlaceNote();
}

// As many parts on a line as fit between the side margins.
void ReportChart::WrapTitle() {
  const QFontMetricsF metrics(titleFont());
  const qreal width = size().width() - margins().left() - margins().right();
  QStringList lines;
  QString line;
  for (const QString& part : captionParts_) {
    const QString longer = line.isEmpty() ? part : line + QStringLiteral(", ") + part;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      lines << (line + QLatin1Char(',')).toHtmlEscaped();
      line = part;
    } else {
      line = longer;
    }
  }
  if (!line.isEmpty()) lines << line.toHtmlEscaped();
  const QString title = QStringLiteral("<center>%1</center>").arg(lines.join(QStringLiteral("<br>")));
  if (title != this->title()) setTitle(title);
}

void ReportChart::SetNote(const QString& text) {
  note_->setText(text);
  note_->setVisible(!text.isEmpty());
  QMargins room = plainMargins_;
  if (!text.isEmpty()) room.setBottom(room.bottom() + qCeil(QFontMetricsF(note_->font()).height()) + NoteGap);
  setMargins(room);
  PlaceNote();
}

QString ReportChart::Note() const { return note_->text(); }

// Under the axis title, from the left edge of the plot area.
void ReportChart::PlaceNote() {
  const qreal height = QFontMetricsF(note_->font()).height();
  note_->setPos(plotArea().left(), size().height() - plainMargins_.bottom() - height);
}

QString NotStableNote(const ReportTable& table) {
  if (table.kind != ReportKind::MixedGas) return {};
  QStringList parts;
  for (std::size_t i = 0; i < table.rows.size();) {
    const std::string& note = table.rowNotes[i];
    std::size_t end = i + 1;
    while (end < table.rows.size() && table.rowNotes[end] == note) ++end;
    if (!note.empty()) {
      const double from = table.rows[i][0], to = table.rows[end - 1][0];
      QString where = table.temperatureSeries ? Number(from) : QStringLiteral("ΔQFM ") + Number(from);
      if (to != from) where += (table.temperatureSeries ? QStringLiteral("–") : QStringLiteral(" to ")) + Number(to);
      if (table.temperatureSeries) where += QStringLiteral(" °C");
      parts << where + QStringLiteral(": ") + QString::fromStdString(note);
    }
    i = end;
  }
  if (parts.isEmpty()) return {};
  return QStringLiteral("Carbon not stable at ") + parts.join(QStringLiteral("; at "));
}

std::unique_ptr<ReportChart> BuildReportChart(const ReportTable& table, const ChartOptions& options) {
  std::vector<Curve> curves;
  Axes axes;
  Span xSpan;
  switch (table.kind) {
    case ReportKind::PureGas:
      curves = PureCurves(table, options.againstTemperature);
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
      axes.xTitle = QStringLiteral("X(%1)").arg(WithFormulae(QString::fromStdString(table.gas2)));
      axes.yTitle = QStringLiteral("Activity");
      axes.fractionY = true;
      break;
  }
  // The x axis spans every line of the table, also those without a value to
  // draw, so that a gap at either end shows.
  if (xSpan.Empty())
    for (const auto& row : table.rows) xSpan.Add(row[0]);
  Span ySpan;
  for (const Curve& curve : curves)
    for (const QPointF& p : curve.points)
      if (Drawable(p, axes.logY)) ySpan.Add(p.y());

  auto chart = std::make_unique<ReportChart>();
  StyleChart(chart.get());
  QStringList caption;
  for (const QString& part : QString::fromStdString(table.caption).split(QStringLiteral(", "), Qt::SkipEmptyParts))
    caption << WithFormulae(part.simplified());
  chart->SetCaption(caption);

  QAbstractAxis* x = LinearAxis(xSpan, false);
  QAbstractAxis* y;
  if (axes.logY) {
    y = LogAxis(ySpan);
  } else if (axes.fractionY) {
    ySpan.Add(0);
    ySpan.Add(1);
    y = LinearAxis(ySpan, true);
  } else {
    y = LinearAxis(ySpan, true);
  }
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  StyleAxis(x, axes.xTitle);
  StyleAxis(y, axes.yTitle);
  if (axes.logY) {
    // Minor ticks of a log axis mark 2 … 9 of each decade, faintly.
    y->setMinorGridLineVisible(true);
    y->setMinorGridLinePen(QPen(QColor(0xf0, 0xf0, 0xf0), 1.0));
  }

  for (const Curve& curve : curves) AddCurve(chart.get(), curve, x, y, axes.logY);
  if (options.checks)
    AddWarningMarks(chart.get(), WarnedPoints(table, curves, *options.checks, options.againstTemperature, axes.logY),
                    x, y);
  chart->SetNote(NotStableNote(table));
  return chart;
}

}  // namespace plot
