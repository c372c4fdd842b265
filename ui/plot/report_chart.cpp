#include "plot/report_chart.h"

#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLogValueAxis>
#include <QScopedValueRollback>
#include <QStringList>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "plot/axis_scale.h"
#include "plot/figure_style.h"
#include "plot/report_text.h"

namespace plot {
namespace {

constexpr int NoteGap = 6;  // pixels between the axis title and the note
// White round the figure, pixels; more on the right for the overhang of the
// last tick label. Narrower than Qt's default, for small figures.
constexpr QMargins FigureMargins(8, 8, 14, 6);
constexpr qreal LegendGap = 6;         // pixels above the legend, between sample and name
constexpr qreal LegendColumnGap = 14;  // pixels between the legend's columns
constexpr qreal RingDiameter = 8;      // of a ring's sample in the legend
constexpr qreal LegendRowGap = 2;      // pixels between the legend's rows
// The largest share of the figure's width a legend beside the plot takes.
constexpr qreal MaxBesideFraction = 0.5;

// The height of a legend row in the face `font`.
qreal LegendRowHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).height()) + LegendRowGap; }

// Lays out legend entries of the given spans, in reading order, in rows of
// `columns` cells: an entry that does not fit the rest of a row starts the
// next. Returns the number of rows; `cells`, when given, gets each entry's
// first cell (column, row).
int FlowLegend(const QList<int>& spans, int columns, QList<QPoint>* cells) {
  if (cells != nullptr) cells->clear();
  int row = 0, column = 0;
  for (const int wanted : spans) {
    const int span = std::min(wanted, columns);
    if (column + span > columns) {
      ++row;
      column = 0;
    }
    if (cells != nullptr) cells->append({column, row});
    column += span;
  }
  return spans.isEmpty() ? 0 : row + 1;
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
  plainTitle_ = Bounded(title);
  WrapTitle();
}

