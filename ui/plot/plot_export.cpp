#include "plot/plot_export.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace plot {

QSize FigurePixels(const QSizeF& millimetres) {
  const auto pixels = [](double mm) { return qRound(mm / MillimetresPerInch * FigureDotsPerInch); };
  return {pixels(millimetres.width()), pixels(millimetres.height())};
}

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
  const QString extension = QFileInfo(path).suffix().toLower();
  if (extension == QLatin1String("png")) return PictureFormat::Png;
  if (extension == QLatin1String("svg")) return PictureFormat::Svg;
  if (extension == QLatin1String("pdf")) return PictureFormat::Pdf;
  return std::nullopt;
}

std::optional<QString> WritePlotPicture(const gascalc::ReportTable& table, const ChartOptions& options,
                                        const QString& path, const QSizeF& millimetres) {
  const std::optional<PictureFormat> format = PictureFormatOf(path);
  if (!format)
    return QStringLiteral("Unknown picture format of \"%1\": the name must end in .png, .svg or .pdf").arg(path);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return QStringLiteral("Unable to create file \"%1\": %2").arg(path, file.errorString());

  // The chart is laid out in a scene of its own, at the figure's size.
  const QSize pixels = FigurePixels(millimetres);
  QGraphicsScene scene;
  ReportChart* chart = BuildReportChart(table, options).release();
  scene.addItem(chart);  // the scene owns it from here
  const QRectF figure(QPointF(0, 0), QSizeF(pixels));
  chart->setGeometry(figure);
  scene.setSceneRect(figure);
  chart->layout()->activate();

  bool written = false;
  switch (*format) {
    case PictureFormat::Png: {
      QImage image(pixels * PngScale, QImage::Format_ARGB32_Premultiplied);
      const int dotsPerMetre = qRound(FigureDotsPerInch * PngScale * 1000 / MillimetresPerInch);
      image.setDotsPerMeterX(dotsPerMetre);
      image.setDotsPerMeterY(dotsPerMetre);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
      scene.render(&painter, QRectF(image.rect()), figure);
      painter.end();
      written = image.save(&file, "PNG");
      break;
    }
    case PictureFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&file);
      svg.setSize(pixels);
      svg.setViewBox(figure);
      svg.setResolution(qRound(FigureDotsPerInch));
      svg.setTitle(chart->Caption().toHtmlEscaped());  // written into the file as it is
      svg.setDescription(QStringLiteral("Plot drawn by Fugax"));
      QPainter painter;
      if (painter.begin(&svg)) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        scene.render(&painter, figure, figure);
        written = painter.end();
      }
      break;
    }
    case PictureFormat::Pdf: {
      // Vector drawing on one page of the figure's size, without margins.
      QPdfWriter pdf(&file);
      pdf.setCreator(QStringLiteral("Fugax"));
      pdf.setTitle(chart->Caption());
      pdf.setResolution(qRound(FigureDotsPerInch));
      pdf.setPageLayout(QPageLayout(QPageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      QPainter painter;
      if (painter.begin(&pdf)) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        scene.render(&painter, QRectF(painter.viewport()), figure);
        written = painter.end();
      }
      break;
    }
  }
  if (!written || !file.flush())
    return QStringLiteral("Unable to write file \"%1\": %2").arg(path, file.errorString());
  return std::nullopt;
}

}  // namespace plot
