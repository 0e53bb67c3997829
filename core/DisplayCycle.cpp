/*
 * Alternates a visible and a hidden phase through the host's two timers. ShowStep places the
 * window before showing it and arms the hide timer; HideStep switches that timer off and changes
 * the text while nothing can be seen, so the next ShowStep places a window that already has its
 * new width.
 */
#include "core/DisplayCycle.h"

#include "core/Messages.h"
#include "core/Random.h"

namespace {

// Signed 32-bit arithmetic that wraps instead of overflowing.
std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

std::uint32_t IntervalOf(std::int32_t drawnSeconds, std::int32_t minimumSeconds) {
  std::uint32_t seconds =
      static_cast<std::uint32_t>(drawnSeconds) + static_cast<std::uint32_t>(minimumSeconds);
  return seconds * 1000u;
}

void ShowStep(TCycleHost& host, const TCycleSettings& settings) {
  // At least one window height stays free below the window.
  std::int32_t windowHeight = host.WindowHeight();
  // A screen 1080 high and a window 19 high give 1042, so the top is at most 1041 and 20 rows stay
  // free below.
  std::int32_t freeHeight =
      WrappingSubtract(WrappingSubtract(host.ScreenHeight(), windowHeight), windowHeight);
  host.SetWindowTop(RandomBelow(freeHeight));
  host.SetWindowLeft(RandomBelow(WrappingSubtract(host.ScreenWidth(), host.WindowWidth())));
  host.SetWindowVisible(true);
  host.SetTimerInterval(TCycleTimer::Hide,
                        IntervalOf(RandomBelow(settings.ShowSpread), settings.ShowMin));
  host.SetTimerEnabled(TCycleTimer::Hide, true);
}

void HideStep(TCycleHost& host, const TCycleSettings& settings) {
  host.SetWindowVisible(false);
  // With a spread of 10 and a minimum of 1, the draw of 0 to 9 gives 1000 to 10000 ms.
  host.SetTimerInterval(TCycleTimer::Show,
                        IntervalOf(RandomBelow(settings.WaitSpread), settings.WaitMin));
  host.SetTimerEnabled(TCycleTimer::Hide, false);
  // Every stored entry can be drawn, the last one included; with none, the empty slot 0.
  std::int32_t drawn = RandomBelow(MessageCount + 1);
  host.SetLabelCaption(Messages[drawn], MessageCuts[drawn]);
  // Read only after the caption is set, since the width has to fit the new text.
  host.SetWindowWidth(host.LabelWidth());
}

void PauseCycle(TCycleHost& host) {
  host.SetTimerEnabled(TCycleTimer::Show, false);
  host.SetTimerEnabled(TCycleTimer::Hide, false);
}

void ResumeCycle(TCycleHost& host) {
  host.SetTimerEnabled(TCycleTimer::Show, true);
  host.SetTimerEnabled(TCycleTimer::Hide, true);
}
