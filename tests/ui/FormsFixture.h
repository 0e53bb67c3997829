#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "platform/Application.h"
#include "tests/platform/FakeTimerBackend.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

// Builds the ticker window and the settings dialog from a message file in a folder of their own,
// with timers that only the test fires, and collects the errors that would reach the error box.
class FormsFixture : public testing::Test {
 protected:
  void SetUp() override {
    PreviousFolder = std::filesystem::current_path();
    Folder = std::filesystem::temp_directory_path() / ("tarvoni-ui-" + std::to_string(getpid()));
    std::filesystem::create_directories(Folder);
    std::filesystem::current_path(Folder);
    std::ofstream("Tarvoni.txt", std::ios::binary) << "Egy\nKetto\nHarom\n";
    Application->OnException = [this](const Exception& error) { Errors.push_back(error.Message); };
    Form1 = new TForm1(Application);
    Form2 = new TForm2(Application);
  }
  void TearDown() override {
    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;
    ReleaseMessages();
    Application->OnException = nullptr;
    std::filesystem::current_path(PreviousFolder);
    std::filesystem::remove_all(Folder);
  }

  TFakeTimers::TBackend& ShowTimer() { return *Timers.Backends.at(0); }
  TFakeTimers::TBackend& HideTimer() { return *Timers.Backends.at(1); }

  // Presses F2 on the ticker window; the steps run inside the dialog's modal loop, in turn.
  void OpenDialog(std::vector<std::function<void()>> steps) {
    Steps = std::move(steps);
    QTimer::singleShot(0, &StepContext, [this] { RunStep(0); });
    std::uint16_t key = vkF2;
    Form1->FormKeyDown(Form1, key, 0);
  }

  TFakeTimers Timers;
  std::vector<std::string> Errors;

 private:
  void RunStep(std::size_t next) {
    if (next >= Steps.size()) return;
    Steps[next]();
    if (next + 1 < Steps.size())
      QTimer::singleShot(0, &StepContext, [this, next] { RunStep(next + 1); });
  }

  std::vector<std::function<void()>> Steps;
  QObject StepContext;  // drops the steps still queued when the test ends
  std::filesystem::path PreviousFolder;
  std::filesystem::path Folder;
};
