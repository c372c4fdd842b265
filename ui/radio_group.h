#pragma once
// A captioned group of radio buttons, one item per line, of which at most one
// is selected; items are counted from 0.

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& name, const QString& caption, const QStringList& items, int itemIndex,
             QWidget* parent = nullptr);

  // The selected item, or -1 when none is.
  int itemIndex() const;
  void setItemIndex(int index);

  QRadioButton* item(int index) const;
  int count() const;

  // Emits idClicked(index) when the user picks an item, by mouse or keyboard.
  QButtonGroup* buttons() const { return buttons_; }

 private:
  QButtonGroup* buttons_;
};
