#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>

#include "platform/Controls.h"
#include "platform/QtBridge.h"

#include "platform/CodePage.h"

namespace {

TEST(CodePageTest, ShowsUtf8AsUtf8AndEverythingElseAsWindows1250) {
  struct {
    std::string Bytes;
    const char* Shown;  // UTF-8
  } cases[] = {
      {"\xc3\xa1rv\xc3\xadzt\xc5\xb1r\xc5\x91", "árvíztűrő"},
      {"\xe1rv\xedzt\xfbr\xf5", "árvíztűrő"},
      {"\x8a\x9a\x8e\x9e", "ŠšŽž"},
      {"plain", "plain"},
      {"\xc3", "Ă"},
      {"\x81", "\xef\xbf\xbd"},
  };
  for (const auto& [bytes, shown] : cases)
    EXPECT_EQ(ToDisplay(bytes).toStdString(), shown) << bytes;
}

TEST(CodePageTest, TypedTextBecomesWindows1250Bytes) {
  EXPECT_EQ(FromDisplay(QString::fromUtf8("Őz 12")), "\xd5z 12");
  EXPECT_EQ(FromDisplay(QString::fromUtf8("€→")), "\x80?");
  EXPECT_EQ(Utf8ToAnsi("Kil\xc3\xa9p\xc3\xa9s"), "Kil\xe9p\xe9s");
}

TEST(CodePageTest, EveryDefinedByteComesBackAndTheFiveUndefinedOnesShowAsReplacement) {
  const std::string undefined = "\x81\x83\x88\x90\x98";
  for (int code = 0; code < 256; ++code) {
    std::string byte(1, static_cast<char>(code));
    QString shown = ToDisplay(byte);
    ASSERT_EQ(shown.size(), 1) << code;
    if (undefined.find(byte) != std::string::npos)
      EXPECT_EQ(shown[0], QChar::ReplacementCharacter) << code;
    else
      EXPECT_EQ(FromDisplay(shown), byte) << code;
  }
}

TEST(CodePageTest, ACharacterOutsideTheBasicPlaneBecomesOneQuestionMark) {
  EXPECT_EQ(FromDisplay(QString::fromUtf8("a\xf0\x9f\x98\x80"
                                          "b")),
            "a?b");
}

// What a label draws is told by its fit: as wide as the expected text, not as the other reading.
class DisplayRuleTest : public testing::Test {
 protected:
  DisplayRuleTest() { Label->Font.SetHeight(-16); }
  int Advance(const char* utf8) const {
    return QFontMetrics(ToQFont(Label->Font)).horizontalAdvance(QString::fromUtf8(utf8));
  }

  TComponent Owner{nullptr};
  TLabel* Label = new TLabel(&Owner);
};

TEST_F(DisplayRuleTest, OnlyValidUtf8WithAMultiByteSequenceIsShownAsUtf8) {
  struct {
    const char* Name;
    std::string Bytes;
    const char* Shown;     // UTF-8
    const char* NotShown;  // UTF-8: the other reading
  } cases[] = {
      {"two-byte", "\xc3\xa1rv\xc3\xadzt\xc5\xb1r\xc5\x91", "árvíztűrő", "ĂˇrvĂ\u00adztĹ±rĹ‘"},
      {"three-byte", "\xe2\x82\xac 5", "€ 5", "â‚¬ 5"},
      {"four-byte", "\xf0\x9d\x90\x80", "\U0001d400", "đť\ufffd€"},
      {"last before the surrogates", "x\xed\x9f\xbf", "x\ud7ff", "xíźż"},
      {"overlong C1", "\xc1\xbb", "Á»", "\ufffd\ufffd"},
      {"overlong C0", "\xc0\x80", "Ŕ€", "\ufffd\ufffd"},
      {"overlong three-byte", "\xe0\x80\x80", "ŕ€€", "\ufffd\ufffd\ufffd"},
      {"overlong four-byte", "\xf0\x80\x80\x80", "đ€€€", "\ufffd\ufffd\ufffd\ufffd"},
      {"first surrogate", "\xed\xa0\x80", "í\u00a0€", "\ufffd\ufffd\ufffd"},
      {"last surrogate", "\xed\xbf\xbf", "íżż", "\ufffd\ufffd\ufffd"},
      {"lead F5", "\xf5\x80\x80\x80", "ő€€€", "\ufffd\ufffd\ufffd\ufffd"},
      {"lead FF", "x\xff", "x˙", "x\ufffd"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "ô\ufffd€€", "\ufffd\ufffd\ufffd\ufffd"},
      {"cut two-byte at the end", "Szia \xc3", "Szia Ă", "Szia \ufffd"},
      {"cut three-byte", "\xe2\x82", "â‚", "\ufffd"},
      {"cut four-byte", "\xf0\x9f\x98", "đź\ufffd", "\ufffd"},
      {"cut lead before a valid sequence", "\xc3 x \xc3\xa1", "Ă x Ăˇ", "\ufffd x á"},
      {"lone continuation byte", "\x80 \xc3\xa1", "€ Ăˇ", "\ufffd á"},
  };
  for (const auto& [name, bytes, shown, notShown] : cases) {
    Label->SetCaption(bytes);
    EXPECT_EQ(Label->Width(), Advance(shown)) << name;
    EXPECT_NE(Label->Width(), Advance(notShown)) << name;
  }
}

}  // namespace
