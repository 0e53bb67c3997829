#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <climits>

#include "platform/Controls.h"
#include "platform/QtBridge.h"

namespace {

class LabelTest : public testing::Test {
 protected:
  LabelTest() { Label->Font.SetHeight(-16); }
  QFontMetrics Metrics() const { return QFontMetrics(ToQFont(Label->Font)); }
  // The height of one line: at least the font's, with room for accents over capitals.
  int OneLine() {
    Label->SetCaption("\xc1rv\xedzt\xfbr\xf5");
    return Label->Height();
  }

  TComponent Owner{nullptr};
  TLabel* Label = new TLabel(&Owner);
};

TEST_F(LabelTest, FitsItsWidthAndHeightToTheCaption) {
  QFontMetrics metrics = Metrics();
  int oneLine = OneLine();
  EXPECT_GE(oneLine, metrics.height());
  int tab = 8 * metrics.averageCharWidth();
  struct {
    std::string Caption;
    int Width;
  } cases[] = {
      {"Jo vagy", metrics.horizontalAdvance("Jo vagy")},
      {"&Fajl", metrics.horizontalAdvance("Fajl")},
      {"a&&b", metrics.horizontalAdvance("a&b")},
      {"", metrics.horizontalAdvance(' ')},
      {"&", metrics.horizontalAdvance(' ')},
      {"a\tb", tab + metrics.horizontalAdvance("b")},
      {"\t\t", 2 * tab},
      {"<b>x</b>", metrics.horizontalAdvance("<b>x</b>")},
  };
  for (const auto& [caption, width] : cases) {
    Label->SetCaption("something else");
    Label->SetCaption(caption);
    EXPECT_EQ(Label->Width(), width) << "'" << caption << "'";
    EXPECT_EQ(Label->Height(), oneLine) << "'" << caption << "'";
  }
}

TEST_F(LabelTest, LineFeedsGiveOneLinePerPartAsWideAsTheWidest) {
  int oneLine = OneLine();
  Label->SetCaption("rovid\nsokkal hosszabb sor");
  EXPECT_EQ(Label->Width(), Metrics().horizontalAdvance("sokkal hosszabb sor"));
  EXPECT_EQ(Label->Height(), 2 * oneLine);
}

TEST_F(LabelTest, SameCaptionKeepsASizeSetDirectly) {
  Label->SetCaption("valami");
  Label->SetHeight(40);
  Label->SetCaption("valami");
  EXPECT_EQ(Label->Height(), 40);
  Label->SetCaption("mas");
  EXPECT_NE(Label->Height(), 40);
}

TEST_F(LabelTest, FontChangeRefitsAndAnIdenticalFontDoesNot) {
  Label->SetCaption("valami");
  int narrow = Label->Width();
  Label->SetHeight(40);
  TFont same(Label->Font);
  Label->Font.Assign(same);
  EXPECT_EQ(Label->Height(), 40);
  TFont larger(Label->Font);
  larger.SetHeight(-32);
  Label->Font.Assign(larger);
  EXPECT_GT(Label->Width(), narrow);
  EXPECT_NE(Label->Height(), 40) << "refitted to the new font";
}

TEST_F(LabelTest, HugeFontsFitAndDrawAsLargeAsTheyCan) {
  int previousHeight = 0;
  for (int height : {-1000, -9000, -65535, -65536, -10000000, -INT_MAX}) {
    Label->Font.SetHeight(height);
    Label->SetCaption(std::to_string(height) + " \xc1rv\xedzt\xfbr\xf5 &t\xfck\xf6r");
    EXPECT_GT(Label->Width(), 5 * Label->Height()) << height << ": letters, not boxes";
    EXPECT_GE(Label->Height(), previousHeight) << height << ": a larger font fits no smaller";
    previousHeight = Label->Height();
    QImage image(400, 200, QImage::Format_RGB32);
    Label->Handle()->render(&image);
  }
  EXPECT_GT(previousHeight, 9000);
}

TEST_F(LabelTest, KeepsItsLeftAndTopWhenItFits) {
  Label->SetLeft(5);
  Label->SetTop(7);
  Label->SetCaption("ujra");
  EXPECT_EQ(Label->Left(), 5);
  EXPECT_EQ(Label->Top(), 7);
}

}  // namespace
