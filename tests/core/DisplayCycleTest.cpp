/*
 * Runs the ticker's show and hide steps against a simulated window and timers, with the random
 * generator's clock held still. A draw depends on the clock and the bound, so a test can repeat a
 * step's draw to know its result, or search for a clock that gives the draw it wants. Single steps
 * are checked first, then whole cycles, which AdvanceTo plays by running the timer ticks in order
 * of time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "core/DisplayCycle.h"
#include "core/Messages.h"
#include "core/Random.h"
#include "tests/core/FakeCycleHost.h"

namespace {

// Keeps its value from one test to the next, so a test whose result hangs on a draw sets it first.
std::int32_t HeldClock = 0;
std::int32_t HeldClockValue() { return HeldClock; }

class DisplayCycleTest : public testing::Test {
 protected:
  void SetUp() override {
    SetClockSource(HeldClockValue);
    ReleaseMessages();
    for (const char* message : {"egy", "ketto", "harom"}) Messages[MessageCount++] = message;
    // MessageCount ends as the index of the last entry, 2 for three messages, which is the form
    // the steps work with.
    MessageCount -= 1;
  }
  void TearDown() override {
    SetClockSource(nullptr);
    ReleaseMessages();
  }

  // Clock values at which the generator's draw leaves each remainder.
  static std::int32_t ClockWhere(std::int32_t bound, std::int32_t remainder) {
    // Leaves HeldClock at the value found. The remainder must be one that the bound can give, or
    // the search has no end.
    for (std::int32_t clock = 0;; ++clock) {
      HeldClock = clock;
      if (RandomBelow(bound) == remainder) return clock;
    }
  }

  TFakeCycleHost Host;
};

TEST(IntervalTest, WrapsInThirtyTwoBits) {
  // The sum and the product both wrap: 4294968 * 1000 is 4294968000, which is 704 above 2^32.
  // INT_MAX + 1 becomes 2^31, and a thousand times that is a multiple of 2^32, so the interval is
  // 0.
  struct {
    std::int32_t Drawn, Minimum;
    std::uint32_t Interval;
  } cases[] = {
      {0, 1, 1000},
      {9, 1, 10000},
      {0, -1, 4294966296u},
      {0, 4294968, 704},
      {0, 0, 0},
      {0, INT_MAX, 4294966296u},
      {INT_MAX, 1, 2147483648u * 1000u},
      {0, INT_MIN, 0},
  };
  for (auto [drawn, minimum, interval] : cases)
    EXPECT_EQ(IntervalOf(drawn, minimum), interval) << drawn << " + " << minimum;
}

TEST_F(DisplayCycleTest, ShowStepPlacesShowsAndStartsTheHideTimer) {
  // Switched off first, so that the check below proves the step turns it on.
  Host.HideTimer.Enabled = false;
  HeldClock = 4242;
  // Drawn under the same held clock as the step's own draws, hence equal to them: the top below
  // 730, the left below 633.
  std::int32_t expectedTop = RandomBelow(768 - 2 * 19);
  std::int32_t expectedLeft = RandomBelow(1024 - 391);
  std::uint32_t expectedInterval = (RandomBelow(10) + 1) * 1000u;
  ShowStep(Host, Host.Settings);
  EXPECT_EQ(Host.Top, expectedTop);
  EXPECT_EQ(Host.Left, expectedLeft);
  EXPECT_TRUE(Host.Visible);
  EXPECT_EQ(Host.HideTimer.Interval, expectedInterval);
  EXPECT_TRUE(Host.HideTimer.Enabled);
  EXPECT_EQ(Host.Caption, "start");
}

TEST_F(DisplayCycleTest, WindowAlwaysLandsOnTheScreenWithOneHeightFreeBelow) {
  for (HeldClock = 0; HeldClock < 3000; ++HeldClock) {
    ShowStep(Host, Host.Settings);
    ASSERT_GE(Host.Top, 0);
    // The highest top drawn is 729, and 729 + 2 * 19 = 767 still fits the 768 rows.
    ASSERT_LT(Host.Top + 2 * Host.Height, Host.ScreenH + 1);
    ASSERT_GE(Host.Left, 0);
    ASSERT_LE(Host.Left + Host.Width, Host.ScreenW);
  }
}

TEST_F(DisplayCycleTest, OversizedWindowDrawsFromTheAbsoluteRange) {
  Host.Width = 1024;  // exactly as wide as the screen
  Host.Height = 384;  // exactly half the screen
  for (HeldClock = 0; HeldClock < 200; ++HeldClock) {
    ShowStep(Host, Host.Settings);
    ASSERT_EQ(Host.Left, 0);
    ASSERT_EQ(Host.Top, 0);
  }
  // 1024 - 1100 is -76, and the draw takes the absolute value as its bound, so Left runs from 0 to
  // 75.
  Host.Width = 1100;
  for (HeldClock = 0; HeldClock < 200; ++HeldClock) {
    ShowStep(Host, Host.Settings);
    ASSERT_LT(Host.Left, 76);
  }
}

TEST_F(DisplayCycleTest, HideStepHidesDrawsTheWaitAndFitsTheNextMessage) {
  Host.Visible = true;
  HeldClock = ClockWhere(10, 4);  // a hidden time of 5 s
  HideStep(Host, Host.Settings);
  EXPECT_FALSE(Host.Visible);
  EXPECT_EQ(Host.ShowTimer.Interval, 5000u);
  EXPECT_FALSE(Host.HideTimer.Enabled);
  // Repeats the step's draw among the three messages under the unchanged clock.
  EXPECT_EQ(Host.Caption, Messages[RandomBelow(3)]);
  EXPECT_EQ(Host.Width, Host.LabelWidth());
  EXPECT_EQ(Host.Height, 19);
}

// MessageCount is 2 here, so a draw below it without adding one would never reach "harom".
TEST_F(DisplayCycleTest, EveryStoredMessageIncludingTheLastCanBeShown) {
  std::set<std::string> shown;
  for (HeldClock = 0; HeldClock < 300; ++HeldClock) {
    HideStep(Host, Host.Settings);
    shown.insert(Host.Caption);
  }
  EXPECT_EQ(shown, (std::set<std::string>{"egy", "ketto", "harom"}));
}

TEST_F(DisplayCycleTest, HideStepHandsOnTheCutsOfTheDrawnEntry) {
  MessageCuts[1] = {true, false};
  MessageCuts[2] = {false, true};
  for (HeldClock = 0; HeldClock < 300; ++HeldClock) {
    HideStep(Host, Host.Settings);
    // The three captions differ, so the caption alone tells which slot was drawn.
    std::size_t slot = 0;
    while (slot < Messages.size() && Messages[slot] != Host.Caption) ++slot;
    ASSERT_EQ(Host.CaptionCut, MessageCuts.at(slot)) << Host.Caption;
  }
}

TEST_F(DisplayCycleTest, OneOrNoMessageAlwaysShowsSlotZero) {
  // 0 stands for one message and -1 for none. The draw's bound is one more, 1 or 0, and both give
  // slot 0.
  for (std::int32_t count : {0, -1}) {
    MessageCount = count;
    for (HeldClock = 0; HeldClock < 100; ++HeldClock) {
      HideStep(Host, Host.Settings);
      ASSERT_EQ(Host.Caption, Messages[0]);
    }
  }
}

TEST_F(DisplayCycleTest, SpreadsOfZeroOneAndNegativeDraw) {
  struct {
    std::int32_t Spread;
    std::set<std::uint32_t> Intervals;
  } cases[] = {{0, {3000}}, {1, {3000}}, {-3, {3000, 4000, 5000}}, {3, {3000, 4000, 5000}}};
  // Spreads 0 and 1 can only draw 0, which leaves the minimum of 3 s. A spread of -3 draws like 3,
  // adding 0 to 2 s.
  for (const auto& [spread, intervals] : cases) {
    Host.Settings.ShowMin = 3;
    Host.Settings.ShowSpread = spread;
    std::set<std::uint32_t> seen;
    for (HeldClock = 0; HeldClock < 200; ++HeldClock) {
      ShowStep(Host, Host.Settings);
      seen.insert(Host.HideTimer.Interval);
    }
    EXPECT_EQ(seen, intervals) << "spread " << spread;
  }
}

TEST_F(DisplayCycleTest, StartUpCaptionStaysOneSecondThenTheCycleRuns) {
  Host.Visible = true;
  HeldClock = ClockWhere(10, 1);  // first hidden time 2 s: Timer1 keeps its countdown
  Host.AdvanceTo(1000);
  EXPECT_EQ(Host.Log, std::vector<std::string>{"hide@1000"});
  // The one restart is the constructor's. The drawn 2000 ms equals the interval already set, so
  // the countdown begun at 0 goes on and the window shows at 2000, only one second after it was
  // hidden.
  EXPECT_EQ(Host.ShowTimer.Restarts, 1);
  Host.AdvanceTo(2000);
  EXPECT_EQ(Host.Log.back(), "show@2000");
  EXPECT_TRUE(Host.Visible);
}

TEST_F(DisplayCycleTest, DifferentHiddenTimeRestartsTheShowTimer) {
  HeldClock = ClockWhere(10, 6);  // 7 s hidden, 7 s visible
  Host.AdvanceTo(1000);
  // The interval changes from 2000 to 7000 at time 1000, so a new countdown starts there and ends
  // at 8000. The hide timer, off since the hide step, starts at 8000 and falls due at 15000.
  EXPECT_EQ(Host.ShowTimer.DueAt, 8000);
  Host.AdvanceTo(8000);
  EXPECT_EQ(Host.Log, (std::vector<std::string>{"hide@1000", "show@8000"}));
  EXPECT_EQ(Host.HideTimer.DueAt, 15000);
}

TEST_F(DisplayCycleTest, ShowTimerTickingWhileVisibleMovesTheWindowAndKeepsTheMessage) {
  Host.Settings.ShowMin = 30;  // visible far longer than hidden
  HeldClock = ClockWhere(10, 0);
  Host.AdvanceTo(2000);  // hide at 1000 (1 s hidden), show at 2000
  std::string caption = Host.Caption;
  std::int32_t top = Host.Top;
  // Picks a clock whose draw lies 100 rows further on, wrapping at 730, so the new top is certain
  // to differ.
  HeldClock = ClockWhere(768 - 38, (top + 100) % 730);
  Host.AdvanceTo(3000);
  EXPECT_EQ(Host.Log.back(), "show@3000");
  EXPECT_TRUE(Host.Visible);
  EXPECT_EQ(Host.Caption, caption);
  EXPECT_NE(Host.Top, top);
}

TEST_F(DisplayCycleTest, ZeroVisibleTimeLeavesTheHideTimerEnabledButSilent) {
  Host.Settings.ShowMin = 0;
  Host.Settings.ShowSpread = 0;
  Host.HideTimer.Enabled = false;
  ShowStep(Host, Host.Settings);
  EXPECT_TRUE(Host.HideTimer.Enabled);
  EXPECT_EQ(Host.HideTimer.Interval, 0u);
  // Enabled with an interval of 0, the timer has no due time, so no hide tick follows.
  EXPECT_FALSE(Host.HideTimer.DueAt.has_value());
}

TEST_F(DisplayCycleTest, ZeroHiddenTimeEndsTheCycleHidden) {
  Host.Settings.WaitMin = 0;
  Host.Settings.WaitSpread = 0;
  // The hide step turns its own timer off and sets the show timer's interval to 0, which leaves
  // neither timer due.
  Host.AdvanceTo(1000);
  Host.AdvanceTo(1000000);
  EXPECT_EQ(Host.Log, std::vector<std::string>{"hide@1000"});
  EXPECT_FALSE(Host.Visible);
}

TEST_F(DisplayCycleTest, PauseStopsBothTimersAndResumeStartsFullCountdowns) {
  Host.AdvanceTo(500);
  PauseCycle(Host);
  EXPECT_FALSE(Host.ShowTimer.DueAt || Host.HideTimer.DueAt);
  Host.AdvanceTo(60000);
  EXPECT_TRUE(Host.Log.empty());
  ResumeCycle(Host);
  // Full intervals count from the resume at 60000, 2000 and 1000 ms, not the 1500 and 500 ms that
  // were left at the pause.
  EXPECT_EQ(Host.ShowTimer.DueAt, 62000);
  EXPECT_EQ(Host.HideTimer.DueAt, 61000);
}

// Resuming does not go back to the state before the pause: it turns both timers on.
TEST_F(DisplayCycleTest, ResumeEnablesTimersThatWereOffBeforeThePause) {
  Host.HideTimer.Enabled = false;
  PauseCycle(Host);
  ResumeCycle(Host);
  EXPECT_TRUE(Host.ShowTimer.Enabled && Host.HideTimer.Enabled);
}

}  // namespace
