// Session end on Unix: the signals arrive through a pipe, which Qt watches on the event loop.
#include "platform/SessionEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>
#include <memory>

namespace {

int SignalPipe[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> Notifier;
std::function<void()> OnSessionEnd;

// Only async-signal-safe work here: one byte into the pipe.
void NoteSignal(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t written = write(SignalPipe[1], &byte, 1);
}

}  // namespace

void WatchSessionEnd(std::function<void()> onSessionEnd) {
  if (pipe(SignalPipe) != 0) return;
  for (int end : SignalPipe) {
    fcntl(end, F_SETFD, FD_CLOEXEC);
    fcntl(end, F_SETFL, O_NONBLOCK);
  }
  OnSessionEnd = std::move(onSessionEnd);
  Notifier = std::make_unique<QSocketNotifier>(SignalPipe[0], QSocketNotifier::Read);
  QObject::connect(Notifier.get(), &QSocketNotifier::activated, [] {
    char bytes[16];
    while (read(SignalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (OnSessionEnd) OnSessionEnd();
  });
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

void StopWatchingSessionEnd() {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) std::signal(signal, SIG_DFL);
  Notifier.reset();
  OnSessionEnd = nullptr;
  for (int& end : SignalPipe) {
    if (end >= 0) close(end);
    end = -1;
  }
}
