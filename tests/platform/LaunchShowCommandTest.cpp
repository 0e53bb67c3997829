/*
 * Checks how the show command a program is started with becomes a window state, and how a form
 * carries that state through shows and hides. The first tests only map numbers to states. The
 * later ones build a real form on Qt's window system and compare two views of it: what the form
 * reports and what its widget is doing. These differ on purpose while the form is minimized, so
 * the assertions read both sides after each step.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/LaunchShowCommand.h"

namespace {

struct TShowCommandCase {
  int ShowCommand;
  TWindowState State;
};

class ShowCommandTest : public testing::TestWithParam<TShowCommandCase> {};

TEST_P(ShowCommandTest, MaximizedAndMinimizedWithoutActivationHaveTheirStatesEveryOtherIsNormal) {
  EXPECT_EQ(WindowStateOfShowCommand(GetParam().ShowCommand), GetParam().State);
}

// Hide, normal, minimized (start /min), maximized, no activation, show, minimize, minimized
// without activation, shown without activation, restore, default, forced minimize, unknown.
INSTANTIATE_TEST_SUITE_P(
    Commands, ShowCommandTest,
    testing::Values(
        TShowCommandCase{0, TWindowState::wsNormal}, TShowCommandCase{1, TWindowState::wsNormal},
        TShowCommandCase{2, TWindowState::wsNormal}, TShowCommandCase{3, TWindowState::wsMaximized},
        TShowCommandCase{4, TWindowState::wsNormal}, TShowCommandCase{5, TWindowState::wsNormal},
        TShowCommandCase{6, TWindowState::wsNormal}, TShowCommandCase{7, TWindowState::wsMinimized},
        TShowCommandCase{8, TWindowState::wsNormal}, TShowCommandCase{9, TWindowState::wsNormal},
        TShowCommandCase{10, TWindowState::wsNormal}, TShowCommandCase{11, TWindowState::wsNormal},
        TShowCommandCase{-1, TWindowState::wsNormal}));

TEST(LaunchShowCommandTest, AStartOnThisSystemHasTheNormalCommand) {
  EXPECT_EQ(WindowStateOfShowCommand(LaunchShowCommand()), TWindowState::wsNormal);
}

class TPlainForm : public TForm {
 public:
  TPlainForm() : TForm(nullptr) {
    // The TGoodForm layout contains Label1, and loading it raises an error if that name is not
    // published, so the field is bound here even though these tests never read it.
    LoadLayout("TGoodForm", TPublished()
                                .Field("Label1", Label1)
                                .Handler("FormActivate", this, &TPlainForm::FormActivate));
    // QWidget::geometry() leaves out the window frame. Without a border the geometry is the whole
    // window and can equal the work area exactly.
    SetBorderStyle(TBorderStyle::bsNone);
  }
  void FormActivate(TObject*) {}
  TLabel* Label1 = nullptr;
};

TEST(WindowStateTest, AMaximizedShowFillsTheWorkAreaAndTheHideAfterItGivesTheBoundsBack) {
  TPlainForm form;
  form.SetLeft(30);
  form.SetTop(40);
  form.SetWidth(120);
  form.SetHeight(25);
  // The state is set while the form is hidden, so it is the show on the next line that has to
  // apply it.
  form.SetWindowState(TWindowState::wsMaximized);
  form.SetVisible(true);
  EXPECT_EQ(form.Handle()->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  // The hide ends the maximized state as well as the visibility: the form is back to normal with
  // the four values set above, not the screen's.
  form.SetVisible(false);
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(form.Left(), 30);
  EXPECT_EQ(form.Top(), 40);
  EXPECT_EQ(form.Width(), 120);
  EXPECT_EQ(form.Height(), 25);
  form.SetVisible(true);
  EXPECT_EQ(form.Width(), 120) << "the next show keeps the form's own bounds";
}

TEST(WindowStateTest, MinimizedTheFormWaitsOnItsTaskbarEntryUntilRestored) {
  TPlainForm form;
  form.SetWindowState(TWindowState::wsMinimized);
  // From here the widget is visible while the form says it is not. Visible() describes the form,
  // and the widget stands for the taskbar entry.
  form.MinimizeToTaskbar();
  EXPECT_TRUE(form.Handle()->isVisible()) << "the taskbar entry is there";
  EXPECT_FALSE(form.Visible()) << "the form itself is not shown";
  form.SetVisible(true);
  form.SetVisible(false);
  EXPECT_TRUE(form.Handle()->isMinimized()) << "shows and hides leave it minimized";
  EXPECT_TRUE(form.Handle()->isVisible()) << "a hide keeps the taskbar entry";
  // The state is changed on the widget, behind the form's back, so the form must notice the change
  // by itself and complete the show that was held off.
  form.Handle()->setWindowState(Qt::WindowNoState);  // as the user restores it
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
  EXPECT_TRUE(form.Visible()) << "restored, the form is shown again";
  form.SetVisible(false);
  EXPECT_FALSE(form.Handle()->isVisible()) << "and its cycle hides it again";
}

TEST(WindowStateTest, AHiddenFormWithAMinimizedStateLeftOnItsWindowShowsAndHides) {
  TPlainForm form;
  // SetWindowState is bypassed, so the form has no record of being minimized. The show must clear
  // the leftover state, or the form would only appear as a taskbar entry.
  form.Handle()->setWindowState(Qt::WindowMinimized);
  form.SetVisible(true);
  EXPECT_TRUE(form.Handle()->isVisible());
  EXPECT_FALSE(form.Handle()->isMinimized());
  form.SetVisible(false);
  EXPECT_FALSE(form.Handle()->isVisible());
}

}  // namespace
