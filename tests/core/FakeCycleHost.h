#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CycleHost.h"
#include "core/CycleSettings.h"
#include "core/DisplayCycle.h"

// A timer that follows the platform's rules: it runs only while enabled with a non-zero
// interval; rewriting a value keeps the countdown; a new value restarts it; it ticks periodically.
struct TFakeTimer {
  std::uint32_t Interval = 1000;
  bool Enabled = true;
  std::optional<std::int64_t> DueAt;
  int Restarts = 0;

  void Restart(std::int64_t now) {
    ++Restarts;
    DueAt.reset();
    if (Enabled && Interval != 0) DueAt = now + Interval;
  }
};

// The ticker window, its label, the screen and both timers, on a simulated clock in milliseconds.
// Each character of a caption is 7 pixels wide, an empty caption as wide as one space.
class TFakeCycleHost : public TCycleHost {
 public:
  std::int32_t ScreenW = 1024, ScreenH = 768;
  std::int32_t Left = 192, Top = 500, Width = 391, Height = 19;
  bool Visible = false;
  std::string Caption = "start";
  TTextCut CaptionCut;
  std::int64_t Now = 0;
  TFakeTimer ShowTimer, HideTimer;
  TCycleSettings Settings;
  std::vector<std::string> Log;  // "show@t" and "hide@t" as the steps run

  TFakeCycleHost() {
    ShowTimer.Interval = 2000;
    ShowTimer.Restart(0);
    HideTimer.Restart(0);
  }

  std::int32_t ScreenWidth() override { return ScreenW; }
  std::int32_t ScreenHeight() override { return ScreenH; }
  std::int32_t WindowWidth() override { return Width; }
  std::int32_t WindowHeight() override { return Height; }
  void SetWindowTop(std::int32_t top) override { Top = top; }
  void SetWindowLeft(std::int32_t left) override { Left = left; }
  void SetWindowWidth(std::int32_t width) override { Width = width; }
  void SetWindowVisible(bool visible) override { Visible = visible; }
  void SetLabelCaption(const std::string& caption, TTextCut cut) override {
    Caption = caption;
    CaptionCut = cut;
  }
  std::int32_t LabelWidth() override {
    return 7 * static_cast<std::int32_t>(Caption.empty() ? 1 : Caption.size());
  }
  void SetTimerInterval(TCycleTimer which, std::uint32_t milliseconds) override {
    TFakeTimer& timer = TimerOf(which);
    if (timer.Interval == milliseconds) return;
    timer.Interval = milliseconds;
    timer.Restart(Now);
  }
  void SetTimerEnabled(TCycleTimer which, bool enabled) override {
    TFakeTimer& timer = TimerOf(which);
    if (timer.Enabled == enabled) return;
    timer.Enabled = enabled;
    timer.Restart(Now);
  }

  TFakeTimer& TimerOf(TCycleTimer which) {
    return which == TCycleTimer::Show ? ShowTimer : HideTimer;
  }

  // Runs the ticks that fall due up to the given time, the earliest first (show first on a tie).
  void AdvanceTo(std::int64_t until) {
    for (;;) {
      TFakeTimer* next = EarliestDue();
      if (!next || *next->DueAt > until) break;
      Now = *next->DueAt;
      next->DueAt = Now + next->Interval;
      if (next == &ShowTimer) {
        Log.push_back("show@" + std::to_string(Now));
        ShowStep(*this, Settings);
      } else {
        Log.push_back("hide@" + std::to_string(Now));
        HideStep(*this, Settings);
      }
    }
    Now = until;
  }

 private:
  TFakeTimer* EarliestDue() {
    TFakeTimer* earliest = nullptr;
    for (TFakeTimer* timer : {&ShowTimer, &HideTimer})
      if (timer->DueAt && (!earliest || *timer->DueAt < *earliest->DueAt)) earliest = timer;
    return earliest;
  }
};
