// The real entry routine, run in a folder of its own and ended with Exit in the settings dialog.
// The shutdown order is read from what is still there as each part goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/EntryRoutine.h"
#include "core/Messages.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

std::vector<std::string> Goings;

void Going(const std::string& part) {
  Goings.push_back(part + ", first message '" + Messages[0] + "'");
}

// Called as the application object is made: once the run has begun, watches the forms and the
// application object go, then presses F2 on the ticker and Exit in the dialog.
void WatchTheRun() {
  QTimer::singleShot(0, [] {
    QObject::connect(Form2->Handle(), &QObject::destroyed, [] { Going("dialog"); });
    QObject::connect(Form1->Handle(), &QObject::destroyed, [] { Going("ticker"); });
    QObject::connect(qApp, &QObject::destroyed, [] { Going("application"); });
    QTimer::singleShot(0, [] { Form2->Kilepes->Click(); });
    QTest::keyClick(Form1->Handle(), Qt::Key_F2);
  });
}
Q_COREAPP_STARTUP_FUNCTION(WatchTheRun)

TEST(ShutdownOrderTest, DialogThenTickerThenMessageStoreThenApplicationObject) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarvoni-app-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::ofstream("Tarvoni.txt", std::ios::binary) << "Egy\nKetto\nHarom\n";
  char name[] = "Tarvoni";

  EXPECT_EQ(RunEntryRoutine(name), 0);

  EXPECT_EQ(Goings,
            (std::vector<std::string>{"dialog, first message 'Egy'", "ticker, first message 'Egy'",
                                      "application, first message ''"}));
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
}

}  // namespace
