#pragma once

#include <functional>

class QWidget;

// Calls then() once the window has drawn itself the next time, its paint sent to the screen; not
// at all if the window is gone by then.
void AfterNextPaint(QWidget& window, std::function<void()> then);
