#include "puregas.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "outrun.h"
#include "radio_group.h"
#include "runs/run_calculation.h"
#include "common/run_settings.h"
#include "save_dialog.h"
#include "window_support.h"

using gascalc::RunSettings;

// Controls are created in their keyboard focus order.
TPureGases::TPureGases(QWidget* parent) : QWidget(parent, Qt::Window) {
  SetUpWindow(this, QStringLiteral("PureGases"), QStringLiteral("PureGases"), 456, 269, 948, 222);

  CreateChoices();
  CreateGrid();
  SetDefaultButton(this, ButtonRun);

  SaveDialog1 = new SaveDialog(QStringLiteral("SaveDialog1"),
                               {QStringLiteral("Save output file as"), QStringLiteral("Fugax_pure"),
                                {QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")},
                                QStringLiteral("txt")},
                               this);
  connect(ButtonRun, &QPushButton::clicked, this, &TPureGases::ButtonRunClick);
}

// The gas with Run below it, then the output choices.
void TPureGases::CreateChoices() {
  RadioGroupPure = new RadioGroup(QStringLiteral("RadioGroupPure"), QStringLiteral("Pure Gases"),
                                  {QStringLiteral("H2O"), QStringLiteral("CO2"), QStringLiteral("CH4"),
                                   QStringLiteral("H2"), QStringLiteral("CO"), QStringLiteral("O2")},
                                  0, this);
  RadioVolume = new RadioGroup(QStringLiteral("RadioVolume"), QStringLiteral("Output"),
                               {QStringLiteral("Volume"), QStringLiteral("Fugacity")}, 0, this);
  CheckBoxTabbed = new QCheckBox(QStringLiteral("Tab Output"), this);
  CheckBoxTabbed->setObjectName(QStringLiteral("CheckBoxTabbed"));
  ButtonRun = new QPushButton(QStringLiteral("Run"), this);
  ButtonRun->setObjectName(QStringLiteral("ButtonRun"));

  auto* row = new QHBoxLayout(this);
  auto* gasColumn = new QVBoxLayout;
  gasColumn->addWidget(RadioGroupPure);
  gasColumn->addWidget(ButtonRun);
  gasColumn->addStretch();
  auto* outputColumn = new QVBoxLayout;
  outputColumn->addWidget(RadioVolume);
  outputColumn->addWidget(CheckBoxTabbed);
  outputColumn->addStretch();
  row->addLayout(gasColumn);
  row->addLayout(outputColumn);
}

// The raised panel of the six number fields: pressures, a gap, temperatures.
void TPureGases::CreateGrid() {
  QFrame* panel = NewRaisedPanel(QStringLiteral("Panel1"), this);
  auto* grid = new QGridLayout(panel);
  static constexpr LabelledEditRow Rows[] = {
      {"Label1", "P min", "EditPmin", "2.0"}, {"Label2", "P max", "EditPmax", "10.0"},
      {"Label3", "P inc", "EditPinc", "2.0"}, {"Label4", "T min", "EditTmin", "200"},
      {"Label5", "T max", "EditTmax", "1200"}, {"Label6", "T inc", "EditTinc", "100"},
  };
  QLineEdit** edits[] = {&EditPmin, &EditPmax, &EditPinc, &EditTmin, &EditTmax, &EditTinc};
  for (int i = 0; i < 6; ++i) {
    const int gridRow = i < 3 ? i : i + 1;  // row 3 is the gap
    *edits[i] = AddLabelledEdit(grid, gridRow, Rows[i]).edit;
  }
  grid->setRowMinimumHeight(3, 12);
  grid->setRowStretch(7, 1);
  static_cast<QHBoxLayout*>(layout())->addWidget(panel);
}

void TPureGases::ButtonRunClick() {
  hide();
  const std::optional<QString> path = SaveDialog1->Execute();
  if (!path) return;
  OutForm->BeforeRun(*path);
  RunSettings.ReportFileName = ReportFileNameOf(*path);
  RunSettings.RunKind = gascalc::RunKinds::PureGas;
  RunSettings.Separator = CheckBoxTabbed->isChecked() ? "\t" : "";
  RunSettings.OutputVolume = RadioVolume->itemIndex() == 0;
  RunSettings.GasIndex = RadioGroupPure->itemIndex() + 1;
  // Each number is stored as soon as it is read: a field that fails leaves
  // the ones before it written and the later ones as they were.
  RunSettings.PMin = ReadFloatField(EditPmin);
  RunSettings.PMax = ReadFloatField(EditPmax);
  RunSettings.PInc = ReadFloatField(EditPinc);
  RunSettings.TMin = ReadFloatField(EditTmin);
  RunSettings.TMax = ReadFloatField(EditTmax);
  RunSettings.TInc = ReadFloatField(EditTinc);
  gascalc::RunCalculation();
  OutForm->AfterRun();
}
