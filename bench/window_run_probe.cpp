// A large run from the desktop window, measured: runs the settings of a preset
// into the output window as Run does (the run, then the report loaded into
// the text view), then, in the event loop, brings the Plot, Table and Checks
// tabs into view one after the other as a user's clicks would, each until it
// is built; then adds a line break to the text and brings the Plot and Table
// tabs into view again, which now show the text. Prints how long the run
// took, the longest time the event loop went without turning after the run
// and while each tab was built, and the peak resident memory of the process.
//   fugax_window_run_probe PRESET [SCALE [FOLDER]]
// PRESET: pure-grid (H2O volumes by Pitzer–Sterner, 10 000 pressures from
// 0.001 kbar by 0.001 at 1000 temperatures from 100 to 1000 °C),
// pure-column (the same at 10^6 pressures and 10 temperatures), pure-line
// (10^7 pressures at 100 °C, a line each: the longest report), coh-series
// (a C–O–H series at 5 kbar and QFM of 1 666 666 temperatures from 200 °C,
// 6 values a line), oh-series (an O–H series of 2 500 000 temperatures, 4
// values a line). SCALE (default 1) scales the pressures or temperatures of
// the series; the report goes to FOLDER (default: a temporary folder). Not
// a test. With FUGAX_PROBE_PICTURES set to a folder, it saves a picture of
// the window there as each tab comes into view and once it is built.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>

#include "common/run_settings.h"
#include "mixing/interaction_parameters.h"
#include "outrun.h"
#include "run/field_defaults.h"
#include "run/run_calculation.h"
#include "run/run_state.h"
#include "settings_run.h"
#include "window_support.h"

namespace {

// The last value of a series of `points` from `first` by `step`: half a step
// short of the last point, which the series then reaches whatever the
// rounding of its steps.
double SeriesEnd(double first, double step, long long points) { return first + step * (points - 1.5); }

struct Preset {
  const char* name;
  std::function<void(gascalc::RunSettingsType&, double scale)> settings;
};

long long Scaled(long long points, double scale) { return std::max(2LL, std::llround(points * scale)); }

void PureGas(gascalc::RunSettingsType& s, long long pressures, long long temperatures) {
  s.RunKind = gascalc::RunKinds::PureGas;
  s.UsePitzerSterner = true;
  s.GasIndex = gascalc::DefaultPureGas;
  s.OutputVolume = true;
  s.PMin = 0.001;
  s.PInc = 0.001;
  s.PMax = SeriesEnd(s.PMin, s.PInc, pressures);
  s.TMin = 100;
  s.TInc = temperatures > 1 ? 900.0 / static_cast<double>(temperatures - 1) : 100;
  s.TMax = temperatures > 1 ? SeriesEnd(s.TMin, s.TInc, temperatures) : s.TMin;
}

void MixedSeries(gascalc::RunSettingsType& s, bool withGraphite, long long temperatures) {
  s.RunKind = gascalc::RunKinds::MixedGas;
  s.UsePitzerSterner = true;
  s.TemperatureSeries = true;
  s.WithGraphite = withGraphite;
  s.BufferIndex = gascalc::DefaultBuffer;
  s.Pressure = 5.0;
  s.TMin = 200;
  s.TInc = 1000.0 / static_cast<double>(temperatures);
  s.TMax = SeriesEnd(s.TMin, s.TInc, temperatures);
}

// At scale 1 each holds the largest report a run may write, 10^7 values.
const Preset Presets[] = {
    {"pure-grid", [](auto& s, double scale) { PureGas(s, Scaled(10000, scale), 1000); }},
    {"pure-column", [](auto& s, double scale) { PureGas(s, Scaled(1000000, scale), 10); }},
    {"pure-line", [](auto& s, double scale) { PureGas(s, Scaled(10000000, scale), 1); }},
    {"coh-series", [](auto& s, double scale) { MixedSeries(s, true, Scaled(1666666, scale)); }},
    {"oh-series", [](auto& s, double scale) { MixedSeries(s, false, Scaled(2500000, scale)); }},
};

// The resident memory of the process now, and at its peak so far.
long ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The longest gap between the turns of the event loop, seen by a timer of
// 0 ms, which fires each time the loop turns.
class LoopWatch {
 public:
  LoopWatch() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    longest_ = 0;
    clock_.start();
    timer_.start();
  }
  qint64 Longest() const { return longest_; }

