/*
 * Drives the settings dialog as a user would and checks what reaches the ticker window. Each test
 * hands its steps to OpenDialog, which runs them inside the dialog's modal loop and returns once
 * the dialog is closed; a step therefore has to close it, through OK or Close. What is asserted
 * after OpenDialog is the lasting result. Edits stay in the dialog until OK, which applies the
 * boxes one after another and then the font. Font tests use either a substitute chooser or the
 * real Qt dialog, driven from a nested loop.
 */
#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QTest>

#include "base/Convert.h"
#include "platform/FontDialog.h"
#include "tests/platform/ModalDriver.h"
#include "tests/ui/FormsFixture.h"

namespace {

class SettingsDialogTest : public FormsFixture {
 protected:
  void TearDown() override {
    // The chooser is static and would otherwise carry over into later tests.
    TFontDialog::SetChooser(nullptr);
    FormsFixture::TearDown();
  }
  // Sends a press and a release, unlike the overload below.
  static void PressEnterIn(TEdit* edit) { QTest::keyClick(edit->Handle(), Qt::Key_Return); }
  // Only the press of Enter, as the keyboard sends it while the key is held.
  static void PressEnterIn(TEdit* edit, bool repeat) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
    QApplication::sendEvent(edit->Handle(), &press);
  }

  // Presses the font button; in the real chooser picks Liberation Serif, 20 points, red, and
  // confirms with Enter.
  static void ChooseSerif20Red() {
    // The step is queued before the button is clicked, because the click does not return until the
    // chooser has closed.
    WhenModalOpens([](QDialog& chooser) {
      ClickItem(FamilyList(chooser), "Liberation Serif");
      // Selecting the old size first makes the typed digits replace it instead of adding to it.
      SizeBox(chooser)->selectAll();
      QTest::keyClicks(SizeBox(chooser), "20");
      // The same order is needed one level down: the colour picker runs its own loop inside the
      // click on its button. Enter is sent to the chooser only after the picker has been accepted.
      WhenModalOpens([](QDialog& picker) {
        static_cast<QColorDialog&>(picker).setCurrentColor(QColor(255, 0, 0));
        picker.accept();
      });
      QTest::mouseClick(ButtonOf(chooser, "Szín..."), Qt::LeftButton);
      QTest::keyClick(SizeBox(chooser), Qt::Key_Return);
    });
    Form2->BetuGomb->Click();
  }
};

TEST_F(SettingsDialogTest, OpeningLoadsTheSpreadsAndSetsTheTickerHeights) {
  // The spreads are changed before the opening, which has to copy them into Edit2 and Edit3.
  Form1->CycleSettings.WaitSpread = 7;
  Form1->CycleSettings.ShowSpread = -3;
  OpenDialog({[&] {
    EXPECT_EQ(Form2->Edit2->Text(), "7");
    EXPECT_EQ(Form2->Edit3->Text(), "-3");
    EXPECT_EQ(Form1->Label1->Height(), 21) << "12 points + 9";
    // The window is 2 higher than its label while the dialog is open: 21 + 2 = 23.
    EXPECT_EQ(Form1->Height(), 23);
    EXPECT_TRUE(Form2->BetuGomb->Font == Form1->Label1->Font);
    EXPECT_EQ(Form2->Label3->Caption().size(), 73u);
    EXPECT_EQ(Form2->Label3->Height(), 2 * Form2->Label4->Height());
    Form2->Close();
  }});
}

TEST_F(SettingsDialogTest, EnterInABoxAppliesEveryBoxInOrderAndFitsTheTicker) {
  OpenDialog({[&] {
    Form2->Edit2->SetText("2");
    Form2->Edit3->SetText("0");
    // The boxes accept more than plain digits: a leading space is ignored, and $ marks
    // hexadecimal, so $1F is 16 + 15 = 31.
    Form2->Edit1->SetText(" 5");
    Form2->Edit4->SetText("$1F");
    PressEnterIn(Form2->Edit1);
  }});
  EXPECT_FALSE(Form2->Visible());
  EXPECT_EQ(Form1->CycleSettings.WaitSpread, 2);
  EXPECT_EQ(Form1->CycleSettings.ShowSpread, 0);
  EXPECT_EQ(Form1->CycleSettings.WaitMin, 5);
  EXPECT_EQ(Form1->CycleSettings.ShowMin, 31);
  EXPECT_EQ(Form1->Width(), Form1->Label1->Width());
  // Applying drops the 2 extra pixels of the opening, taking the window from 23 to the label's own
  // 21.
  EXPECT_EQ(Form1->Height(), 21) << "the identical font keeps the opening's label height";
  EXPECT_TRUE(Errors.empty());
}

