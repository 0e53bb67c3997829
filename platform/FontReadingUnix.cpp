#include <QFontDatabase>
#include <QStringList>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/FontReading.h"
#include "platform/StartupTrace.h"

namespace {
// Joined at the latest when the program ends.
std::jthread Reader;
}  // namespace

// The program's threads, Qt's among them, share one heap: with glibc's heap for each further
// thread, what the reader frees while it reads would stay apart from the rest, and dirty.
void PrepareFontReading() {
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 1);
#endif
}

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
