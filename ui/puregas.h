#pragma once
// The pure gases window: one gas, volume or fugacity output, tab-separated or
// plain columns, and a pressure-temperature grid; Run writes the pure-gas
// report and shows it in the output window.

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
class SaveDialog;
class TOutForm;

class TPureGases : public QWidget {
  Q_OBJECT

 public:
  explicit TPureGases(QWidget* parent = nullptr);

  // The output window its runs fill; set once at start-up.
  void SetOutputWindow(TOutForm* outForm) { OutForm = outForm; }

 private:
  void CreateChoices();
  void CreateGrid();
  void ButtonRunClick();

  RadioGroup* RadioGroupPure;
  RadioGroup* RadioVolume;
  QCheckBox* CheckBoxTabbed;
  QLineEdit* EditPmin;
  QLineEdit* EditPmax;
  QLineEdit* EditPinc;
  QLineEdit* EditTmin;
  QLineEdit* EditTmax;
  QLineEdit* EditTinc;
  QPushButton* ButtonRun;
  SaveDialog* SaveDialog1;
  TOutForm* OutForm = nullptr;
};
