#pragma once

#include <string>

// A trace of the start-up for measuring it: with TARVONI_STARTUP_TRACE naming a file, each step
// adds a line "<step><tab><steady clock in nanoseconds>" to it, so that a measurement started
// outside the program lines the steps up with its own clock. Without the variable nothing is
// written and a step costs one test of a flag.
void TraceStartupStep(const std::string& step);

// Traces the first paint of the window: one line once it has drawn itself.
class QWidget;
void TraceFirstPaint(QWidget& window, const std::string& step);
