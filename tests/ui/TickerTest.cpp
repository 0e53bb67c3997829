/*
 * Drives the ticker window and the settings dialog by firing timer ticks and key presses by hand
 * instead of waiting for real time. The fixture's ShowTimer and HideTimer stand behind the form's
 * two timers, and a Period of zero means that timer is stopped. One tick of the hide timer hides
 * the window and prepares the next sentence, and one tick of the show timer brings it back, so the
 * tests fire them in that order.
 */
#include <QMessageBox>
#include <QTest>

#include "core/Random.h"
#include "tests/platform/ModalDriver.h"
#include "tests/ui/FormsFixture.h"

namespace {

using TickerTest = FormsFixture;

TEST_F(TickerTest, StartsAtItsStoredPlaceWithTheStartUpCaptionAndBothTimersRunning) {
  EXPECT_EQ(Form1->Left(), 192);
  EXPECT_EQ(Form1->Top(), 500);
  EXPECT_EQ(Form1->Width(), 391);
  EXPECT_EQ(Form1->Height(), 19);
  EXPECT_FALSE(Form1->Visible());
  // The expected texts are single-byte code page strings, not UTF-8, so the accented letters are
  // written as one escape each.
  EXPECT_EQ(Form1->Label1->Caption(),
            "Tarvoni \xe1ll\xedt\xe1sok j\xf6nnek \xe9s csak j\xf6nnek...");
  EXPECT_EQ(Form1->Label1->Hint, "F2-t nyomva be\xe1ll\xedthatjuk a jellemz\xf5it!");
  EXPECT_LT(Form1->Label1->Width(), 391);
  EXPECT_EQ(ShowTimer().Period, 2000u);
  EXPECT_EQ(HideTimer().Period, 1000u);
  EXPECT_EQ(Form1->CycleSettings.WaitMin, 1);
  EXPECT_EQ(Form1->CycleSettings.ShowSpread, 10);
  EXPECT_EQ(MessageCount, 2);
}

TEST_F(TickerTest, TicksRunTheHideAndShowSteps) {
  Form1->SetVisible(true);
  HideTimer().Tick();
  EXPECT_FALSE(Form1->Visible());
  EXPECT_FALSE(HideTimer().Period);
  std::string caption = Form1->Label1->Caption();
  // Which sentence comes next is not fixed here, so each of the three is accepted.
  EXPECT_TRUE(caption == "Egy" || caption == "Ketto" || caption == "Harom") << caption;
  EXPECT_EQ(Form1->Width(), Form1->Label1->Width());
  ShowTimer().Tick();
  EXPECT_TRUE(Form1->Visible());
  EXPECT_TRUE(HideTimer().Period);
}

TEST_F(TickerTest, RefusedTimerStopsTheStepAtThatWriteAndTheNextTickRunsTheCycleAgain) {
  Form1->SetVisible(true);
  std::string startUpCaption = Form1->Label1->Caption();
  int width = Form1->Width();
  Form1->CycleSettings.WaitMin = 7;
  // A spread of 0 leaves no random part, so the wait is exactly WaitMin: 7 gives the 7000 ms
  // expected below.
  Form1->CycleSettings.WaitSpread = 0;
  ShowTimer().Refuse = true;
  Application->OnException = nullptr;  // the real error box
  QString boxText;
  // Registered before the tick because the box is modal: the tick cannot return until something
  // accepts it.
  WhenModalOpens([&](QDialog& box) {
    boxText = static_cast<QMessageBox&>(box).text();
    box.accept();
  });
  HideTimer().Tick();
  EXPECT_EQ(boxText, "Not enough timers available.");
  EXPECT_FALSE(Form1->Visible()) << "the write before it is done";
  EXPECT_EQ(Form1->Timer1->Interval(), 7000u) << "the refused value is stored";
  EXPECT_FALSE(ShowTimer().Period) << "the refused timer does not run";
  EXPECT_TRUE(HideTimer().Period) << "the writes after it are not done";
  EXPECT_EQ(Form1->Label1->Caption(), startUpCaption);
  EXPECT_EQ(Form1->Width(), width);

  ShowTimer().Refuse = false;
  // A new value tells a fresh run from the stored one: 8 must give 8000, not the 7000 kept from
  // the refused try.
  Form1->CycleSettings.WaitMin = 8;
  HideTimer().Tick();
  EXPECT_EQ(ShowTimer().Period, 8000u);
  EXPECT_FALSE(HideTimer().Period);
  EXPECT_NE(Form1->Label1->Caption(), startUpCaption);
  EXPECT_EQ(Form1->Width(), Form1->Label1->Width());
  ShowTimer().Tick();
  EXPECT_TRUE(Form1->Visible());
  EXPECT_TRUE(HideTimer().Period);
}

TEST_F(TickerTest, F2WithAnyShiftStatePausesAroundTheDialog) {
  for (TShiftState shift : {0u, ssShift, ssCtrl, ssAlt}) {
    bool pausedInside = false;
    // Queued first because FormKeyDown returns only after the dialog closes; the call runs inside
    // the dialog's event loop and closes it.
    QTimer::singleShot(0, Form2->Handle(), [&] {
      pausedInside = !ShowTimer().Period && !HideTimer().Period && Form2->Visible();
      Form2->Close();
    });
    std::uint16_t key = vkF2;
    Form1->FormKeyDown(Form1, key, shift);
    EXPECT_TRUE(pausedInside) << shift;
    EXPECT_EQ(key, vkF2) << "the key is not marked handled";
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(ShowTimer().Period && HideTimer().Period) << "resumed";
  }
}

TEST_F(TickerTest, OtherKeysDoNothing) {
  // A pause followed by a resume would leave both timers running as before, so the count of starts
  // is compared instead.
  int starts = ShowTimer().Starts;
  for (std::uint16_t key : {vkEscape, vkReturn, vkF1, std::uint16_t{'A'}}) {
    Form1->FormKeyDown(Form1, key, 0);
    EXPECT_FALSE(Form2->Visible());
  }
  EXPECT_EQ(ShowTimer().Starts, starts);
}

TEST_F(TickerTest, F2OnTheWindowOpensTheDialogOnlyWhileTheWindowIsShown) {
  // A key pressed as the ticker hid can reach it after the hide.
  for (bool hiddenFirst : {false, true}) {
    // The queued call writes to this local by reference, so it has to run before the pass ends.
    bool opened = false;
    QTimer::singleShot(0, Form2->Handle(), [&] {
      opened = Form2->Visible();
      Form2->Close();
    });
    Form1->SetVisible(true);
    if (hiddenFirst) Form1->SetVisible(false);
    QTest::keyClick(Form1->Handle(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(opened, !hiddenFirst) << hiddenFirst;
    QApplication::processEvents();  // the close that waits when the key opened nothing
    EXPECT_FALSE(Form2->Visible()) << hiddenFirst;
  }
}

}  // namespace
