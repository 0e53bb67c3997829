/*
 * Shows real windows and checks when a form's activation handler runs and how its bounds treat
 * sizes of zero or less. TCountingForm loads a layout and counts the handler's calls, while
 * ActivateAndSettle runs the event loop until Qt reports the window active. The steps of the
 * activation test build on each other: it needs to start with no active window, and each count
 * includes the earlier ones.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/Form.h"
#include "platform/Label.h"

namespace {

// A form of the test layout that counts its activations.
class TCountingForm : public TForm {
 public:
  TCountingForm() : TForm(nullptr) {
    LoadLayout("TGoodForm", TPublished()
                                .Field("Label1", Label1)
                                .Handler("FormActivate", this, &TCountingForm::FormActivate));
  }
  void FormActivate(TObject*) { ++Activations; }
  TLabel* Label1 = nullptr;
  int Activations = 0;
};

void ActivateAndSettle(QWidget& window) {
  window.activateWindow();
  // Activation arrives through events. The limit of ten rounds lets a window that never becomes
  // active end in a failed count and not in a hang.
  for (int round = 0; round < 10 && QApplication::activeWindow() != &window; ++round)
    QApplication::processEvents();
}

TEST(FormShowTest, OnActivateRunsOncePerShowAndOnlyWhenTheWindowIsActivated) {
  TCountingForm form;
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  form.SetVisible(true);
  EXPECT_EQ(form.Activations, 0) << "a program in the background shows without the keyboard";
  ActivateAndSettle(*form.Handle());
  EXPECT_EQ(form.Activations, 1) << "activated later, by a click";

  QWidget other;
  other.show();
  ActivateAndSettle(other);
  ActivateAndSettle(*form.Handle());
  EXPECT_EQ(form.Activations, 1) << "activated again within the same show";

  // Hiding starts a new show, so the handler may run again.
  form.SetVisible(false);
  ActivateAndSettle(other);
  form.SetVisible(true);
  EXPECT_EQ(form.Activations, 2) << "the program holds the active window: the show activates";
}

TEST(FormBoundsTest, BorderlessWindowIsSizedByItsClientAreaAndKeepsAPixel) {
  TCountingForm form;
  form.SetBorderStyle(TBorderStyle::bsNone);
  form.SetLeft(30);
  form.SetTop(40);
  form.SetWidth(120);
  form.SetHeight(25);
  EXPECT_EQ(form.Left(), 30);
  EXPECT_EQ(form.Top(), 40);
  EXPECT_EQ(form.Width(), 120);
  EXPECT_EQ(form.ClientWidth(), 120);
  EXPECT_EQ(form.Height(), 25);
  for (int size : {0, -7}) {
    form.SetWidth(size);
    form.SetHeight(size);
    EXPECT_EQ(form.Width(), 1) << "a window of no width is unmapped; " << size;
    EXPECT_EQ(form.Height(), 1) << size;
  }
  form.Label1->SetWidth(0);
  EXPECT_EQ(form.Label1->Width(), 0) << "a control may be empty";
}

}  // namespace
