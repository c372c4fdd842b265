#include "plot/report_chart.h"

#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QRegularExpression>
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
// White round the figure, pixels; more on the right for the overhang of the
// last tick label. Narrower than Qt's default, for small figures.
constexpr QMargins FigureMargins(8, 8, 14, 6);
constexpr qreal LegendGap = 6;        // pixels above the legend, between sample and name
constexpr qreal LegendColumnGap = 14;  // pixels between the legend's columns
constexpr qreal RingDiameter = 8;      // of a ring's sample in the legend
constexpr qreal LegendRowGap = 2;      // pixels between the legend's rows

// The height of a legend row in the face `font`.
qreal LegendRowHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).height()) + LegendRowGap; }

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

// Adds the curve as one line series per run of drawable points. Returns the
// first, or null when no point is drawn.
QLineSeries* AddCurve(QChart* chart, const Curve& curve, QAbstractAxis* x, QAbstractAxis* y, bool logY) {
  QList<QPointF> run;
  bool first = true;
  QLineSeries* firstSeries = nullptr;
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
    else
      firstSeries = series;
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

ReportChart::ReportChart(QGraphicsItem* parent)
    : QChart(parent), note_(new QGraphicsSimpleTextItem(this)), plainMargins_(FigureMargins) {
  setMargins(plainMargins_);
  // The figure's size is the caller's: the legend and titles fit into it,
  // the chart does not grow to keep them at their largest.
  setMinimumSize(1, 1);
  note_->setFont(LabelFont());
  note_->setBrush(Qt::black);
  note_->setVisible(false);
  connect(this, &QChart::plotAreaChanged, this, &ReportChart::PlaceNote);
  connect(this, &QGraphicsWidget::geometryChanged, this, &ReportChart::FitToWidth);
}

void ReportChart::SetPlainTitle(const QString& title) {
  plainTitle_ = title;
  WrapTitle();
}

void ReportChart::SetCaption(const QStringList& parts, bool shown) {
  captionParts_ = parts;
  subtitleShown_ = shown;
  WrapTitle();
}

QString ReportChart::Caption() const { return captionParts_.join(QStringLiteral(", ")); }

void ReportChart::FitToWidth() {
  WrapTitle();
  MakeRoom();
}

void ReportChart::SetLegend(const QList<LegendEntry>& entries) {
  legend()->hide();
  qDeleteAll(legendSamples_);
  qDeleteAll(legendNames_);
  legendSamples_.clear();
  legendNames_.clear();
  legendEntries_ = entries;
  // Two periods of the longest dash pattern, and no shorter than three lines
  // of text.
  qreal period = 0;
  for (const LegendEntry& entry : entries) {
    if (entry.ring || entry.pen.style() == Qt::SolidLine) continue;
    qreal units = 0;
    for (const qreal unit : entry.pen.dashPattern()) units += unit;
    period = std::max(period, units * std::max<qreal>(entry.pen.widthF(), 1));
  }
  sampleLength_ = std::max(2 * period, 3 * QFontMetricsF(note_->font()).height());
  for (const LegendEntry& entry : entries) {
    QGraphicsItem* sample;
    if (entry.ring) {
      auto* ring = new QGraphicsEllipseItem(0, 0, RingDiameter, RingDiameter, this);
      ring->setPen(entry.pen);
      ring->setBrush(Qt::NoBrush);
      sample = ring;
    } else {
      auto* line = new QGraphicsLineItem(0, 0, sampleLength_, 0, this);
      line->setPen(entry.pen);
      sample = line;
    }
    auto* name = new QGraphicsSimpleTextItem(entry.name, this);
    name->setFont(note_->font());
    name->setBrush(Qt::black);
    legendSamples_ << sample;
    legendNames_ << name;
  }
  MakeRoom();
}

QList<QRectF> ReportChart::LegendEntryRects() const {
  QList<QRectF> rects;
  for (qsizetype i = 0; i < legendSamples_.size(); ++i)
    rects << (legendSamples_[i]->mapRectToParent(legendSamples_[i]->boundingRect()) |
              legendNames_[i]->mapRectToParent(legendNames_[i]->boundingRect()));
  return rects;
}

// The bottom margin holds the legend's rows, then the note. The legend takes
// as many columns as the width holds; when its rows would take more than a
// quarter of the height, its face shrinks, a pixel at a time, down to three
// quarters of the note's.
void ReportChart::MakeRoom() {
  const qreal lineHeight = QFontMetricsF(note_->font()).height();
  const qsizetype count = legendEntries_.size();
  const qreal width = size().width() - plainMargins_.left() - plainMargins_.right();
  int rows = 0;
  if (count > 0) {
    QFont face = note_->font();
    const int largest = face.pixelSize(), smallest = std::max(1, qCeil(largest * 0.75));
    for (int px = largest; px >= smallest; --px) {
      face.setPixelSize(px);
      const QFontMetricsF metrics(face);
      qreal widest = 0;
      for (const LegendEntry& entry : legendEntries_) widest = std::max(widest, metrics.horizontalAdvance(entry.name));
      columnWidth_ = sampleLength_ + LegendGap + std::ceil(widest) + 1;
      legendColumns_ = std::clamp(static_cast<int>((width + LegendColumnGap) / (columnWidth_ + LegendColumnGap)), 1,
                                  static_cast<int>(count));
      rows = static_cast<int>((count + legendColumns_ - 1) / legendColumns_);
      legendColumns_ = static_cast<int>((count + rows - 1) / rows);  // the rows evenly filled
      if (rows * LegendRowHeight(face) <= size().height() / 4) break;
    }
    legendFont_ = face;
    for (QGraphicsSimpleTextItem* name : legendNames_) name->setFont(face);
  }
  QMargins room = plainMargins_;
  if (rows > 0) room.setBottom(room.bottom() + qCeil(rows * LegendRowHeight(legendFont_) + LegendGap));
  if (note_->isVisible()) room.setBottom(room.bottom() + qCeil(lineHeight) + NoteGap);
  if (room != margins()) setMargins(room);
  PlaceNote();
}

// The plain title, then the caption in the face of the labels, as many
// parts on a line as fit between the side margins.
void ReportChart::WrapTitle() {
  const QFont subtitleFont = note_->font();
  const QFontMetricsF metrics(subtitleFont);
  const qreal width = size().width() - margins().left() - margins().right();
  QStringList lines;
  QString line;
  if (subtitleShown_) {
    for (const QString& part : captionParts_) {
      const QString longer = line.isEmpty() ? part : line + QStringLiteral(", ") + part;
      if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
        lines << line + QLatin1Char(',');
        line = part;
      } else {
        line = longer;
      }
    }
  }
  if (!line.isEmpty()) lines << line;
  subtitleLines_ = lines;
  QString title = plainTitle_.toHtmlEscaped();
  if (!lines.isEmpty()) {
    QStringList escaped;
    for (const QString& l : lines) escaped << l.toHtmlEscaped();
    title += QStringLiteral("<br><span style=\"font-size:%1px\">%2</span>")
                 .arg(subtitleFont.pixelSize())
                 .arg(escaped.join(QStringLiteral("<br>")));
  }
  title = QStringLiteral("<center>%1</center>").arg(title);
  if (title != this->title()) setTitle(title);
}

