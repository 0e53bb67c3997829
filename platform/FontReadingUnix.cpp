#include <QFontDatabase>
#include <QStringList>
#include <thread>

#include "platform/FontReading.h"
#include "platform/StartupTrace.h"

namespace {
// Joined at the latest when the program ends.
std::jthread Reader;
}  // namespace

void StartReadingFonts() {
  if (Reader.joinable()) return;
  Reader = std::jthread([] {
    QFontDatabase::families();
    TraceStartupStep("font database read");
  });
}

void FinishReadingFonts() {
  if (Reader.joinable()) Reader.join();
}
