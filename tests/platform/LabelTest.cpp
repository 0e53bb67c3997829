/*
 * Checks how a label fits itself to its caption and font, and what it draws. The fixture's label
 * has no form, so its size can be compared with Qt's own metrics for the same font. Expected sizes
 * are worked out from those metrics, not fixed in pixels, and so hold for whichever font is
 * installed. The drawing tests render the label's widget into images and compare pixels.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "platform/Label.h"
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
  // Tab stops lie eight average characters apart. In "a\tb" the b starts at the first stop,
  // whatever the width of a, and two tabs alone reach the second.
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
    // Writing the same caption again does not refit, so a different one in between makes sure that
    // each case is really measured.
    Label->SetCaption("something else");
    Label->SetCaption(caption);
    EXPECT_EQ(Label->Width(), width) << "'" << caption << "'";
    EXPECT_EQ(Label->Height(), oneLine) << "'" << caption << "'";
  }
}

TEST_F(LabelTest, EachFontsLineHasRoomForTheAccentsOverCapitals) {
  const QString capitals = QString::fromUtf8("ÁÉÍÓÖŐÚÜŰ");
  // A font used again after another is measured as it was the first time.
  for (int height : {-16, -32, -16, -11, -72, -32}) {
    Label->Font.SetHeight(height);
    QFontMetrics metrics = Metrics();
    // Accented capitals can reach above the font's stated ascent. The rectangle's top is negative
    // above the baseline, hence the minus sign.
    int ascent = std::max(metrics.ascent(), -metrics.tightBoundingRect(capitals).top());
    EXPECT_EQ(OneLine(), ascent + metrics.descent()) << height;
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
  // 40 marks a size that fitting would not give, so its survival shows that no refit took place.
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
  // An equal copy, not the same object: the label must compare the values, or 40 would be lost.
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
  // The last is -INT_MAX because INT_MIN could not be negated in an int. Heights may level off but
  // not shrink, hence the comparison with the one before.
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

// An image cut down to the pixels that differ from its corner's, the background.
QImage Ink(const QImage& image) {
  // Relies on no letter touching the top left corner. With no ink at all the rectangle stays null,
  // and copy then gives back the whole image.
  QRgb background = image.pixel(0, 0);
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
  return image.copy(ink);
}

class LabelDrawingTest : public LabelTest {
 protected:
  QImage Drawn(const std::string& caption) {
    Label->SetCaption(caption);
    // Room for a last character that reaches past its advance.
    Label->SetWidth(Label->Width() + 10);
    QImage image(Label->Width(), Label->Height(), QImage::Format_RGB32);
    Label->Handle()->render(&image);
    return image;
  }
  // The text drawn straight by Qt, in the label's font and colours.
  QImage DrawnByQt(const char* text) const {
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(ToQColor(Label->Color));
    QPainter painter(&image);
    painter.setPen(ToQColor(Label->Font.Color()));
    painter.setFont(ToQFont(Label->Font));
    // The place does not matter, since Ink cuts both images down to their letters before they are
    // compared.
    painter.drawText(QPoint(0, 50), QString::fromUtf8(text));
    return image;
  }
};

TEST_F(LabelDrawingTest, DoubleAccessCharacterDrawsOneAmpersand) {
  struct {
    std::string Caption;
    const char* Text;
  } cases[] = {{"a&&b", "a&b"}, {"&&", "&"}, {"&&&&x", "&&x"}, {"Fajl", "Fajl"}};
  for (const auto& [caption, text] : cases)
    EXPECT_TRUE(Ink(Drawn(caption)) == Ink(DrawnByQt(text))) << caption;
}

TEST_F(LabelDrawingTest, SingleAccessCharacterIsNotDrawnAndUnderlinesTheNextCharacter) {
  struct {
    std::string Caption;
    std::string Plain;
    const char* Before;  // the text before the marked character
    const char* Marked;
  } cases[] = {{"&Fajl", "Fajl", "", "F"}, {"Ment&es", "Mentes", "Ment", "e"}};
  QFontMetrics metrics = Metrics();
  for (const auto& [caption, plain, before, marked] : cases) {
    QImage underlined = Drawn(caption);
    QImage drawn = Drawn(plain);
    ASSERT_EQ(underlined.size(), drawn.size()) << caption;
    // For "Ment&es" the mark must lie between the widths of "Ment" and "Mente"; for "&Fajl" it
    // starts at 0.
    int from = metrics.horizontalAdvance(before);
    int to = metrics.horizontalAdvance(QString(before) + marked);
    // The pixels that the mark adds, and the lowest ink of the marked character itself.
    QRect added;
    int characterBottom = 0;
    QRgb background = drawn.pixel(0, 0);
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) {
        if (underlined.pixel(x, y) != drawn.pixel(x, y)) added |= QRect(x, y, 1, 1);
        // Rows are visited downwards, so the last one stored is the character's lowest.
        if (x >= from && x < to && drawn.pixel(x, y) != background) characterBottom = y;
      }
    EXPECT_FALSE(added.isEmpty()) << caption << ": nothing underlined";
    EXPECT_GE(added.left(), from) << caption;
    EXPECT_LE(added.right(), to) << caption;
    // One pixel of slack allows for rounding at the line's ends.
    EXPECT_GE(added.width(), to - from - 1) << caption;
    EXPECT_LE(added.height(), 2) << caption << ": a line";
    EXPECT_GT(added.top(), characterBottom) << caption << ": below the character";
  }
}

TEST_F(LabelTest, KeepsItsLeftAndTopWhenItFits) {
  Label->SetLeft(5);
  Label->SetTop(7);
  Label->SetCaption("ujra");
  EXPECT_EQ(Label->Left(), 5);
  EXPECT_EQ(Label->Top(), 7);
}

}  // namespace
