#pragma once
// Start-up and the main window of fugax: the title, the choice of equation of
// state for H2O and CO2, the buttons that open the settings windows, and
// Close, which ends the program.

#include <QWidget>

#include <memory>

class QPushButton;
class RadioGroup;
class TgasAX;
class TMixedGases;
class TOutForm;
class TPureGases;

class TFugaxForm : public QWidget {
  Q_OBJECT

 public:
  explicit TFugaxForm(QWidget* parent = nullptr);

  // The settings windows its buttons open; set once at start-up.
  void SetSettingsWindows(QWidget* pureGases, QWidget* mixedGases, QWidget* gasAX);

 protected:
  // Closing the main window, in whatever way, ends the program.
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* CreateTitlePanel();
  void CreateLayout(QWidget* titlePanel);

  void WriteEquationOfState();
  void RadioEOSClick();
  void ButtonCloseClick();
  void ButtonPureClick();
  void ButtonMixedClick();
  void ButtonAXClick();

  QPushButton* ButtonPure;
  QPushButton* ButtonMixed;
  QPushButton* ButtonClose;
  QPushButton* ButtonAX;
  RadioGroup* RadioEOS;
  QWidget* PureGases = nullptr;
  QWidget* MixedGases = nullptr;
  QWidget* gasAX = nullptr;
};

// The five windows of the program, each created once, in this order, and
// living until the program ends; only the main window is to be shown.
struct FugaxWindows {
  FugaxWindows();
  ~FugaxWindows();

  std::unique_ptr<TFugaxForm> FugaxForm;
  std::unique_ptr<TPureGases> PureGases;
  std::unique_ptr<TOutForm> OutForm;
  std::unique_ptr<TMixedGases> MixedGases;
  std::unique_ptr<TgasAX> gasAX;
};

// The program: the application, its windows, and the event loop until the
// main window closes. Returns the exit status.
int RunFugax(int argc, char** argv);
