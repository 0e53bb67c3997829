#pragma once

#include <cstdint>
#include <string>

#include "core/CycleHost.h"
#include "core/CycleSettings.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Timer.h"

// The ticker window: a borderless one-line strip that the display cycle moves, shows and hides.
class TForm1 : public TForm, public TCycleHost {
 public:
  explicit TForm1(TComponent* owner);

  TLabel* Label1 = nullptr;
  TTimer* Timer1 = nullptr;
  TTimer* Timer2 = nullptr;

  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);

  void PauseCycle();
  void ResumeCycle();

  TCycleSettings CycleSettings;

  // What the display cycle reaches of the window, its label, the screen and the timers.
  std::int32_t ScreenWidth() override;
  std::int32_t ScreenHeight() override;
  std::int32_t WindowWidth() override;
  std::int32_t WindowHeight() override;
  void SetWindowTop(std::int32_t top) override;
  void SetWindowLeft(std::int32_t left) override;
  void SetWindowWidth(std::int32_t width) override;
  void SetWindowVisible(bool visible) override;
  void SetLabelCaption(const std::string& caption, TTextCut cut) override;
  std::int32_t LabelWidth() override;
  void SetTimerInterval(TCycleTimer timer, std::uint32_t milliseconds) override;
  void SetTimerEnabled(TCycleTimer timer, bool enabled) override;

 private:
  TTimer* TimerOf(TCycleTimer timer) const;
};

extern TForm1* Form1;
