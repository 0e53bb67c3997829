#pragma once

#include <functional>

class Exception;

// Runs a handler that the platform calls on an event. An error that escapes it is reported
// through the exception reporter, and the caller carries on: Qt never sees an exception.
void RunGuarded(const std::function<void()>& handler);

using TExceptionReporter = std::function<void(const Exception&)>;
void SetExceptionReporter(TExceptionReporter reporter);
