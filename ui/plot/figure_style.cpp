#include "plot/figure_style.h"

#include <QAbstractAxis>
#include <QChart>
#include <QFont>
#include <QGraphicsLayout>
#include <QLegend>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QXYSeries>

#include <algorithm>
#include <array>

namespace plot {
namespace {

constexpr qreal CurveWidth = 2.0;  // figure pixels
constexpr qreal IdealWidth = 1.25;
constexpr qreal MarkerSize = 3.5;
constexpr qreal WarningRingSize = 12.0;  // diameter, figure pixels
constexpr qreal WarningRingWidth = 1.5;

const QColor Ink(Qt::black);
const QColor GridGrey(0xdd, 0xdd, 0xdd);

QFont Face(int pixelSize) {
  // Liberation Sans where installed (set-up installs it), else the system's
  // sans-serif face.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

// Colours of the Okabe–Ito set, which stay apart for colour-blind readers.
constexpr QRgb Black = 0x000000, Blue = 0x0072b2, Vermilion = 0xd55e00, BluishGreen = 0x009e73,
               ReddishPurple = 0xcc79a7;

// Species of the mixed-gas report. Their grey levels (qGray: 0, 84, 120, 97,
// 156) and dash patterns keep them apart in grey print.
struct SpeciesLook {
  const char* name;
  QRgb colour;
  Qt::PenStyle dash;
};
constexpr std::array<SpeciesLook, 5> SpeciesLooks{{
    {"H2O", Black, Qt::SolidLine},
    {"CO2", Blue, Qt::DashLine},
    {"CH4", Vermilion, Qt::DashDotLine},
    {"H2", BluishGreen, Qt::DotLine},
    {"CO", ReddishPurple, Qt::DashDotDotLine},
}};

// An ordered family runs through these from dark navy to orange. Their grey
// levels (qGray) are 34, 63, 90, 119 and 146: evenly spaced, so the grey rises
// steadily along the family and the order reads in grey print too. The light
// end stops short of yellow, which would vanish on white paper.
constexpr std::array<QRgb, 5> FamilyRamp{0x1a1a4e, 0x263f78, 0x1d8068, 0x7a9a01, 0xe08a00};
constexpr std::array<Qt::PenStyle, 3> FamilyDashes{Qt::SolidLine, Qt::DashLine, Qt::DashDotLine};

// The two gases of an a-x report, by their part (either may be any species,
// both the same one): grey levels 120 and 0.
constexpr QRgb FirstGasColour = Vermilion;
constexpr QRgb SecondGasColour = Black;

// Warning rings: a pure red, apart from the vermilion of the curves by hue
// and, in grey print, by shape.
constexpr QRgb WarningRed = 0xe41a1c;

QPen CurvePen(const QColor& colour, Qt::PenStyle dash, qreal width = CurveWidth) {
  return QPen(colour, width, dash, Qt::FlatCap, Qt::RoundJoin);
}

QColor Blend(QRgb from, QRgb to, double t) {
  const auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t + 0.5); };
  return QColor(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)));
}

}  // namespace

QFont TitleFont() { return Face(15); }
QFont AxisTitleFont() { return Face(14); }
QFont LabelFont() { return Face(13); }

void StyleChart(QChart* chart) {
  chart->setTheme(QChart::ChartThemeLight);
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setDropShadowEnabled(false);
  chart->setBackgroundRoundness(0);
  chart->setBackgroundBrush(Qt::white);
  chart->setBackgroundPen(Qt::NoPen);
  chart->layout()->setContentsMargins(0, 0, 0, 0);  // white to the edges of the view
  chart->setPlotAreaBackgroundVisible(false);
  chart->setTitleFont(TitleFont());
  chart->setTitleBrush(Ink);

  QLegend* legend = chart->legend();
  legend->setAlignment(Qt::AlignRight);
  legend->setFont(LabelFont());
  legend->setLabelColor(Ink);
  legend->setBackgroundVisible(false);
  legend->setMarkerShape(QLegend::MarkerShapeFromSeries);
}

void StyleAxis(QAbstractAxis* axis, const QString& title) {
  axis->setTitleText(title);
  axis->setTitleFont(AxisTitleFont());
  axis->setTitleBrush(Ink);
  axis->setLabelsFont(LabelFont());
  axis->setLabelsColor(Ink);
  axis->setLinePen(QPen(Ink, 1.0));
  axis->setGridLinePen(QPen(GridGrey, 1.0));
  axis->setMinorGridLineVisible(false);
  axis->setShadesVisible(false);
}

void ApplyCurveStyle(QXYSeries* series, const CurveStyle& style) {
  series->setPen(style.pen);
  series->setColor(style.pen.color());
  series->setPointsVisible(style.markers);
  series->setMarkerSize(MarkerSize);
}

void StyleWarningMarks(QScatterSeries* series) {
  series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  series->setMarkerSize(WarningRingSize);
  series->setPen(QPen(QColor(WarningRed), WarningRingWidth));
  series->setBrush(Qt::NoBrush);
}

CurveStyle SpeciesStyle(const QString& species) {
  for (const SpeciesLook& look : SpeciesLooks)
    if (species == QLatin1String(look.name)) return {CurvePen(QColor(look.colour), look.dash)};
  return {CurvePen(Ink, Qt::SolidLine)};
}

CurveStyle FamilyStyle(int index, int count) {
  const double t = count > 1 ? static_cast<double>(index) / (count - 1) : 0.0;
  const double along = t * (FamilyRamp.size() - 1);
  const auto segment = std::min<std::size_t>(static_cast<std::size_t>(along), FamilyRamp.size() - 2);
  const QColor colour = Blend(FamilyRamp[segment], FamilyRamp[segment + 1], along - segment);
  return {CurvePen(colour, FamilyDashes[index % FamilyDashes.size()])};
}

CurveStyle AxGasStyle(bool secondGas) {
  return {CurvePen(QColor(secondGas ? SecondGasColour : FirstGasColour), Qt::SolidLine)};
}

CurveStyle IdealLineStyle(const CurveStyle& curve) {
  return {CurvePen(curve.pen.color(), Qt::DashLine, IdealWidth), false};
}

QString WithFormulae(const QString& text) {
  static const QRegularExpression species(QStringLiteral("(?<![A-Za-z0-9])(H2O|CO2|CH4|H2|O2)(?![A-Za-z0-9])"));
  QString result;
  qsizetype done = 0;
  for (auto it = species.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    result += text.mid(done, match.capturedStart() - done);
    for (const QChar c : match.captured())
      result += c.isDigit() ? QChar(0x2080 + c.digitValue()) : c;  // U+2080 is subscript zero
    done = match.capturedEnd();
  }
  return result + text.mid(done);
}

}  // namespace plot