void ReportChart::SetCaption(const QStringList& parts, bool shown) {
  captionParts_.clear();
  for (const QString& part : parts) captionParts_ << Bounded(part);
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
  const qreal lineHeight = QFontMetricsF(note_->font()).height();
  fullSampleLength_ = std::max(2 * period, 3 * lineHeight);
  shortSampleLength_ = std::max(period, 2 * lineHeight);
  sampleLength_ = fullSampleLength_;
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

namespace {

// `text` broken into lines no wider than `width` in `font`: each of its lines
// at its blanks, a word longer than the width standing alone on its line.
QString BrokenToWidth(const QString& text, const QFont& font, qreal width) {
  const QFontMetricsF metrics(font);
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
      const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
        lines << line;
        line = word;
      } else {
        line = longer;
      }
    }
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The bottom margin holds the legend's rows, then the note. The legend takes
// as many columns as the width holds, then as few as fill the same number of
// rows; when its rows would take more than a quarter of the height, its face
// shrinks, a pixel at a time, down to three quarters of the note's.
void ReportChart::MakeRoom() {
  const qsizetype count = legendEntries_.size();
  sampleLength_ = fullSampleLength_;
  const qreal width = size().width() - plainMargins_.left() - plainMargins_.right();
  legendRows_ = 0;
  if (count > 0) {
    QFont face = note_->font();
    const int largest = face.pixelSize(), smallest = std::max(1, qCeil(largest * 0.75));
    for (int px = largest; px >= smallest; --px) {
      face.setPixelSize(px);
      const QFontMetricsF metrics(face);
      const auto entryWidth = [&](const LegendEntry& entry) {
        return sampleLength_ + LegendGap + std::ceil(metrics.horizontalAdvance(entry.name)) + 1;
      };
      const bool allWide = std::all_of(legendEntries_.begin(), legendEntries_.end(),
                                       [](const LegendEntry& entry) { return entry.wide; });
      columnWidth_ = 0;
      for (const LegendEntry& entry : legendEntries_)
        if (!entry.wide || allWide) columnWidth_ = std::max(columnWidth_, entryWidth(entry));
      QList<int> spans;
      for (const LegendEntry& entry : legendEntries_)
        spans << std::max(1, qCeil((entryWidth(entry) + LegendColumnGap) / (columnWidth_ + LegendColumnGap)));
      legendColumns_ = std::clamp(static_cast<int>((width + LegendColumnGap) / (columnWidth_ + LegendColumnGap)), 1,
                                  static_cast<int>(count));
      legendRows_ = FlowLegend(spans, legendColumns_, &legendCells_);
      while (legendColumns_ > 1 && FlowLegend(spans, legendColumns_ - 1, nullptr) == legendRows_) --legendColumns_;
      FlowLegend(spans, legendColumns_, &legendCells_);
      if (legendRows_ * LegendRowHeight(face) <= size().height() / 4) break;
    }
    legendFont_ = face;
    for (QGraphicsSimpleTextItem* name : legendNames_) name->setFont(face);
  }
  // The note in lines as wide as the figure holds between its margins.
  note_->setText(
      BrokenToWidth(noteText_, note_->font(), size().width() - plainMargins_.left() - plainMargins_.right()));
  // Beside the plot when under it the plot would be shorter than the y
  // title: as many rows as the plot's height holds, in as few columns.
  const QScopedValueRollback<bool> guard(makingRoom_, true);
  const qreal legendHeight = legendRows_ * LegendRowHeight(legendFont_) + LegendGap;
  const qreal aboveAndBelow = plotArea().top() + (size().height() - margins().bottom() - plotArea().bottom());
  // The subtitle is left out first, where the plot would be too short with
  // it: the plot's height without it, less its lines where they fit.
  const qreal lineSpacing = QFontMetricsF(note_->font()).lineSpacing();
  const qreal subtitleNow = subtitleLines_.size() * lineSpacing;
  const qreal subtitleWanted = subtitleShown_ ? CaptionLines().size() * lineSpacing : 0;
  const qreal withoutSubtitle = size().height() - aboveAndBelow + subtitleNow - plainMargins_.bottom() - legendHeight -
                                (note_->isVisible() ? NoteHeight() + NoteGap : 0);
  const bool subtitleRoom =
      yTitleLength_ <= 0 || plotArea().height() <= 0 || withoutSubtitle - subtitleWanted >= yTitleLength_;
  if (subtitleRoom != subtitleRoom_) {
    subtitleRoom_ = subtitleRoom;
    WrapTitle();
  }
  const qreal subtitleHeight = subtitleRoom_ ? subtitleWanted : 0;
  const qreal plotHeightUnder = withoutSubtitle - subtitleHeight;
  legendBeside_ = count > 0 && yTitleLength_ > 0 && plotArea().height() > 0 && plotHeightUnder < yTitleLength_;
  const int underColumns = legendColumns_, underRows = legendRows_;
  const QList<QPoint> underCells = legendCells_;
  const qreal underColumnWidth = columnWidth_;
  const QFont underFont = legendFont_;
  if (legendBeside_) {
    // The face shrinks, a pixel at a time down to three quarters of the
    // note's, until the legend leaves the plot half the width and the title
    // room above both, in at most one line more than it had.
    // The curves' entries go down each column; from the first wide entry (a
    // compared equation's name) on, each takes a row of its own under them.
    const qreal titleLineSpacing = QFontMetricsF(titleFont()).lineSpacing();
    const qreal plainWidth = size().width() - plainMargins_.left() - plainMargins_.right();
    const int titleLinesUnder = TitleLineCount(plainWidth);
    const qsizetype columnEntries =
        std::find_if(legendEntries_.begin(), legendEntries_.end(), [](const LegendEntry& e) { return e.wide; }) -
        legendEntries_.begin();
    const qsizetype rowEntries = count - columnEntries;
    // Failing that, the samples shorten to one dash period.
    QFont face = note_->font();
    const int largest = face.pixelSize(), smallest = std::max(1, qCeil(largest * 0.75));
    for (int attempt = 0; attempt < 2 * (largest - smallest + 1); ++attempt) {
      const int px = largest - attempt % (largest - smallest + 1);
      sampleLength_ = attempt <= largest - smallest ? fullSampleLength_ : shortSampleLength_;
      face.setPixelSize(px);
      const qreal rowHeight = LegendRowHeight(face);
      for (const int extraTitleLines : {0, 1}) {
        const qreal heightHeld = plotHeightUnder + legendHeight - extraTitleLines * titleLineSpacing;
        const int rowsHeld = std::max(1, static_cast<int>(heightHeld / rowHeight));
        const qsizetype columnRowsHeld = std::max<qsizetype>(1, rowsHeld - rowEntries);
        legendColumns_ = std::max(1, static_cast<int>((columnEntries + columnRowsHeld - 1) / columnRowsHeld));
        const int columnRows = static_cast<int>((columnEntries + legendColumns_ - 1) / legendColumns_);
        legendRows_ = columnRows + static_cast<int>(rowEntries);
        const QFontMetricsF metrics(face);
        const auto entryWidth = [&](const LegendEntry& entry) {
          return sampleLength_ + LegendGap + std::ceil(metrics.horizontalAdvance(entry.name)) + 1;
        };
        columnWidth_ = 0;
        for (qsizetype i = 0; i < count; ++i) {
          const qreal width = entryWidth(legendEntries_[i]);
          // A row's entry spans the columns, which widen if it needs more.
          columnWidth_ =
              std::max(columnWidth_,
                       i < columnEntries ? width : (width - (legendColumns_ - 1) * LegendColumnGap) / legendColumns_);
        }
        const qreal besideWidth = legendColumns_ * (columnWidth_ + LegendColumnGap);
        legendBeside_ = besideWidth <= MaxBesideFraction * size().width() &&
                        TitleLineCount(plainWidth - besideWidth) <= titleLinesUnder + extraTitleLines;
        if (legendBeside_) break;
      }
      if (legendBeside_) break;
    }
    legendFont_ = legendBeside_ ? face : underFont;
    for (QGraphicsSimpleTextItem* name : legendNames_) name->setFont(legendFont_);
    if (legendBeside_) {
      legendCells_.clear();
      const int columnRows = legendRows_ - static_cast<int>(rowEntries);
      for (qsizetype i = 0; i < count; ++i)  // down each column, then the next; then a row each
        legendCells_.append(i < columnEntries
                                ? QPoint(static_cast<int>(i / columnRows), static_cast<int>(i % columnRows))
                                : QPoint(0, columnRows + static_cast<int>(i - columnEntries)));
    } else {  // under the plot after all
      sampleLength_ = fullSampleLength_;
      legendColumns_ = underColumns;
      legendRows_ = underRows;
      legendCells_ = underCells;
      columnWidth_ = underColumnWidth;
    }
  }
  QMargins room = plainMargins_;
  if (legendBeside_)
    room.setRight(room.right() + qCeil(legendColumns_ * (columnWidth_ + LegendColumnGap)));
  else if (legendRows_ > 0)
    room.setBottom(room.bottom() + qCeil(legendRows_ * LegendRowHeight(legendFont_) + LegendGap));
  if (note_->isVisible()) room.setBottom(room.bottom() + qCeil(NoteHeight()) + NoteGap);
  if (room != margins()) setMargins(room);
  WrapTitle();
  PlaceNote();
}

// Lines of the title broken to `width` at its blanks; a word wider than the
// width counts as too many.
int ReportChart::TitleLineCount(qreal width) const {
  const QFontMetricsF metrics(titleFont());
  const QStringList lines = BrokenToWidth(plainTitle_, titleFont(), width).split(QLatin1Char('\n'));
  for (const QString& line : lines)
    if (metrics.horizontalAdvance(line) > width) return std::numeric_limits<int>::max() / 2;
  return static_cast<int>(lines.size());
}

// The plain title, then the caption in the face of the labels, as many
// parts on a line as fit between the side margins.
QStringList ReportChart::CaptionLines() const {
  const QFontMetricsF metrics(note_->font());
  const qreal width = size().width() - margins().left() - margins().right();
  QStringList lines;
  QString line;
  for (const QString& part : captionParts_) {
    const QString longer = line.isEmpty() ? part : line + QStringLiteral(", ") + part;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      lines << line + QLatin1Char(',');
      line = part;
    } else {
      line = longer;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

void ReportChart::WrapTitle() {
  const QFont subtitleFont = note_->font();
  const QStringList lines = subtitleShown_ && subtitleRoom_ ? CaptionLines() : QStringList();
  subtitleLines_ = lines;
  // The title in as many lines as the width between the margins needs.
  QStringList titleLines;
  for (const QString& line :
       BrokenToWidth(plainTitle_, titleFont(), size().width() - margins().left() - margins().right())
           .split(QLatin1Char('\n')))
    titleLines << line.toHtmlEscaped();
  QString title = titleLines.join(QStringLiteral("<br>"));
  if (!lines.isEmpty()) {
    QStringList escaped;
    for (const QString& l : lines) escaped << l.toHtmlEscaped();
    title += QStringLiteral("%1<span style=\"font-size:%2px\">%3</span>")
                 .arg(title.isEmpty() ? QString() : QStringLiteral("<br>"))
                 .arg(subtitleFont.pixelSize())
                 .arg(escaped.join(QStringLiteral("<br>")));
  }
  // Without title and subtitle, no title at all: the plot takes its room.
  if (!title.isEmpty()) title = QStringLiteral("<center>%1</center>").arg(title);
  if (title != this->title()) setTitle(title);
}

void ReportChart::SetNote(const QString& text) {
  noteText_ = text;
  note_->setVisible(!text.isEmpty());
  MakeRoom();
}

QString ReportChart::Note() const { return noteText_; }

// The note's lines, one under the other.
qreal ReportChart::NoteHeight() const {
  const QFontMetricsF metrics(note_->font());
  return metrics.height() + note_->text().count(QLatin1Char('\n')) * metrics.lineSpacing();
}

void ReportChart::SetNoteFont(const QFont& font) {
  note_->setFont(font);
  SetNote(noteText_);
  WrapTitle();
}

// The note at the foot, from the figure's left margin; the legend's
// rows over it, centred under the plot area, entries in reading order.
namespace {

// "10⁻⁵": ten to a whole power, the exponent in superscript digits.
QString PowerOfTen(int exponent) {
  static const QString Superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  QString digits = QString::number(std::abs(exponent));
  for (QChar& digit : digits) digit = Superscripts[digit.digitValue()];
  return QStringLiteral("10") + (exponent < 0 ? QStringLiteral("⁻") : QString()) + digits;
}

// Pixels between a y tick label's right end and the axis.
constexpr qreal TickLabelGap = 6;

}  // namespace

void ReportChart::LabelInPowersOfTen(QLogValueAxis* axis) {
  powersAxis_ = axis;
  axis->setLabelsColor(Qt::transparent);  // Qt Charts keeps their room
  for (auto& [value, label] : powerLabels_) delete label;
  powerLabels_.clear();
  const int step = std::max(1, qRound(std::log10(axis->base())));
  const int lowest = static_cast<int>(std::ceil(std::log10(axis->min()) - 1e-9));
  const int highest = static_cast<int>(std::floor(std::log10(axis->max()) + 1e-9));
  for (int exponent = lowest; exponent <= highest; exponent += step) {
    auto* label = new QGraphicsSimpleTextItem(PowerOfTen(exponent), this);
    label->setFont(axis->labelsFont());
    label->setBrush(Qt::black);
    label->setZValue(10);
    powerLabels_.append({std::pow(10.0, exponent), label});
  }
  PlaceNote();
}

void ReportChart::Settle() {
  constexpr int MostPasses = 4;
  for (int pass = 0; pass < MostPasses; ++pass) {
    const QRectF before = plotArea();
    layout()->activate();
    if (pass > 0 && plotArea() == before) break;
  }
}

void ReportChart::SetYTitleLength(qreal pixels) {
  yTitleLength_ = pixels;
  MakeRoom();
}

void ReportChart::KeepTickLabelsWhole(QValueAxis* axis, double step) {
  steppedAxes_.append({axis, step});
  FitTickSteps();
}

// Qt Charts gives a label the axis's length over the number of ticks, less
// twice its padding of 4 pixels, and shortens a longer one: the step grows
// until each label's text has its room.
void ReportChart::FitTickSteps() {
  constexpr qreal LabelPadding = 4;  // Qt Charts' padding on either side of a tick label
  const QRectF area = plotArea();
  for (const SteppedAxis& stepped : steppedAxes_) {
    QValueAxis* axis = stepped.axis;
    const bool vertical = axis->orientation() == Qt::Vertical;
    const QFontMetricsF metrics(axis->labelsFont());
    const double span = axis->max() - axis->min();
    const qreal length = vertical ? area.height() : area.width();
    if (!(span > 0) || !(length > 0)) continue;
    const auto room = [&](double step) {
      qreal widest = 0;
      for (double v = std::ceil(axis->min() / step) * step; v <= axis->max() + step * 1e-9; v += step)
        widest =
            std::max(widest, metrics.horizontalAdvance(QString::asprintf("%g", std::abs(v) < step * 1e-9 ? 0 : v)));
      const qreal needed = (vertical ? metrics.height() : widest) + 2 * LabelPadding + 1;
      const double ticks = std::floor(span / step + 1e-9) + 1;
      return length / ticks >= needed;
    };
    double step = stepped.step;
    // The next of 1, 2 and 5 times a power of ten above the step.
    for (int grown = 0; grown < 12 && !room(step); ++grown) step = NiceStep(step * 1.01 * MaxTickIntervals);
    if (std::abs(axis->tickInterval() - step) > step * 1e-12) axis->setTickInterval(step);
  }
}

QStringList ReportChart::PowerOfTenLabels() const {
  QStringList texts;
  for (const auto& [value, label] : powerLabels_)
    if (label->isVisible()) texts << label->text();
  return texts;
}

void ReportChart::PlaceNote() {
  FitTickSteps();
  // The plot's height is known once laid out: where the legend's place
  // should change, room is made anew (once a layout).
  if (!makingRoom_ && yTitleLength_ > 0 && !legendEntries_.isEmpty()) {
    const bool wasBeside = legendBeside_;
    MakeRoom();
    if (legendBeside_ != wasBeside) return;  // MakeRoom placed everything
  }
  if (powersAxis_ != nullptr) {
    const QRectF area = plotArea();
    const double low = std::log10(powersAxis_->min()), high = std::log10(powersAxis_->max());
    // Where the labels of neighbouring ticks would touch, every so many,
    // counted from the top, stand alone.
    const qsizetype count = powerLabels_.size();
    const qreal spacing = count > 1 ? area.height() / std::max(1.0, high - low) *
                                          std::log10(powerLabels_[1].first / powerLabels_[0].first)
                                    : area.height();
    const qreal height = count > 0 ? powerLabels_[0].second->boundingRect().height() : 0;
    const qsizetype stride = spacing > 0 ? std::max<qsizetype>(1, qCeil(height * 1.05 / spacing)) : 1;
    // Minor ticks (2 … 9 of a decade) only where a decade has the room to
    // show them apart; crowded, they blacken the axis.
    constexpr qreal MinDecadePixels = 24;
    const int minorTicks = std::abs(powersAxis_->base() - 10) < 1e-9 && spacing >= MinDecadePixels ? -1 : 0;
    if (powersAxis_->minorTickCount() != minorTicks) powersAxis_->setMinorTickCount(minorTicks);
    for (qsizetype i = 0; i < count; ++i) {
      QGraphicsSimpleTextItem* label = powerLabels_[i].second;
      const QRectF box = label->boundingRect();
      const qreal y = area.bottom() - (std::log10(powerLabels_[i].first) - low) / (high - low) * area.height();
      label->setPos(area.left() - TickLabelGap - box.width(), y - box.height() / 2);
      label->setVisible((count - 1 - i) % stride == 0);
    }
  }
  const qreal height = QFontMetricsF(note_->font()).height();
  const qreal noteTop = size().height() - plainMargins_.bottom() - NoteHeight();
  note_->setPos(plainMargins_.left(), noteTop);
  if (legendSamples_.isEmpty()) return;
  const int columns = legendColumns_;
  const qreal rowHeight = LegendRowHeight(legendFont_);
  const qreal totalWidth = columns * columnWidth_ + (columns - 1) * LegendColumnGap;
  // Under the plot, centred; or beside it, from its top.
  const qreal legendTop = legendBeside_
                              ? plotArea().top()
                              : (note_->isVisible() ? noteTop - NoteGap : size().height() - plainMargins_.bottom()) -
                                    legendRows_ * rowHeight + LegendRowGap / 2;
  const qreal left = legendBeside_ ? size().width() - plainMargins_.right() - totalWidth
                                   : std::max<qreal>(plainMargins_.left(),
                                                     std::min(plotArea().center().x() - totalWidth / 2,
                                                              size().width() - plainMargins_.right() - totalWidth));
  for (qsizetype i = 0; i < legendSamples_.size(); ++i) {
    const qreal x = left + legendCells_[i].x() * (columnWidth_ + LegendColumnGap);
    const qreal y = legendTop + legendCells_[i].y() * rowHeight;
    if (auto* line = dynamic_cast<QGraphicsLineItem*>(legendSamples_[i])) line->setLine(0, 0, sampleLength_, 0);
    if (legendEntries_[i].ring)
      legendSamples_[i]->setPos(x + (sampleLength_ - RingDiameter) / 2, y + (height - RingDiameter) / 2);
    else
      legendSamples_[i]->setPos(x, y + height / 2);
    legendNames_[i]->setPos(x + sampleLength_ + LegendGap, y);
  }
}

}  // namespace plot
