#include "progress_page.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr int BarWidth = 240;  // pixels

}  // namespace

ProgressPage::ProgressPage(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  LabelProgress = new QLabel(this);
  LabelProgress->setObjectName(QStringLiteral("Label") + name);
  LabelProgress->setAlignment(Qt::AlignCenter);
  BarProgress = new QProgressBar(this);
  BarProgress->setObjectName(QStringLiteral("Bar") + name);
  BarProgress->setRange(0, 100);
  BarProgress->setTextVisible(false);
  BarProgress->setFixedWidth(BarWidth);
  auto* column = new QVBoxLayout(this);
  column->addStretch();
  column->addWidget(LabelProgress);
  column->addWidget(BarProgress, 0, Qt::AlignHCenter);
  column->addStretch();
}

void ProgressPage::Show(const QString& text, int percent) {
  LabelProgress->setText(QStringLiteral("%1 %2 %").arg(text).arg(percent));
  BarProgress->setValue(percent);
}
