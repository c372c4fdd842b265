// The tooltips of the windows: every field, check box and radio group names
// its quantity, its unit and its role.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "radio_group.h"
#include "ui_test_support.h"

namespace {

const QStringList Windows{QStringLiteral("FugaxForm"), QStringLiteral("PureGases"), QStringLiteral("MixedGases"),
                          QStringLiteral("gasAX")};

}  // namespace

class ToolTipsTest : public uitest::WindowTest {
  Q_OBJECT

 private Q_SLOTS:
  void everyControlHasATooltip_data();
  void everyControlHasATooltip();
  void tooltipNamesQuantityAndUnit_data();
  void tooltipNamesQuantityAndUnit();
};

void ToolTipsTest::everyControlHasATooltip_data() {
  QTest::addColumn<QString>("windowName");
  QTest::addColumn<bool>("range");  // mixed gases: the fO2-range mode
  for (const QString& name : Windows) QTest::newRow(qPrintable(name)) << name << false;
  QTest::newRow("MixedGases, fO2 range") << QStringLiteral("MixedGases") << true;
}

void ToolTipsTest::everyControlHasATooltip() {
  QFETCH(QString, windowName);
  QFETCH(bool, range);
  QWidget* shown = window(windowName);
  if (range) uitest::Click(shown, QStringLiteral("CheckBoxRange"));
  QStringList missing;
  int controls = 0;
  for (QWidget* control : shown->findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QCheckBox*>(control) &&
        !qobject_cast<RadioGroup*>(control) && !qobject_cast<QPushButton*>(control))
      continue;
    ++controls;
    if (control->toolTip().trimmed().isEmpty()) missing << control->objectName();
  }
  QVERIFY(controls > 0);
  QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no tooltip: ") + missing.join(QStringLiteral(", "))));
}

void ToolTipsTest::tooltipNamesQuantityAndUnit_data() {
  QTest::addColumn<QString>("windowName");
  QTest::addColumn<bool>("range");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QStringList>("words");  // each to be found in the tooltip
  auto row = [](const char* window, bool range, const char* control, QStringList words) {
    QTest::addRow("%s%s %s", window, range ? " (range)" : "", control)
        << QString::fromLatin1(window) << range << QString::fromLatin1(control) << words;
  };
  row("FugaxForm", false, "RadioEOS", {"H2O", "CO2"});
  row("FugaxForm", false, "RadioEOSItem0", {"Pitzer & Sterner"});
  row("FugaxForm", false, "RadioEOSItem1", {"CORK"});
  row("FugaxForm", false, "ButtonPure", {"J/bar", "kJ/mol"});
  row("PureGases", false, "RadioVolume", {"J/bar", "kJ/mol"});
  row("PureGases", false, "RadioVolumeItem0", {"volume", "J/bar"});
  row("PureGases", false, "RadioVolumeItem1", {"RT ln f", "kJ/mol"});
  row("PureGases", false, "CheckBoxTabbed", {"tabs"});
  row("PureGases", false, "EditPmin", {"First pressure", "kbar"});
  row("PureGases", false, "EditPmax", {"Last pressure", "kbar", "less than one step"});
  row("PureGases", false, "EditPinc", {"step", "kbar"});
  row("PureGases", false, "EditTmin", {"First temperature", "°C"});
  row("PureGases", false, "EditTmax", {"Last temperature", "°C"});
  row("PureGases", false, "EditTinc", {"step", "°C"});
  row("MixedGases", false, "RadioGroupBuff", {"buffer", "fO2"});
  row("MixedGases", false, "EditPMlog", {"buffer", "log units"});
  row("MixedGases", false, "EditBox1", {"Pressure", "kbar"});
  row("MixedGases", false, "EditBox2", {"First temperature", "°C"});
  row("MixedGases", false, "EditBox3", {"Last temperature", "°C"});
  row("MixedGases", false, "EditBox4", {"step", "°C"});
  row("MixedGases", false, "CheckBoxGraphite", {"graphite", "diamond", "C–O–H", "O–H"});
  row("MixedGases", false, "CheckBoxIdeal", {"Ideal", "van Laar"});
  row("MixedGases", false, "CheckBoxRange", {"fO2", "QFM"});
  // In the fO2-range mode the three fields change their meaning, and their tooltips follow.
  row("MixedGases", true, "EditBox2", {"Temperature", "°C"});
  row("MixedGases", true, "EditBox3", {"First fO2", "log units relative to QFM"});
  row("MixedGases", true, "EditBox4", {"Last fO2", "log units relative to QFM"});
  row("MixedGases", true, "EditBox5", {"step", "log units relative to QFM"});
  row("gasAX", false, "RadioGroupGas1", {"First gas"});
  row("gasAX", false, "RadioGroupGas2", {"Second gas", "mole fraction"});
  row("gasAX", false, "EditP", {"Pressure", "kbar"});
  row("gasAX", false, "EditT", {"Temperature", "°C"});
}

void ToolTipsTest::tooltipNamesQuantityAndUnit() {
  QFETCH(QString, windowName);
  QFETCH(bool, range);
  QFETCH(QString, control);
  QFETCH(QStringList, words);
  QWidget* shown = window(windowName);
  if (range) uitest::Click(shown, QStringLiteral("CheckBoxRange"));
  auto* widget = uitest::Find<QWidget>(shown, control);
  QVERIFY(widget);
  const QString tip = widget->toolTip();
  for (const QString& word : words)
    QVERIFY2(tip.contains(word, Qt::CaseInsensitive), qPrintable(QStringLiteral("\"%1\" lacks \"%2\"").arg(tip, word)));
  if (range) {
    // Back in the series mode, the temperature texts return.
    uitest::Click(shown, QStringLiteral("CheckBoxRange"));
    if (control != QLatin1String("EditBox5")) QVERIFY(!widget->toolTip().contains(QStringLiteral("QFM")));
  }
}

FUGAX_UI_TEST_MAIN(ToolTipsTest)
#include "tooltips_test.moc"
