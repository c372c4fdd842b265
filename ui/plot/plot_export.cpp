#include "plot/plot_export.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace plot {

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
  const QString extension = QFileInfo(path).suffix().toLower();
  if (extension == QLatin1String("png")) return PictureFormat::Png;
  if (extension == QLatin1String("svg")) return PictureFormat::Svg;
  return std::nullopt;
}

std::optional<QString> WritePlotPicture(const gascalc::ReportTable& table, const ChartOptions& options,
                                        const QString& path) {
  const std::optional<PictureFormat> format = PictureFormatOf(path);
  if (!format)
    return QStringLiteral("Unknown picture format of \"%1\": the name must end in .png or .svg").arg(path);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return QStringLiteral("Unable to create file \"%1\": %2").arg(path, file.errorString());

  // The chart is laid out in a scene of its own, at the figure's size.
  QGraphicsScene scene;
  ReportChart* chart = BuildReportChart(table, options).release();
  scene.addItem(chart);  // the scene owns it from here
  const QRectF figure(QPointF(0, 0), QSizeF(FigureSize));
  chart->setGeometry(figure);
  scene.setSceneRect(figure);
  chart->layout()->activate();

  bool written = false;
  if (*format == PictureFormat::Png) {
    QImage image(FigureSize * PngScale, QImage::Format_ARGB32_Premultiplied);
    constexpr int DotsPerMetre = 96 * PngScale * 10000 / 254;  // 96 dpi times the scale
    image.setDotsPerMeterX(DotsPerMetre);
    image.setDotsPerMeterY(DotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(image.rect()), figure);
    painter.end();
    written = image.save(&file, "PNG");
  } else {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(FigureSize);
    svg.setViewBox(figure);
    svg.setResolution(96);
    svg.setTitle(chart->Caption().toHtmlEscaped());  // written into the file as it is
    svg.setDescription(QStringLiteral("Plot drawn by Fugax"));
    QPainter painter;
    if (painter.begin(&svg)) {
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
      scene.render(&painter, figure, figure);
      written = painter.end();
    }
  }
  if (!written || !file.flush())
    return QStringLiteral("Unable to write file \"%1\": %2").arg(path, file.errorString());
  return std::nullopt;
}

}  // namespace plot
