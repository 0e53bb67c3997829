#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/Controls.h"
#include "platform/QtBridge.h"

namespace {

class LabelTest : public testing::Test {
 protected:
  LabelTest() { Label->Font.SetHeight(-16); }
  QFontMetrics Metrics() const { return QFontMetrics(ToQFont(Label->Font)); }

  TComponent Owner{nullptr};
  TLabel* Label = new TLabel(&Owner);
};

TEST_F(LabelTest, FitsItsWidthAndHeightToTheCaption) {
  QFontMetrics metrics = Metrics();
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
    EXPECT_EQ(Label->Height(), metrics.height()) << "'" << caption << "'";
  }
}

TEST_F(LabelTest, LineFeedsGiveOneLinePerPartAsWideAsTheWidest) {
  Label->SetCaption("rovid\nsokkal hosszabb sor");
  QFontMetrics metrics = Metrics();
  EXPECT_EQ(Label->Width(), metrics.horizontalAdvance("sokkal hosszabb sor"));
  EXPECT_EQ(Label->Height(), 2 * metrics.height());
}

TEST_F(LabelTest, SameCaptionKeepsASizeSetDirectly) {
  Label->SetCaption("valami");
  Label->SetHeight(40);
  Label->SetCaption("valami");
  EXPECT_EQ(Label->Height(), 40);
  Label->SetCaption("mas");
  EXPECT_EQ(Label->Height(), Metrics().height());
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
  EXPECT_EQ(Label->Height(), Metrics().height());
}

TEST_F(LabelTest, KeepsItsLeftAndTopWhenItFits) {
  Label->SetLeft(5);
  Label->SetTop(7);
  Label->SetCaption("ujra");
  EXPECT_EQ(Label->Left(), 5);
  EXPECT_EQ(Label->Top(), 7);
}

}  // namespace
