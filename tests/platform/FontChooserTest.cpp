// The real font chooser, driven with keys and clicks from inside its modal loop.
#include <QColorDialog>
#include <QTest>
#include <QWindow>

#include "platform/FontChooser.h"
#include "tests/platform/ModalDriver.h"

namespace {

TFont StartUpTickerFont() {
  TFont font;
  font.SetHeight(-16);
  return font;
}

// Sets the name, height, style, colour and charset together, so a chooser that drops one of them
// on the way back fails the comparison.
TFont StyledColouredFont() {
  TFont font;
  font.SetName("Liberation Serif");
  font.SetHeight(-14);  // 10.5 points: a size that points alone cannot give back
  font.SetStyle(fsBold | fsItalic | fsUnderline | fsStrikeOut);
  // Red is the low byte: this is red 255, green 128, blue 0.
  font.SetColor(0x000080FF);
  font.SetCharset(238);
  return font;
}

TFont FixedCellHeightFont() {
  TFont font;
  font.SetName("Liberation Mono");
  // Positive, unlike the two fonts above, so the sign of the height must also survive a pass
  // through the chooser.
  font.SetHeight(20);
  font.SetPitch(TFontPitch::fpFixed);
  font.SetColor(clBlue);
  return font;
}

// Two separate results: a key may fail to close the chooser at all, or close it with the wrong
// answer.
struct TChooserRun {
  bool Confirmed;
  bool LeftOpen;
};

// The step is handed over before ChooseFont is called, because that call returns only when the
// chooser has closed. The step runs inside the modal loop, so it may safely capture the caller's
// locals by reference.
TChooserRun RunChooser(TFont& font, std::function<void(QDialog&)> step) {
  bool leftOpen = false;
  WhenModalOpens(std::move(step), &leftOpen);
  bool confirmed = ChooseFont(font);
  return {confirmed, leftOpen};
}

// The places in the chooser where a key can be pressed.
struct TPlace {
  const char* Name;
  std::function<QWidget*(QDialog&)> Widget;
};
const TPlace Places[] = {
    {"family list", [](QDialog& chooser) { return FamilyList(chooser); }},
    {"style list", [](QDialog& chooser) { return StyleList(chooser); }},
    {"size box", [](QDialog& chooser) { return SizeBox(chooser); }},
    {"chooser", [](QDialog& chooser) { return &chooser; }},
};

TEST(FontChooserTest, EscapeAnywhereCancelsTheWholeChooser) {
  const TPlace colourButton{"colour button",
                            [](QDialog& chooser) { return ButtonOf(chooser, "Szín..."); }};
  // The colour button joins the list only here; the Enter test has the OK button as its fifth
  // place instead.
  for (const TPlace& place : {Places[0], Places[1], Places[2], Places[3], colourButton}) {
    TFont font = StyledColouredFont();
    TChooserRun run = RunChooser(font, [&](QDialog& chooser) {
      // A changed size gives Esc something to throw away. Without it, a chooser that wrongly took
      // its values on Esc could pass unnoticed.
      QTest::keyClicks(SizeBox(chooser), "40");
      QTest::keyClick(place.Widget(chooser), Qt::Key_Escape);
    });
    EXPECT_FALSE(run.LeftOpen) << place.Name << ": Esc left the chooser open";
    EXPECT_FALSE(run.Confirmed) << place.Name;
    EXPECT_TRUE(font == StyledColouredFont()) << place.Name;
  }
}

TEST(FontChooserTest, EnterOrOkOnAnUntouchedChooserGivesBackTheSameFont) {
  const TPlace okButton{"Rendben", [](QDialog& chooser) { return ButtonOf(chooser, "Rendben"); }};
  // Functions rather than fonts, so every run starts from a fresh font and can be compared with
  // another fresh one afterwards.
  for (TFont (*given)() : {StartUpTickerFont, StyledColouredFont, FixedCellHeightFont}) {
    for (const TPlace& place : {Places[0], Places[1], Places[2], Places[3], okButton}) {
      TFont font = given();
      TChooserRun run = RunChooser(font, [&](QDialog& chooser) {
        // This compares addresses, not letters. It works because the copy of okButton in the list
        // carries the same pointer.
        if (place.Name == okButton.Name)
          QTest::mouseClick(place.Widget(chooser), Qt::LeftButton);
        else
          QTest::keyClick(place.Widget(chooser), Qt::Key_Return);
      });
      SCOPED_TRACE(std::string(place.Name) + ", " + given().Name());
      EXPECT_FALSE(run.LeftOpen) << "Enter left the chooser open";
      EXPECT_TRUE(run.Confirmed);
      EXPECT_TRUE(font == given()) << font.Name() << " " << font.Height() << " " << font.Style()
                                   << " " << font.Color() << " " << font.Charset();
    }
  }
}

TEST(FontChooserTest, StartsFromTheFaceAndStyleTheFontDrawsWith) {
  // Underline and strikeout are set in the second font but are no part of the style's name, so
  // only "Bold Italic" is expected.
  struct {
    TFont (*Given)();
    const char* Family;
    const char* Style;
  } cases[] = {
      {StartUpTickerFont, "Liberation Sans", "Regular"},  // the stand-in for MS Sans Serif
      {StyledColouredFont, "Liberation Serif", "Bold Italic"},
  };
  for (const auto& [given, family, style] : cases) {
    TFont font = given();
    // Filled inside the step and checked after it, when the chooser has already been rejected; its
    // result does not matter here.
    QString shownFamily, shownStyle;
    RunChooser(font, [&](QDialog& chooser) {
      shownFamily = FamilyList(chooser)->currentIndex().data().toString();
      shownStyle = StyleList(chooser)->currentIndex().data().toString();
      chooser.reject();
    });
    EXPECT_EQ(shownFamily, family);
    EXPECT_EQ(shownStyle, style);
  }
}

TEST(FontChooserTest, ChangedFaceSizeStyleAndColourAreTakenAndTheRestKept) {
  TFont font = StartUpTickerFont();
  TChooserRun run = RunChooser(font, [](QDialog& chooser) {
    ClickItem(FamilyList(chooser), "Liberation Serif");
    // Selecting the old size first makes the typed digits replace it instead of being added to it.
    SizeBox(chooser)->selectAll();
    QTest::keyClicks(SizeBox(chooser), "20");
    ClickItem(StyleList(chooser), "Bold");
    // The picker's step must be set before the click, which opens a second modal loop and comes
    // back only when the picker has closed.
    WhenModalOpens([](QDialog& picker) {
      static_cast<QColorDialog&>(picker).setCurrentColor(QColor(255, 0, 0));
      picker.accept();
    });
    QTest::mouseClick(ButtonOf(chooser, "Szín..."), Qt::LeftButton);
    QTest::keyClick(SizeBox(chooser), Qt::Key_Return);
  });
  EXPECT_TRUE(run.Confirmed);
  EXPECT_FALSE(run.LeftOpen);
  EXPECT_EQ(font.Name(), "Liberation Serif");
  EXPECT_EQ(font.Size(), 20);
  EXPECT_EQ(font.Style(), fsBold);
  EXPECT_EQ(font.Color(), 0x000000FFu);
  // The step never touches the charset, so it must come through with the value the font started
  // with.
  EXPECT_EQ(font.Charset(), DefaultCharset);
}

// Points are typed and read back as points, so any upper limit in the size box or in the
// conversion to a height shows as a different number.
TEST(FontChooserTest, TakesSizesFarAboveTheUsualList) {
  for (int points : {513, 5000, 100000}) {
    TFont font = StartUpTickerFont();
    RunChooser(font, [&](QDialog& chooser) {
      SizeBox(chooser)->selectAll();
      QTest::keyClicks(SizeBox(chooser), QString::number(points));
      QTest::keyClick(SizeBox(chooser), Qt::Key_Return);
    });
    EXPECT_EQ(font.Size(), points);
  }
}

// One chooser serves every opening; what the user did in one must not show in the next.
TEST(FontChooserTest, EachOpeningStartsAfreshFromItsFont) {
  QDialog* first = nullptr;
  QWidget* firstFocus = nullptr;
  TFont font = StartUpTickerFont();
  // This opening changes the family, style, size, colour and keyboard focus, then cancels. All of
  // it is left behind in the chooser that the second opening uses again.
  RunChooser(font, [&](QDialog& chooser) {
    first = &chooser;
    firstFocus = chooser.focusWidget();
    ClickItem(FamilyList(chooser), "Liberation Mono");
    ClickItem(StyleList(chooser), "Bold");
    SizeBox(chooser)->selectAll();
    QTest::keyClicks(SizeBox(chooser), "33");
    WhenModalOpens([](QDialog& picker) {
      static_cast<QColorDialog&>(picker).setCurrentColor(QColor(0, 255, 0));
      picker.accept();
    });
    QTest::mouseClick(ButtonOf(chooser, "Szín..."), Qt::LeftButton);
    QTest::keyClick(SizeBox(chooser), Qt::Key_Escape);
  });
  EXPECT_TRUE(font == StartUpTickerFont());

  TFont styled = StyledColouredFont();
  QString family, style, size;
  TChooserRun run = RunChooser(styled, [&](QDialog& chooser) {
    // The address proves that the same chooser is back, so the checks on its contents test a reset
    // and not a new object.
    EXPECT_EQ(&chooser, first) << "a new chooser was built";
    EXPECT_EQ(chooser.focusWidget(), firstFocus)
        << "the keyboard is where the last opening left it";
    family = FamilyList(chooser)->currentIndex().data().toString();
    style = StyleList(chooser)->currentIndex().data().toString();
    size = SizeBox(chooser)->text();
    QTest::keyClick(&chooser, Qt::Key_Return);
  });
  EXPECT_EQ(family, "Liberation Serif");
  EXPECT_EQ(style, "Bold Italic");
  EXPECT_EQ(size, "11") << "the given 10.5 points, as the panel shows them";
  EXPECT_TRUE(run.Confirmed);
  // The size box shows 11, but confirming must not turn 10.5 points into 11: a size the user did
  // not touch keeps its exact height of -14.
  EXPECT_TRUE(styled == StyledColouredFont())
      << styled.Name() << " " << styled.Height() << " " << styled.Color();
}

// The chooser and its colour picker serve a whole run. However they are closed, they end hidden
// with their native windows kept: Qt keeps a little memory for good for each activation of a
// dialog whose native window was closed, so every opening would cost some.
TEST(FontChooserTest, EveryWayOfClosingHidesAndKeepsTheNativeWindows) {
  // Each way is applied to the picker and then to the chooser. Only Enter confirms, so only then
  // does the red reach the font.
  struct {
    const char* Name;
    std::function<void(QDialog&)> Close;
    bool Confirms;
  } closings[] = {
      {"Esc", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, false},
      {"Enter", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); }, true},
      {"title bar", [](QDialog& dialog) { dialog.windowHandle()->close(); }, false},
  };
  // Checks both levels: the QWindow object can outlive its native window, and its handle() is null
  // once that is gone.
  auto hiddenAndKept = [](QDialog& dialog) {
    return !dialog.isVisible() && dialog.windowHandle() && dialog.windowHandle()->handle();
  };
  for (const auto& closing : closings) {
    SCOPED_TRACE(closing.Name);
    TFont font = StartUpTickerFont();
    bool pickerLeftOpen = false, pickerKept = false;
    // Becomes null if the chooser is deleted, so the assertion below fails cleanly instead of
    // reading a dead object.
    QPointer<QDialog> chooserSeen;
    TChooserRun run = RunChooser(font, [&](QDialog& chooser) {
      chooserSeen = &chooser;
      WhenModalOpens(
          [&](QDialog& picker) {
            static_cast<QColorDialog&>(picker).setCurrentColor(QColor(255, 0, 0));
            closing.Close(picker);
            pickerKept = hiddenAndKept(picker);
          },
          &pickerLeftOpen);
      QTest::mouseClick(ButtonOf(chooser, "Szín..."), Qt::LeftButton);
      closing.Close(chooser);
    });
    EXPECT_FALSE(pickerLeftOpen);
    EXPECT_TRUE(pickerKept) << "the colour picker's native window went";
    EXPECT_FALSE(run.LeftOpen);
    ASSERT_TRUE(chooserSeen);
    EXPECT_TRUE(hiddenAndKept(*chooserSeen)) << "the chooser's native window went";
    EXPECT_EQ(run.Confirmed, closing.Confirms);
    EXPECT_EQ(font.Color(), closing.Confirms ? 0x000000FFu : StartUpTickerFont().Color());
  }
}

}  // namespace
