#include "platform/Guard.h"

#include <cstdio>

#include "base/Exceptions.h"

namespace {

TExceptionReporter& Reporter() {
  static TExceptionReporter reporter;
  return reporter;
}

void Report(const Exception& error) {
  if (Reporter())
    Reporter()(error);
  else
    std::fprintf(stderr, "%s\n", error.Message.c_str());
}

}  // namespace

void SetExceptionReporter(TExceptionReporter reporter) { Reporter() = std::move(reporter); }

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Exception& error) {
    Report(error);
  } catch (const std::exception& error) {
    // Not the program's own kind of error, but still no reason to take the whole program down.
    Report(Exception(error.what()));
  }
}
