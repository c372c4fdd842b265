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

RunThinner::RunThinner(double xMin, double xMax, int columns)
    : xMin_(xMin), xMax_(xMax), columns_(std::max(columns, 1)) {}

int RunThinner::Column(double x) const { return PixelColumn(x, xMin_, xMax_, columns_); }

void RunThinner::Keep(const QPointF& p) {
  if (!orderedFits_) return;
  if (ordered_.isEmpty() || ordered_.back() != p) ordered_.append(p);
  if (ordered_.size() > 2 * qsizetype(columns_) + 2) {
    orderedFits_ = false;
    ordered_ = QList<QPointF>();
  }
}

// The lowest and the highest point of the group, in their order.
void RunThinner::EndGroup() {
  Keep(groupLowAt_ <= groupHighAt_ ? groupLow_ : groupHigh_);
  Keep(groupLowAt_ <= groupHighAt_ ? groupHigh_ : groupLow_);
}

void RunThinner::AddToColumns(const QPointF& p, qsizetype at) {
  Extremes& e = byColumn_[static_cast<std::size_t>(Column(p.x()))];
  if (e.lowAt < 0 || p.y() < e.low.y()) {
    e.low = p;
    e.lowAt = at;
  }
  if (e.highAt < 0 || p.y() > e.high.y()) {
    e.high = p;
    e.highAt = at;
  }
}

void RunThinner::Add(const QPointF& p) {
  const qsizetype at = count_++;
  last_ = p;
  if (orderedFits_) {
    const int column = Column(p.x());
    if (at == 0) {
      Keep(p);
    } else if (column == groupColumn_) {
      if (p.y() < groupLow_.y()) {
        groupLow_ = p;
        groupLowAt_ = at;
      }
      if (p.y() > groupHigh_.y()) {
        groupHigh_ = p;
        groupHighAt_ = at;
      }
    } else {
      EndGroup();
    }
    if (at == 0 || column != groupColumn_) {
      groupColumn_ = column;
      groupLow_ = groupHigh_ = p;
      groupLowAt_ = groupHighAt_ = at;
    }
  }
  if (at < 2 * qsizetype(columns_)) {
    whole_.append(p);
    return;
  }
  if (byColumn_.empty()) {
    byColumn_.resize(static_cast<std::size_t>(columns_));
    for (qsizetype i = 0; i < whole_.size(); ++i) AddToColumns(whole_[i], i);
  }
  AddToColumns(p, at);
}

QList<QPointF> RunThinner::Take() {
  QList<QPointF> kept;
  if (count_ <= 2 * qsizetype(columns_)) {
    kept = whole_;
  } else {
    if (orderedFits_) {
      EndGroup();
      Keep(last_);
    }
    if (orderedFits_) {
      kept = ordered_;
    } else {
      kept.reserve(2 * columns_);
      const auto keep = [&](const QPointF& p) {
        if (kept.isEmpty() || kept.back() != p) kept.append(p);
      };
      for (const Extremes& e : byColumn_) {
        if (e.lowAt < 0) continue;
        const bool lowFirst = e.low.x() < e.high.x() || (e.low.x() == e.high.x() && e.lowAt <= e.highAt);
        keep(lowFirst ? e.low : e.high);
        keep(lowFirst ? e.high : e.low);
      }
    }
  }
  *this = RunThinner(xMin_, xMax_, columns_);
  return kept;
}

QList<QPointF> Thinned(const QList<QPointF>& run, double xMin, double xMax, int columns) {
  RunThinner thinner(xMin, xMax, columns);
  for (const QPointF& p : run) thinner.Add(p);
  return thinner.Take();
}

}  // namespace plot