TEST_F(SettingsDialogTest, BadNumberStopsAtItsBoxAndKeepsTheDialogOpen) {
  int tickerWidth = Form1->Width();
  bool stillOpen = false;
  // The boxes are applied in the order Edit2, Edit3, Edit1. The 4 is stored, "abc" raises the
  // error, and the 6 is never reached, so WaitMin keeps its 1. The second step runs in a later
  // turn of the loop and sees whether the dialog survived the error.
  OpenDialog({[&] {
                Form2->Edit2->SetText("4");
                Form2->Edit3->SetText("abc");
                Form2->Edit1->SetText("6");
                Form2->Rendben->Click();
              },
              [&] {
                stillOpen = Form2->Visible();
                EXPECT_EQ(Form2->Edit3->Text(), "abc");
                Form2->Close();
              }});
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(Errors, std::vector<std::string>{"'abc' is not a valid integer value"});
  EXPECT_EQ(Form1->CycleSettings.WaitSpread, 4) << "the box before it is applied";
  EXPECT_EQ(Form1->CycleSettings.ShowSpread, 10);
  EXPECT_EQ(Form1->CycleSettings.WaitMin, 1);
  EXPECT_EQ(Form1->Width(), tickerWidth);
}

TEST_F(SettingsDialogTest, HeldEnterPressesOkOnceUntilTheWindowLosesTheKeyboard) {
  // A repeat after a press in this window is a held key: one error, not one per repeat.
  OpenDialog({[&] {
                Form2->Edit3->SetText("abc");
                PressEnterIn(Form2->Edit3, false);
                PressEnterIn(Form2->Edit3, true);
                PressEnterIn(Form2->Edit3, true);
              },
              [&] {
                // An error box takes the window's activation, and its Enter goes with it: wine
                // then flags the next press here as a repeat.
                QEvent deactivate(QEvent::WindowDeactivate);
                QApplication::sendEvent(Form2->Handle(), &deactivate);
                PressEnterIn(Form2->Edit3, true);
              },
              [&] {
                Form2->Edit3->SetText("0");
                PressEnterIn(Form2->Edit3, false);
              }});
  // Five presses give two errors: the first press fails, its two repeats are ignored, the repeat
  // after the deactivation counts as a new press and fails, and the last one finds a valid 0 and
  // closes the dialog.
  EXPECT_EQ(Errors, std::vector<std::string>(2, "'abc' is not a valid integer value"));
  EXPECT_FALSE(Form2->Visible());
  EXPECT_EQ(Form1->CycleSettings.ShowSpread, 0);
}

TEST_F(SettingsDialogTest, CloseBoxAppliesNothingAndMinimumBoxesKeepTheirText) {
  OpenDialog({[&] {
    Form2->Edit1->SetText("5");
    Form2->Edit2->SetText("9");
    Form2->Close();
  }});
  // These are the values from before the opening, which the second opening then starts from.
  EXPECT_EQ(Form1->CycleSettings.WaitMin, 1);
  EXPECT_EQ(Form1->CycleSettings.WaitSpread, 10);
  OpenDialog({[&] {
    EXPECT_EQ(Form2->Edit1->Text(), "5") << "a minimum box keeps what it held";
    EXPECT_EQ(Form2->Edit2->Text(), "10") << "a spread box is reloaded";
    Form2->Close();
  }});
}

TEST_F(SettingsDialogTest, ConfirmedFontReachesTheTickerOnlyThroughOk) {
  // Takes the place of the font dialog: it edits the font it is given, and true means the user
  // confirmed.
  TFontDialog::SetChooser([](TFont& font) {
    font.SetHeight(-24);
    font.SetStyle(fsBold);
    return true;
  });
  OpenDialog({[&] {
    Form2->BetuGomb->Click();
    EXPECT_EQ(Form2->BetuGomb->Font.Height(), -24);
    // The button's font is only a draft, and the ticker keeps its own until OK. Its height of -16
    // belongs to 12 points at 96 dots per inch: 12 * 96 / 72 = 16.
    EXPECT_EQ(Form1->Label1->Font.Height(), -16);
    Form2->Close();
  }});
  EXPECT_EQ(Form1->Label1->Font.Height(), -16);
  OpenDialog({[&] {
    EXPECT_EQ(Form2->BetuGomb->Font.Height(), -16) << "the next opening starts from the ticker";
    Form2->BetuGomb->Click();
    Form2->Rendben->Click();
  }});
  EXPECT_EQ(Form1->Label1->Font.Height(), -24);
  EXPECT_EQ(Form1->Label1->Font.Style(), fsBold);
  EXPECT_EQ(Form1->Width(), Form1->Label1->Width());
  EXPECT_EQ(Form1->Height(), Form1->Label1->Height());
  // 23 is the height the opening gives with the old font, so the window must have been fitted to
  // the larger one.
  EXPECT_GT(Form1->Height(), 23);
}

