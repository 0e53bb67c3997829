// A control on a form gets its Qt widget at the form's first show. What is written before is kept,
// read back as written, and given to the widget when it is made: the control then stands exactly
// as a twin that had its widget from the start and took the same writes.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

#include "platform/Bevel.h"
#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"

namespace {

// Gives the widget's text as UTF-8, while a control may read the same text back in one byte a
// letter. Shown results are therefore compared only with the twin's Shown, not with Read.
std::string Text(const QString& text) { return text.toStdString(); }
std::string Number(int number) { return std::to_string(number); }
// Both overloads write the same form, such as "15,10 221x86", so a failure shows all four numbers
// at once and one string comparison covers them.
std::string Place(const QRect& bounds) {
  return Number(bounds.x()) + "," + Number(bounds.y()) + " " + Number(bounds.width()) + "x" +
         Number(bounds.height());
}
std::string Place(const TControl& control) {
  return Number(control.Left()) + "," + Number(control.Top()) + " " + Number(control.Width()) +
         "x" + Number(control.Height());
}

// The cast is unchecked: a row of the table must use the same T here as in its MakeOn, or the call
// is undefined.
template <class T>
T& As(TControl& control) {
  return static_cast<T&>(control);
}

// One row of the table. The test runs Make and Write twice, once on a hidden form and once on a
// shown one, so neither may keep state between runs.
struct TPropertyCase {
  const char* Property;
  std::function<TControl*(TForm& form)> Make;
  std::function<void(TControl&)> Write;
  // What the control reads back, and what its widget shows once made.
  std::function<std::string(TControl&)> Read;
  std::function<std::string(QWidget&)> Shown;
  // Left empty for labels, whose fitted size depends on the fonts installed. Agreement with the
  // twin is then the only check on the value.
  std::string Expected;  // what the control reads; empty: as the twin reads it
};

// The form is both the constructor's argument and the parent. Parenting matters here, because the
// form's first show is what makes the widget.
template <class T>
TControl* MakeOn(TForm& form) {
  auto* control = new T(&form);
  control->SetParent(&form);
  return control;
}

const TPropertyCase PropertyCases[] = {
    {"Left and Top", MakeOn<TBevel>,
     [](TControl& c) {
       c.SetLeft(15);
       c.SetTop(10);
       c.SetWidth(221);
       c.SetHeight(86);
     },
     [](TControl& c) { return Place(c); }, [](QWidget& w) { return Place(w.geometry()); },
     "15,10 221x86"},
    {"a width below nothing", MakeOn<TBevel>, [](TControl& c) { c.SetWidth(-5); },
     [](TControl& c) { return Number(c.Width()); }, [](QWidget& w) { return Number(w.width()); },
     "0"},
    {"ClientWidth and ClientHeight", MakeOn<TEdit>,
     [](TControl& c) {
       // With no frame of its own counted, a client area of 41x21 is also the whole widget's size,
       // which is what Shown measures.
       c.SetClientWidth(41);
       c.SetClientHeight(21);
     },
     [](TControl& c) { return Number(c.ClientWidth()) + "x" + Number(c.ClientHeight()); },
     [](QWidget& w) { return Number(w.width()) + "x" + Number(w.height()); }, "41x21"},
    {"Text", MakeOn<TEdit>, [](TControl& c) { As<TEdit>(c).SetText("12"); },
     [](TControl& c) { return As<TEdit>(c).Text(); },
     [](QWidget& w) { return Text(static_cast<QLineEdit&>(w).text()); }, "12"},
    {"Text written in UTF-8, read as the box gives it", MakeOn<TEdit>,
     [](TControl& c) { As<TEdit>(c).SetText("\xc5\x91r"); },
     [](TControl& c) { return As<TEdit>(c).Text(); },
     [](QWidget& w) { return Text(static_cast<QLineEdit&>(w).text()); }, "\xf5r"},
    {"Caption of a button", MakeOn<TButton>,
     [](TControl& c) { As<TButton>(c).SetCaption("Rendben"); },
     [](TControl& c) { return As<TButton>(c).Caption(); },
     [](QWidget& w) { return Text(static_cast<QPushButton&>(w).text()); }, "Rendben"},
    {"Default", MakeOn<TButton>, [](TControl& c) { As<TButton>(c).SetDefault(true); },
     [](TControl& c) { return Number(As<TButton>(c).Default()); },
     [](QWidget& w) { return Number(static_cast<QPushButton&>(w).isDefault()); }, "1"},
    {"Visible", MakeOn<TButton>, [](TControl& c) { c.SetVisible(false); },
     [](TControl& c) { return Number(c.Visible()); },
     [](QWidget& w) { return Number(w.isVisibleTo(w.parentWidget())); }, "0"},
    {"Font.Height", MakeOn<TEdit>, [](TControl& c) { c.Font.SetHeight(-16); },
     [](TControl& c) { return Number(-c.Font.Height()); },
     [](QWidget& w) { return Number(w.font().pixelSize()); }, "16"},
    {"Font.Color", MakeOn<TButton>, [](TControl& c) { c.Font.SetColor(clBlue); },
     [](TControl& c) { return Number(c.Font.Color() == clBlue); },
     [](QWidget& w) { return Number(w.palette().color(QPalette::ButtonText) == Qt::blue); }, "1"},
    {"the form's font, through ParentFont",
     [](TForm& form) {
       // The font is set before the edit exists and Write does nothing, so 20 can only come from
       // the form. On the twin's side the form is already shown when this runs.
       form.Font.SetHeight(-20);
       return MakeOn<TEdit>(form);
     },
     [](TControl&) {}, [](TControl& c) { return Number(-c.Font.Height()); },
     [](QWidget& w) { return Number(w.font().pixelSize()); }, "20"},
    {"a label's fit to its caption", MakeOn<TLabel>,
     [](TControl& c) {
       // The font comes first, so the caption is fitted to 16 pixel letters. No size is given,
       // since it depends on the font's metrics.
       c.Font.SetHeight(-16);
       As<TLabel>(c).SetCaption("\xc1rv\xedzt\xfbr\xf5 t\xfck\xf6rf\xfar\xf3g\xe9p");
     },
     [](TControl& c) { return Place(c); }, [](QWidget& w) { return Place(w.geometry()); }, ""},
    {"a label's size written after its fit", MakeOn<TLabel>,
     [](TControl& c) {
       // The order matters: the caption fits the label, then 40 replaces the fitted height. Making
       // the widget must not fit the label again, or 40 would be lost.
       As<TLabel>(c).SetCaption("Szia");
       c.SetHeight(40);
     },
     [](TControl& c) { return Place(c); }, [](QWidget& w) { return Place(w.geometry()); }, ""},
    {"a label's fit, then a caption and a font that it does not fit to", MakeOn<TLabel>,
     [](TControl& c) {
       // The size must stay that of "Szia" in the first font. Once AutoSize is off, neither the
       // longer caption nor the larger font may change it, even when the widget is made later.
       As<TLabel>(c).SetCaption("Szia");
       As<TLabel>(c).AutoSize = false;
       As<TLabel>(c).SetCaption("sokkal hosszabb sor");
       c.Font.SetHeight(-32);
     },
     [](TControl& c) { return Place(c); }, [](QWidget& w) { return Place(w.geometry()); }, ""},
    {"a label that does not size itself", MakeOn<TLabel>,
     [](TControl& c) {
       // AutoSize goes off before the caption is written, so 77 is not replaced by the width of
       // "Szia".
       As<TLabel>(c).AutoSize = false;
       c.SetWidth(77);
       As<TLabel>(c).SetCaption("Szia");
     },
     [](TControl& c) { return Number(c.Width()); }, [](QWidget& w) { return Number(w.width()); },
     "77"},
};

// Each row goes through two forms. The first takes the writes while hidden and is then shown; the
// second is shown before its control is made. Reads must agree before the show, after it and on
// the twin, and the two widgets must look alike.
TEST(ControlWidgetTest, WritesBeforeTheWidgetAreReadBackAndMadeIntoIt) {
  for (const TPropertyCase& test : PropertyCases) {
    SCOPED_TRACE(test.Property);
    TForm form(nullptr);
    TControl* control = test.Make(form);
    test.Write(*control);
    ASSERT_FALSE(control->HandleAllocated()) << "a hidden form's control has no widget yet";
    // Read before Handle is called, because asking for the handle would itself make the widget and
    // spoil the check.
    std::string before = test.Read(*control);
    if (!test.Expected.empty()) {
      EXPECT_EQ(before, test.Expected);
    }

    form.SetVisible(true);
    ASSERT_TRUE(control->HandleAllocated());
    EXPECT_EQ(test.Read(*control), before);
    QWidget& widget = *control->Handle();
    EXPECT_EQ(widget.parentWidget(), form.Handle());

    // The same steps in the opposite order: the form is shown first, so every write reaches a live
    // widget.
    TForm twinForm(nullptr);
    twinForm.SetVisible(true);
    TControl* twin = test.Make(twinForm);
    ASSERT_TRUE(twin->HandleAllocated()) << "a shown form's new control gets its widget at once";
    test.Write(*twin);
    EXPECT_EQ(test.Read(*twin), before);
    EXPECT_EQ(test.Shown(widget), test.Shown(*twin->Handle()));
  }
}

TEST(ControlWidgetTest, AskingForOneWidgetMakesThoseOfAllTheFormsControlsInTheirOrder) {
  TForm form(nullptr);
  TControl* bevel = MakeOn<TBevel>(form);
  TControl* edit = MakeOn<TEdit>(form);
  EXPECT_TRUE(form.HandleAllocated()) << "a form has its own widget from the start";
  // Only the edit is asked for, yet the bevel, made earlier, must have its widget too. Making just
  // the one asked for would put the bevel above the edit later on.
  QWidget* editWidget = edit->Handle();
  ASSERT_TRUE(bevel->HandleAllocated());
  // Qt keeps child widgets in stacking order, lowest first, so the bevel must come directly before
  // the edit.
  EXPECT_EQ(form.Handle()->children().indexOf(bevel->Handle()),
            form.Handle()->children().indexOf(editWidget) - 1)
      << "later controls lie above earlier ones, as in the layout";
  EXPECT_FALSE(form.Handle()->isVisible()) << "the form itself stays as it was";
}

class TLoadedForm : public TForm {
 public:
  TLoadedForm() : TForm(nullptr) {
    LoadLayout(
        "TGoodForm",
        TPublished().Field("Label1", Label1).Handler("FormActivate", this, &TLoadedForm::Activate));
  }
  void Activate(TObject*) {}
  // The initializer runs before the constructor's body, so it does not wipe the pointer that
  // LoadLayout stores here.
  TLabel* Label1 = nullptr;
};

TEST(ControlWidgetTest, LoadedFormsControlsWaitForItsFirstShow) {
  TLoadedForm form;
  ASSERT_NE(form.Label1, nullptr);
  EXPECT_FALSE(form.Label1->HandleAllocated());
  EXPECT_EQ(form.Label1->Caption(), "Szia");
  // Kept from before the show, to prove below that the widget takes over the fitted width and does
  // not change it.
  int width = form.Label1->Width();
  EXPECT_GT(width, 0) << "the label has sized itself to its caption already";

  form.SetVisible(true);
  ASSERT_TRUE(form.Label1->HandleAllocated());
  EXPECT_TRUE(form.Label1->Handle()->isVisible());
  EXPECT_EQ(form.Label1->Handle()->width(), width);
}

// The form's own font waits with its controls' widgets, and goes onto its window with them; a
// borderless form is shown first and gets its controls before its first paint.
TEST(ControlWidgetTest, FormsFontAndControlsAreInPlaceOnceItIsShown) {
  for (TBorderStyle border :
       {TBorderStyle::bsSizeable, TBorderStyle::bsDialog, TBorderStyle::bsNone}) {
    SCOPED_TRACE(static_cast<int>(border));
    TForm form(nullptr);
    form.SetBorderStyle(border);
    TControl* label = MakeOn<TLabel>(form);
    // Written after the label is made but before the show, so the font must wait for the window.
    // The later change to -24 goes straight to it.
    form.Font.SetHeight(-20);
    form.SetVisible(true);
    ASSERT_TRUE(label->HandleAllocated());
    EXPECT_TRUE(label->Handle()->isVisible());
    EXPECT_EQ(form.Handle()->font().pixelSize(), 20);
    form.Font.SetHeight(-24);
    EXPECT_EQ(form.Handle()->font().pixelSize(), 24) << "a shown form takes a new font at once";
  }
}

}  // namespace
