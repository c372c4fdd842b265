#pragma once
// The look of the plots: a plain scientific figure on white, with fonts,
// pens and axes shared by every report kind. Colours are chosen so that the
// curves stay apart in grey print: they differ in lightness, and neighbours
// also differ in dash pattern.

#include <QColor>
#include <QPen>
#include <QString>

class QAbstractAxis;
class QChart;
class QFont;
class QScatterSeries;
class QXYSeries;

namespace plot {

// Faces of the figure, sized in pixels of the figure (not of the screen).
QFont TitleFont();
QFont AxisTitleFont();
QFont LabelFont();  // tick labels, legend and note

// Plain white chart: no animation, shadow, rounding or plot-area fill; the
// legend on the right, its markers drawn like their curves.
void StyleChart(QChart* chart);

// Black axis line and labels, light grey grid, the given title.
void StyleAxis(QAbstractAxis* axis, const QString& title);

// A curve's look: its pen and whether its data points are marked.
struct CurveStyle {
  QPen pen;
  bool markers = true;
};
void ApplyCurveStyle(QXYSeries* series, const CurveStyle& style);

// The style of a species of the mixed-gas report, by its name as the report
// prints it ("H2O" … "CO"); black for a name it does not know.
CurveStyle SpeciesStyle(const QString& species);

// The style of curve `index` of `count` curves of an ordered family (one per
// temperature or per pressure): dark to light along the order, the dash
// pattern changing from each curve to the next.
CurveStyle FamilyStyle(int index, int count);

// The style of the first and second gas of an a-x report, and of the ideal
// line drawn for comparison with a gas's curve.
CurveStyle AxGasStyle(bool secondGas);
CurveStyle IdealLineStyle(const CurveStyle& curve);

// The rings around the points that model warnings are about: hollow circles,
// larger than the curves' point markers, in a red that no curve has.
void StyleWarningMarks(QScatterSeries* series);

// Species names as chemical formulae with subscript digits: "H2O" -> "H₂O",
// "a(CO2)" -> "a(CO₂)". Other words ("fO2", "C-O-H", "2.0") are left alone.
QString WithFormulae(const QString& text);

}  // namespace plot
