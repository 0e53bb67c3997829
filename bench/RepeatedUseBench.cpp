// Memory that repeated use leaves behind: the settings dialog opened with F2 and closed, the font
// chooser opened from it and cancelled, the colour picker opened from the chooser and cancelled,
// each for a number of rounds after a few warm-up rounds. Reports the heap's growth per round.
//
//     build/bench/repeated_use_bench [--rounds=N] (default 1000; Qt's offscreen platform unless
//     QT_QPA_PLATFORM says otherwise)
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/Messages.h"
#include "platform/Application.h"
#include "platform/Events.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

constexpr int WarmUpRounds = 20;
int Rounds = 1000;

// Runs step on the window that is modal once the loop that shows it has started.
void WhenModalOpens(std::function<void(QWidget&)> step) {
  QTimer::singleShot(0, qApp, [step = std::move(step)] {
    if (QWidget* modal = QApplication::activeModalWidget()) step(*modal);
  });
}

void Cancel(QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); }

void PressF2() {
  std::uint16_t key = vkF2;
  Form1->FormKeyDown(Form1, key, 0);
}

void ClickColourButton(QWidget& chooser) {
  for (QPushButton* button : chooser.findChildren<QPushButton*>())
    if (button->text() == QString::fromUtf8("Szín...")) return button->click();
}

// Heap bytes in use once the objects that Qt deletes later are gone.
std::size_t HeapInUse() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return mallinfo2().uordblks;
}

// Runs the round for the warm-up and then once per iteration, and reports the growth.
void MeasureRounds(benchmark::State& state, const std::function<void()>& round) {
  for (int warmUp = 0; warmUp < WarmUpRounds; ++warmUp) round();
  std::size_t before = HeapInUse();
  for (auto _ : state) round();
  std::size_t after = HeapInUse();
  double growth = static_cast<double>(after) - static_cast<double>(before);
  state.counters["bytes_per_round"] = growth / static_cast<double>(state.iterations());
  state.counters["growth_kB"] = growth / 1024;
}

void BM_SettingsDialog(benchmark::State& state) {
  MeasureRounds(state, [] {
    WhenModalOpens([](QWidget&) { Form2->Close(); });
    PressF2();
  });
}

void BM_FontChooser(benchmark::State& state) {
  WhenModalOpens([&](QWidget&) {
    MeasureRounds(state, [] {
      WhenModalOpens(Cancel);
      Form2->BetuGomb->Click();
    });
    Form2->Close();
  });
  PressF2();
}

void BM_ColourPicker(benchmark::State& state) {
  WhenModalOpens([&](QWidget&) {
    WhenModalOpens([&](QWidget& chooser) {
      MeasureRounds(state, [&chooser] {
        WhenModalOpens(Cancel);
        ClickColourButton(chooser);
      });
      Cancel(chooser);
    });
    Form2->BetuGomb->Click();
    Form2->Close();
  });
  PressF2();
}

// Takes --rounds=N out of the arguments.
void TakeRoundsArgument(int& argc, char** argv) {
  const char* prefix = "--rounds=";
  int kept = 1;
  for (int at = 1; at < argc; ++at) {
    if (std::strncmp(argv[at], prefix, std::strlen(prefix)) == 0)
      Rounds = std::max(1, std::atoi(argv[at] + std::strlen(prefix)));
    else
      argv[kept++] = argv[at];
  }
  argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
  TakeRoundsArgument(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  auto folder = std::filesystem::temp_directory_path() /
                ("tarvoni-bench-repeated-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  std::ofstream("Tarvoni.txt", std::ios::binary) << "Egy\nKetto\nHarom\n";
  {
    TApplication application(argc, argv);
    Form1 = new TForm1(&application);
    Form2 = new TForm2(&application);
    for (auto* benchmark : {benchmark::RegisterBenchmark("settings dialog", BM_SettingsDialog),
                            benchmark::RegisterBenchmark("font chooser", BM_FontChooser),
                            benchmark::RegisterBenchmark("colour picker", BM_ColourPicker)})
      benchmark->Iterations(Rounds)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  ReleaseMessages();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
  return 0;
}
