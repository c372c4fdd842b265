#pragma once
// The gas a-x window: the two gases of a binary mixture and one pressure and
// temperature; "Get A-X" writes the activity-composition report and shows it
// in the output window.

#include <QWidget>

class QLineEdit;
class QPushButton;
class RadioGroup;
class SaveDialog;
class TOutForm;

class TgasAX : public QWidget {
  Q_OBJECT

 public:
  explicit TgasAX(QWidget* parent = nullptr);

  // The output window its runs fill; set once at start-up.
  void SetOutputWindow(TOutForm* outForm) { OutForm = outForm; }

 private:
  void RadioGroupGas1Click();
  void RadioGroupGas2Click();
  void ButtonRunClick();

  RadioGroup* RadioGroupGas1;
  RadioGroup* RadioGroupGas2;
  QLineEdit* EditP;
  QLineEdit* EditT;
  QPushButton* ButtonRun;
  SaveDialog* SaveDialog1;
  TOutForm* OutForm = nullptr;
};
