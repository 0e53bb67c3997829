#pragma once

#include <cstdint>
#include <string>

#include "base/TextCut.h"

enum class TCycleTimer { Show, Hide };

// What the display cycle needs of the ticker window, its label, the screen and the two timers.
// Writes of a value that a property already holds do nothing; a timer write of a new value
// restarts that timer's countdown.
class TCycleHost {
 public:
  virtual ~TCycleHost() = default;

  virtual std::int32_t ScreenWidth() = 0;
  virtual std::int32_t ScreenHeight() = 0;
  virtual std::int32_t WindowWidth() = 0;
  virtual std::int32_t WindowHeight() = 0;
  virtual void SetWindowTop(std::int32_t top) = 0;
  virtual void SetWindowLeft(std::int32_t left) = 0;
  virtual void SetWindowWidth(std::int32_t width) = 0;
  virtual void SetWindowVisible(bool visible) = 0;
  // An entry of the message store, with the ends of it that the 300-byte limit made.
  virtual void SetLabelCaption(const std::string& caption, TTextCut cut) = 0;
  virtual std::int32_t LabelWidth() = 0;
  virtual void SetTimerInterval(TCycleTimer timer, std::uint32_t milliseconds) = 0;
  virtual void SetTimerEnabled(TCycleTimer timer, bool enabled) = 0;
};