TEST_F(SettingsDialogTest, RealChooserChoiceReachesTheTickerOnlyThroughOk) {
  auto isChoice = [](const TFont& font) {
    // The colour keeps red in its lowest byte, so the picker's QColor(255, 0, 0) reads as 0x0000FF
    // here.
    return font.Name() == "Liberation Serif" && font.Size() == 20 && font.Color() == 0x0000FF;
  };
  OpenDialog({[&] {
    ChooseSerif20Red();
    EXPECT_TRUE(isChoice(Form2->BetuGomb->Font));
    EXPECT_EQ(Form1->Label1->Font.Name(), "MS Sans Serif");
    Form2->Close();
  }});
  EXPECT_EQ(Form1->Label1->Font.Name(), "MS Sans Serif");
  EXPECT_EQ(Form1->Label1->Font.Size(), 12);
  OpenDialog({[&] {
    ChooseSerif20Red();
    Form2->Rendben->Click();
  }});
  EXPECT_TRUE(isChoice(Form1->Label1->Font));
  EXPECT_EQ(Form1->Width(), Form1->Label1->Width());
  EXPECT_EQ(Form1->Height(), Form1->Label1->Height());
}

TEST_F(SettingsDialogTest, UntouchedRealChooserThenOkKeepsTheTickerFontAndBounds) {
  // A copy, since the label's own font is what the dialog may replace.
  TFont before(Form1->Label1->Font);
  int labelWidth = Form1->Label1->Width();
  OpenDialog({[&] {
    // Confirming without a change must give back an equal font. If the real chooser altered its
    // name, size or style on the way, OK would refit the ticker.
    WhenModalOpens(
        [](QDialog& chooser) { QTest::mouseClick(ButtonOf(chooser, "Rendben"), Qt::LeftButton); });
    Form2->BetuGomb->Click();
    Form2->Rendben->Click();
  }});
  EXPECT_TRUE(Form1->Label1->Font == before) << Form1->Label1->Font.Name();
  EXPECT_EQ(Form1->Label1->Width(), labelWidth);
  EXPECT_EQ(Form1->Width(), labelWidth);
  EXPECT_EQ(Form1->Height(), 21) << "the identical font keeps the opening's label height";
}

TEST_F(SettingsDialogTest, CancelledFontChangesNothing) {
  TFontDialog::SetChooser([](TFont& font) {
    // The font is changed although the answer is false, so the test fails if the dialog lets an
    // unconfirmed edit through to the button.
    font.SetHeight(-30);
    return false;
  });
  OpenDialog({[&] {
    Form2->BetuGomb->Click();
    EXPECT_EQ(Form2->BetuGomb->Font.Height(), -16);
    Form2->Close();
  }});
}

TEST_F(SettingsDialogTest, EscapeIsBoundToNothing) {
  bool stillOpen = false;
  OpenDialog({[&] {
                Form2->Edit1->SetText("7");
                // The key goes to a box and to the window itself, since either could handle it.
                // Whether the dialog is still open is read in the next step, after the loop has
                // had a turn.
                QTest::keyClick(Form2->Edit1->Handle(), Qt::Key_Escape);
                QTest::keyClick(Form2->Handle(), Qt::Key_Escape);
              },
              [&] {
                stillOpen = Form2->Handle()->isVisible();
                Form2->Close();
              }});
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(Form1->CycleSettings.WaitMin, 1);
}

TEST_F(SettingsDialogTest, ControlsGetTheirWidgetsAtTheFirstOpeningAndKeepTheirLayout) {
  std::vector<TControl*> controls;
  // Only components that are controls can have a widget, so the others are left out.
  for (TComponent* component : Form2->Components())
    if (auto* control = dynamic_cast<TControl*>(component)) controls.push_back(control);
  ASSERT_EQ(controls.size(), 21u);
  for (TControl* control : controls) EXPECT_FALSE(control->HandleAllocated()) << control->Name;
  // Properties have to be readable from the loaded layout alone, as no widget exists yet.
  EXPECT_EQ(Form2->Edit1->Text(), "1");
  EXPECT_EQ(Form2->Rendben->Caption(), "Rendben");
  EXPECT_TRUE(Form2->Rendben->Default());
  EXPECT_EQ(Form2->Bevel2->Top(), 100);
  int labelWidth = Form2->Label1->Width();

  OpenDialog({[&] {
    for (TControl* control : controls) {
      ASSERT_TRUE(control->HandleAllocated()) << control->Name;
      // Each widget must be created with the bounds its control already held, so creating them
      // late moves nothing.
      EXPECT_EQ(control->Handle()->geometry(),
                QRect(control->Left(), control->Top(), control->Width(), control->Height()))
          << control->Name;
    }
    EXPECT_EQ(Form2->Label1->Width(), labelWidth);
    EXPECT_EQ(Form2->Bevel2->Top(), 100);
    EXPECT_TRUE(Form2->Rendben->Default());
    Form2->Close();
  }});
}

TEST_F(SettingsDialogTest, FirstOpeningFocusesOkAndLaterOnesKeepTheFocus) {
  OpenDialog({[&] {
    EXPECT_EQ(Form2->Handle()->focusWidget(), Form2->Rendben->Handle());
    // Changes the focus just before closing, so that the second opening can tell a kept focus from
    // one set to OK again.
    Form2->Edit4->SetFocus();
    Form2->Close();
  }});
  OpenDialog({[&] {
    EXPECT_EQ(Form2->Handle()->focusWidget(), Form2->Edit4->Handle());
    Form2->Close();
  }});
}

}  // namespace
