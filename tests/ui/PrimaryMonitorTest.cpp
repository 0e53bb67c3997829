// The ticker on a primary monitor that stands right of the desktop's origin and lower, as beside
// a laptop's screen on its left: run on the offscreen platform with that screen configuration
// (whose primary is always its first screen, so it holds the primary only).
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/Random.h"
#include "platform/Screen.h"
#include "tests/ui/FormsFixture.h"

namespace {

const QRect Primary(1024, 100, 800, 600);

std::int32_t HeldClock;
std::int32_t HeldClockValue() { return HeldClock; }

class PrimaryMonitorTest : public FormsFixture {
 protected:
  void TearDown() override {
    SetClockSource(nullptr);
    FormsFixture::TearDown();
  }
  QRect Bounds() const { return Form1->Handle()->geometry(); }
};

TEST_F(PrimaryMonitorTest, TheScreenIsThePrimaryMonitorAndFormsCountFromItsCorner) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), Primary)
      << "the screen configuration was not read";
  EXPECT_EQ(Screen->Width(), 800);
  EXPECT_EQ(Screen->Height(), 600);
  EXPECT_EQ(Screen->Left(), 1024);
  EXPECT_EQ(Screen->Top(), 100);
  // The start-up place, on the primary monitor, and read back as stored.
  EXPECT_EQ(Bounds(), QRect(1024 + 192, 100 + 500, 391, 19));
  EXPECT_EQ(Form1->Left(), 192);
  EXPECT_EQ(Form1->Top(), 500);
  // The dialog's stored place too; the label keeps its place inside its window.
  EXPECT_EQ(Form2->Left(), 195);
  EXPECT_EQ(Form2->Top(), 160);
  EXPECT_EQ(Form1->Label1->Handle()->pos(), QPoint(0, 0));
}

TEST_F(PrimaryMonitorTest, EveryShowLandsInsideThePrimaryAtTheDrawnPlace) {
  SetClockSource(HeldClockValue);
  Form1->SetVisible(true);
  HideTimer().Tick();  // the first message, and the window its width
  for (std::int32_t clock : {0, 1, 7, 4242, 99999, 1234567, 86399999}) {
    HeldClock = clock;
    ShowTimer().Tick();
    std::int32_t top = RandomBelow(600 - 2 * Form1->Height());
    std::int32_t left = RandomBelow(800 - Form1->Width());
    EXPECT_EQ(Bounds().topLeft(), Primary.topLeft() + QPoint(left, top)) << "clock " << clock;
    EXPECT_TRUE(Primary.contains(Bounds())) << "clock " << clock;
  }
}

}  // namespace
