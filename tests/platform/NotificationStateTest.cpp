#include <gtest/gtest.h>

#include "platform/NotificationState.h"

namespace {

struct TCase {
  TNotificationState State;
  bool FullScreen;
  bool Quiet;
};

// Every answer of the shell: a full-screen program keeps pop-ups under it, and quiet time keeps
// them off the screen too; a locked screen, a store app and a desktop that takes notifications
// change nothing.
const TCase Cases[] = {
    {TNotificationState::NotPresent, false, false},
    {TNotificationState::Busy, true, true},
    {TNotificationState::RunningFullScreen3D, true, true},
    {TNotificationState::PresentationMode, true, true},
    {TNotificationState::AcceptsNotifications, false, false},
    {TNotificationState::QuietTime, false, true},
    {TNotificationState::App, false, false},
};

TEST(NotificationStateTest, MapsEachAnswerOfTheShell) {
  for (const TCase& test : Cases) {
    SCOPED_TRACE(static_cast<int>(test.State));
    EXPECT_EQ(FullScreenState(test.State), test.FullScreen);
    EXPECT_EQ(QuietState(test.State), test.Quiet);
  }
}

}  // namespace
