#include "platform/StartupTrace.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Opened once, at the first step; null when no trace was asked for.
std::FILE* TraceFile() {
  static std::FILE* file = [] {
    const char* path = std::getenv("TARVONI_STARTUP_TRACE");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  return file;
}

// Writes its step after the window's first paint event has been handled, then removes itself.
class TFirstPaintTrace : public QObject {
 public:
  TFirstPaintTrace(QWidget& window, std::string step) : QObject(&window), Step(std::move(step)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    watched->removeEventFilter(this);
    // Painted once the widget and its children have handled this event.
    QMetaObject::invokeMethod(
        this,
        [this] {
          TraceStartupStep(Step);
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  std::string Step;
};

}  // namespace

void TraceStartupStep(const std::string& step) {
  std::FILE* file = TraceFile();
  if (!file) return;
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  long long nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  std::fprintf(file, "%s\t%lld\n", step.c_str(), nanoseconds);
  std::fflush(file);
}

void TraceFirstPaint(QWidget& window, const std::string& step) {
  if (TraceFile()) new TFirstPaintTrace(window, step);
}
