/*
 * Connects the ticker window to the display cycle. A tick of Timer1 runs the show step and a tick
 * of Timer2 the hide step; both get this form as their host and act on the window, label and
 * timers through the overrides below. CycleSettings belongs to the form, and the settings dialog
 * writes to it directly while F2 holds the cycle paused.
 */
#include "ui/Unit1.h"

#include "core/DisplayCycle.h"
#include "core/Messages.h"
#include "platform/Screen.h"
#include "ui/Unit2.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  // Has to come before any use of Label1, Timer1 or Timer2, which are null until the layout is
  // loaded.
  LoadLayout("TForm1", TPublished()
                           .Field("Label1", Label1)
                           .Field("Timer1", Timer1)
                           .Field("Timer2", Timer2)
                           .Handler("Timer1Timer", this, &TForm1::Timer1Timer)
                           .Handler("Timer2Timer", this, &TForm1::Timer2Timer)
                           .Handler("FormKeyDown", this, &TForm1::FormKeyDown));
  CycleSettings = TCycleSettings{};
  LoadMessages();
}

void TForm1::Timer1Timer(TObject*) { ShowStep(*this, CycleSettings); }
void TForm1::Timer2Timer(TObject*) { HideStep(*this, CycleSettings); }

void TForm1::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState) {
  if (Key != vkF2) return;
  PauseCycle();
  // Blocks until the dialog closes, so both timers stay stopped while the settings are being
  // edited.
  Form2->ShowModal();
  ResumeCycle();
}

// The leading colons pick the free function; without them the name would find this member, which
// takes no argument.
void TForm1::PauseCycle() { ::PauseCycle(*this); }
void TForm1::ResumeCycle() { ::ResumeCycle(*this); }

std::int32_t TForm1::ScreenWidth() { return Screen->Width(); }
std::int32_t TForm1::ScreenHeight() { return Screen->Height(); }
std::int32_t TForm1::WindowWidth() { return Width(); }
std::int32_t TForm1::WindowHeight() { return Height(); }
void TForm1::SetWindowTop(std::int32_t top) { SetTop(top); }
void TForm1::SetWindowLeft(std::int32_t left) { SetLeft(left); }
void TForm1::SetWindowWidth(std::int32_t width) { SetWidth(width); }
void TForm1::SetWindowVisible(bool visible) { SetVisible(visible); }
void TForm1::SetLabelCaption(const std::string& caption, TTextCut cut) {
  Label1->SetCaption(caption, cut);
}
std::int32_t TForm1::LabelWidth() { return Label1->Width(); }

void TForm1::SetTimerInterval(TCycleTimer timer, std::uint32_t milliseconds) {
  TimerOf(timer)->SetInterval(milliseconds);
}

void TForm1::SetTimerEnabled(TCycleTimer timer, bool enabled) {
  TimerOf(timer)->SetEnabled(enabled);
}

// Show selects Timer1 and every other value falls to Timer2.
TTimer* TForm1::TimerOf(TCycleTimer timer) const {
  return timer == TCycleTimer::Show ? Timer1 : Timer2;
}