 private:
  void Tick() { longest_ = std::max(longest_, clock_.restart()); }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

// Turns the event loop for `ms` milliseconds.
void Spin(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Whether a progress bar of `window` is on view: a tab still being built.
bool Building(const QWidget& window) {
  const QList<QProgressBar*> bars = window.findChildren<QProgressBar*>();
  return std::any_of(bars.begin(), bars.end(), [](const QProgressBar* bar) { return bar->isVisible(); });
}

// Turns the event loop for `ms` milliseconds, and on while `window` shows a
// tab being built (a minute at most).
void SpinWhileBuilding(const QWidget& window, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms || (Building(window) && clock.elapsed() < 60000))
    QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2 || argc > 4) {
    std::fputs("Usage: fugax_window_run_probe pure-grid|pure-column|pure-line|coh-series|oh-series [SCALE [FOLDER]]\n",
               stderr);
    return 2;
  }
  const Preset* preset = nullptr;
  for (const Preset& p : Presets)
    if (std::strcmp(p.name, argv[1]) == 0) preset = &p;
  if (!preset) {
    std::fprintf(stderr, "fugax_window_run_probe: no preset %s\n", argv[1]);
    return 2;
  }
  QTemporaryDir scratch;
  const double scale = argc >= 3 ? std::atof(argv[2]) : 1.0;
  const QDir folder(argc == 4 ? QString::fromLocal8Bit(argv[3]) : scratch.path());

  gascalc::ResetRunState();
  preset->settings(gascalc::RunSettings, scale);
  const QString report = folder.filePath(QStringLiteral("report.txt"));
  gascalc::RunSettings.ReportFileName = ReportFileNameOf(report);
  gascalc::ResetInteractions();
  TOutForm out;
  out.show();
  Spin(200);
  out.BeforeRun(report);
  QElapsedTimer clock;
  clock.start();
  try {
    gascalc::CheckRunSettings();
    RunIntoOutputWindow(&out, "the ideal-mixing setting");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fugax_window_run_probe: %s\n", error.what());
    return 1;
  }
  std::printf("%s: run and report on view %lld ms, RSS %ld MB, peak %ld MB\n", preset->name,
              static_cast<long long>(clock.elapsed()), ResidentMegabytes(), PeakMegabytes());

  auto* views = out.findChild<QTabWidget*>(QStringLiteral("Views"));
  auto* memo = out.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  LoopWatch watch;
  watch.Start();
  Spin(1000);
  std::printf("  report on view, settling: longest block %lld ms\n", static_cast<long long>(watch.Longest()));
  // Pictures of the window as each tab comes into view and once it is built,
  // in the folder FUGAX_PROBE_PICTURES names, if set.
  const QString pictures = qEnvironmentVariable("FUGAX_PROBE_PICTURES");
  const auto picture = [&](int tab, const char* when, const char* stage) {
    if (pictures.isEmpty()) return;
    const QString name = QStringLiteral("%1-%2%3%4.png")
                             .arg(QLatin1String(preset->name), views->tabText(tab).toLower(),
                                  QLatin1String(*when ? "-edited" : ""), QLatin1String(stage));
    out.grab().save(QDir(pictures).filePath(name));
  };
  const auto showTab = [&](int tab, const char* when) {
    watch.Start();
    QTimer::singleShot(0, views, [&, views, tab] {
      views->setCurrentIndex(tab);
      QTimer::singleShot(0, views, [&, tab] { picture(tab, when, "-building"); });
    });
    SpinWhileBuilding(out, 1000);
    picture(tab, when, "");
    std::printf("  %s tab%s: longest block %lld ms, RSS %ld MB, peak %ld MB\n", qPrintable(views->tabText(tab)), when,
                static_cast<long long>(watch.Longest()), ResidentMegabytes(), PeakMegabytes());
  };
  for (int tab = 1; tab < views->count(); ++tab) showTab(tab, "");
  // An edit that leaves a report: a line break at the end. The Plot and
  // Table tabs then read the text.
  views->setCurrentIndex(0);
  watch.Start();
  QTimer::singleShot(0, memo, [memo] {
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\n"));
  });
  Spin(1000);
  std::printf("  text edited: longest block %lld ms\n", static_cast<long long>(watch.Longest()));
  showTab(1, " after the edit");
  showTab(2, " after the edit");
  std::printf("  peak RSS %ld MB\n", PeakMegabytes());
  return 0;
}
