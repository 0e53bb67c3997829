/*
 * Tests the timer component against a fake backend that records its period and starts, and ticks
 * only when told to. The timer's properties go in at one end and the backend's state is read at
 * the other, so no test waits for real time. A timer runs only while it is enabled, has a nonzero
 * interval and has a handler.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/Application.h"
#include "platform/Timer.h"
#include "tests/platform/FakeTimerBackend.h"

namespace {

class TimerTest : public testing::Test {
 protected:
  TFakeTimers Timers;
  TComponent Owner{nullptr};
  TTimer* Timer = new TTimer(&Owner);
  // Members are initialized in the order declared: Timers has to exist before the timer is built,
  // and the new timer's backend is then the last in the list.
  TFakeTimers::TBackend& Backend = *Timers.Backends.back();
  int Ticks = 0;
};

TEST_F(TimerTest, RunsOnlyWhenEnabledWithAnIntervalAndAHandler) {
  EXPECT_FALSE(Backend.Period) << "no handler yet";
  Timer->SetOnTimer([this](TObject*) { ++Ticks; });
  EXPECT_EQ(Backend.Period, 1000u) << "a new timer is enabled with 1000 ms";
  Timer->SetInterval(0);
  EXPECT_FALSE(Backend.Period);
  EXPECT_TRUE(Timer->Enabled()) << "an interval of 0 keeps the timer enabled";
  Timer->SetInterval(500);
  Timer->SetEnabled(false);
  EXPECT_FALSE(Backend.Period);
  Timer->SetEnabled(true);
  EXPECT_EQ(Backend.Period, 500u);
}

TEST_F(TimerTest, RewritingAValueKeepsTheCountdownAndANewValueRestartsIt) {
  Timer->SetOnTimer([](TObject*) {});
  // Setting the handler has already started the timer, so starts are counted from here.
  int starts = Backend.Starts;
  Timer->SetInterval(1000);
  Timer->SetEnabled(true);
  EXPECT_EQ(Backend.Starts, starts);
  Timer->SetInterval(2000);
  EXPECT_EQ(Backend.Starts, starts + 1);
  EXPECT_EQ(Backend.Period, 2000u);
}

TEST_F(TimerTest, TicksRunTheHandlerWithTheTimerAsSender) {
  TObject* sender = nullptr;
  Timer->SetOnTimer([&](TObject* from) {
    sender = from;
    ++Ticks;
  });
  Backend.Tick();
  Backend.Tick();
  EXPECT_EQ(Ticks, 2);
  EXPECT_EQ(sender, Timer);
}

TEST_F(TimerTest, RefusedTimerRaisesAfterStoringTheValue) {
  Timer->SetOnTimer([](TObject*) {});
  // Only the next start is refused; the timer is already running with its first interval.
  Backend.Refuse = true;
  try {
    Timer->SetInterval(3000);
    ADD_FAILURE() << "no error";
  } catch (const EOutOfResources& error) {
    EXPECT_EQ(error.Message, "Not enough timers available");
  }
  EXPECT_EQ(Timer->Interval(), 3000u);
  EXPECT_FALSE(Timer->Running());
  Backend.Refuse = false;
  // Writing a value that is already set starts nothing, so the retry has to go through false.
  Timer->SetEnabled(false);
  Timer->SetEnabled(true);
  EXPECT_TRUE(Timer->Running()) << "a later enabling succeeds";
}

TEST_F(TimerTest, ErrorInATickIsReportedAndTheNextTickStillRuns) {
  std::vector<std::string> reported;
  Application->OnException = [&](const Exception& error) { reported.push_back(error.Message); };
  Timer->SetOnTimer([this](TObject*) {
    if (++Ticks == 1) throw Exception("first tick failed");
  });
  Backend.Tick();
  Backend.Tick();
  // The callback refers to a local vector and Application outlives this test, so it must be
  // removed.
  Application->OnException = nullptr;
  EXPECT_EQ(Ticks, 2);
  EXPECT_EQ(reported, std::vector<std::string>{"first tick failed"});
  EXPECT_TRUE(Timer->Running());
}

TEST_F(TimerTest, DestroyedTimerLeavesItsOwner) {
  Timer->SetOnTimer([](TObject*) {});
  // Timer dangles from here on, so only its owner is examined.
  delete Timer;
  EXPECT_EQ(Owner.Components().size(), 0u);
}

}  // namespace