void ReportChart::SetNote(const QString& text) {
  note_->setText(text);
  note_->setVisible(!text.isEmpty());
  MakeRoom();
}

QString ReportChart::Note() const { return note_->text(); }

void ReportChart::SetNoteFont(const QFont& font) {
  note_->setFont(font);
  SetNote(note_->text());
  WrapTitle();
}

// The note at the foot, from the left edge of the plot area; the legend's
// rows over it, centred under the plot area, entries in reading order.
void ReportChart::PlaceNote() {
  const qreal height = QFontMetricsF(note_->font()).height();
  const qreal noteTop = size().height() - plainMargins_.bottom() - height;
  note_->setPos(plotArea().left(), noteTop);
  if (legendSamples_.isEmpty()) return;
  const int columns = legendColumns_;
  const qsizetype rows = (legendSamples_.size() + columns - 1) / columns;
  const qreal rowHeight = LegendRowHeight(legendFont_);
  const qreal legendTop = (note_->isVisible() ? noteTop - NoteGap : size().height() - plainMargins_.bottom()) -
                          rows * rowHeight + LegendRowGap / 2;
  const qreal totalWidth = columns * columnWidth_ + (columns - 1) * LegendColumnGap;
  const qreal left = std::max<qreal>(
      plainMargins_.left(),
      std::min(plotArea().center().x() - totalWidth / 2, size().width() - plainMargins_.right() - totalWidth));
  for (qsizetype i = 0; i < legendSamples_.size(); ++i) {
    const qreal x = left + (i % columns) * (columnWidth_ + LegendColumnGap);
    const qreal y = legendTop + (i / columns) * rowHeight;
    if (legendEntries_[i].ring)
      legendSamples_[i]->setPos(x + (sampleLength_ - RingDiameter) / 2, y + (height - RingDiameter) / 2);
    else
      legendSamples_[i]->setPos(x, y + height / 2);
    legendNames_[i]->setPos(x + sampleLength_ + LegendGap, y);
  }
}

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
  const QString caption = QString::fromStdString(table.caption);
  QString title, details;
  switch (table.kind) {
    case ReportKind::PureGas:
      title = WithFormulae(QString::fromStdString(table.species)) +
              (table.volumes ? QStringLiteral(" molar volume") : QStringLiteral(" RT ln f"));
      details = ModelName(caption);
      break;
    case ReportKind::MixedGas: {
      const QString system = FirstMatch(caption, QStringLiteral("in the ([A-Z]+(?:-[A-Z]+)+) system"));
      title = (system.isEmpty() ? QStringLiteral("Fluid") : QString(system).replace(QLatin1Char('-'), QChar(0x2013)) +
                                                               QStringLiteral(" fluid"));
      const QString pressure = FirstMatch(caption, QStringLiteral("P = *([0-9.]+) *kbar"));
      const QString buffer = FirstMatch(caption, QStringLiteral("(?:^|, )([A-Z]+ +buffer(?: *[-+][0-9.]+ log units)?)"))
                                 .simplified();
      details = Joined({pressure.isEmpty() ? QString() : QStringLiteral("P = %1 kbar").arg(pressure), buffer});
      break;
    }
    case ReportKind::GasAx: {
      title = QStringLiteral("%1–%2 activities")
                  .arg(WithFormulae(QString::fromStdString(table.gas1)), WithFormulae(QString::fromStdString(table.gas2)));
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
  const std::vector<Curve> curves = PureCurves(table, againstTemperature);
  const QString unit = againstTemperature ? QStringLiteral(" °C") : QStringLiteral(" kbar");
  QStringList parts;
  for (const Curve& curve : curves) {
    QStringList runs;
    for (qsizetype i = 0; i < curve.points.size();) {
      if (Drawable(curve.points[i], false)) {
        ++i;
        continue;
      }
      qsizetype end = i + 1;
      while (end < curve.points.size() && !Drawable(curve.points[end], false)) ++end;
      const double from = curve.points[i].x(), to = curve.points[end - 1].x();
      runs << (to != from ? Number(from) + QStringLiteral("–") + Number(to) : Number(from)) + unit;
      i = end;
    }
    if (!runs.isEmpty()) parts << QStringLiteral("for %1 at %2").arg(curve.name, runs.join(QStringLiteral(", ")));
  }
  if (parts.isEmpty()) return {};
  return QStringLiteral("No value ") + parts.join(QStringLiteral("; "));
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

  const Faces faces = FacesFor(options.fontPt);
  auto chart = std::make_unique<ReportChart>();
  StyleChart(chart.get(), faces);
  chart->SetNoteFont(LabelFont(faces));
  QStringList caption;
  for (const QString& part : QString::fromStdString(table.caption).split(QStringLiteral(", "), Qt::SkipEmptyParts))
    caption << WithFormulae(part.simplified());
  chart->SetPlainTitle(PlainTitle(table));
  chart->SetCaption(caption, options.subtitle);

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
  StyleAxis(x, axes.xTitle, faces);
  StyleAxis(y, axes.yTitle, faces);
  if (axes.logY) {
    // Minor ticks of a log axis mark 2 … 9 of each decade, faintly.
    y->setMinorGridLineVisible(true);
    y->setMinorGridLinePen(QPen(QColor(0xf0, 0xf0, 0xf0), 1.0));
  }

  // The legend: each curve drawn, once, then the rings.
  QList<ReportChart::LegendEntry> entries;
  for (const Curve& curve : curves)
    if (QLineSeries* series = AddCurve(chart.get(), curve, x, y, axes.logY))
      entries.append({curve.name, series->pen(), false});
  if (options.checks)
    if (QScatterSeries* rings = AddWarningMarks(
            chart.get(), WarnedPoints(table, curves, *options.checks, options.againstTemperature, axes.logY), x, y))
      entries.append({rings->name(), rings->pen(), true});
  chart->SetLegend(entries);
  chart->SetNote(table.kind == ReportKind::PureGas ? MissingValuesNote(table, options.againstTemperature)
                                                   : NotStableNote(table));
  return chart;
}

}  // namespace plot
