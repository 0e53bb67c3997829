#include "platform/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/NextPaint.h"

namespace {

// Opened once, at the first step; null when no trace was asked for.
std::FILE* TraceFile() {
  static std::FILE* file = [] {
    const char* path = std::getenv("TARVONI_STARTUP_TRACE");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  return file;
}

}  // namespace

void TraceStartupStep(const std::string& step) {
  std::FILE* file = TraceFile();
  if (!file) return;
  // Steps of the font reader's thread too: each is timed and written in one go, in time order.
  static std::mutex writing;
  std::lock_guard lock(writing);
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  long long nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  std::fprintf(file, "%s\t%lld\n", step.c_str(), nanoseconds);
  std::fflush(file);
}

void TraceFirstPaint(QWidget& window, const std::string& step) {
  if (TraceFile()) AfterNextPaint(window, [step] { TraceStartupStep(step); });
}
