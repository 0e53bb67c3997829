/*
 * Checks the conversions between the program's bytes and displayed text, and the rule that chooses
 * between UTF-8 and Windows-1250. The first tests call the conversion functions directly,
 * DisplayRuleTest measures what a label shows, and LongLinePiecesTest sends long lines through
 * TMessageSplitter and passes each stored entry with its cut marks to ToDisplay. That last group
 * shares the global message store, so it has to be released between lines.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>
#include <cstring>
#include <string>
#include <vector>

#include "core/MessageSplitter.h"
#include "core/Messages.h"
#include "platform/Label.h"
#include "platform/QtBridge.h"

#include "platform/CodePage.h"

namespace {

using TPieces = std::vector<std::string>;

// A lone "\xc3" is an unfinished UTF-8 sequence, so it is read as the Windows-1250 letter; "\x81"
// is valid in neither and shows as U+FFFD.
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

// No single offset does this: 0xC1 goes to 0xE1, 0x8A to 0x9A, and 0xA5 to 0xB9.
TEST(CodePageTest, LowerCaseFollowsTheCodePage) {
  struct {
    std::string Bytes;
    std::string Lowered;
  } cases[] = {
      {"TARVONI 12!", "tarvoni 12!"},
      {"\xc1\xc9\xcd\xd3\xd6\xd5\xda\xdc\xdb",
       "\xe1\xe9\xed\xf3\xf6\xf5\xfa\xfc\xfb"},                          // ÁÉÍÓÖŐÚÜŰ
      {"\x8a\x8c\x8d\x8e\x8f\xa3\xa5", "\x9a\x9c\x9d\x9e\x9f\xb3\xb9"},  // ŠŚŤŽŹŁĄ
      {"\xe1\xdf\xb5", "\xe1\xdf\xb5"},                  // á, ß and µ have no other case
      {"\x81\x83\x88\x90\x98", "\x81\x83\x88\x90\x98"},  // undefined bytes stay
      {"", ""},
  };
  for (const auto& [bytes, lowered] : cases) EXPECT_EQ(AnsiLowerCase(bytes), lowered) << bytes;
}

// The euro sign has the byte 0x80 in Windows-1250; the arrow has none and becomes "?".
TEST(CodePageTest, TypedTextBecomesWindows1250Bytes) {
  EXPECT_EQ(FromDisplay(QString::fromUtf8("Őz 12")), "\xd5z 12");
  EXPECT_EQ(FromDisplay(QString::fromUtf8("€→")), "\x80?");
  EXPECT_EQ(Utf8ToAnsi("Kil\xc3\xa9p\xc3\xa9s"), "Kil\xe9p\xe9s");
}

// A single byte from 0x80 up is never complete UTF-8, so each of them takes the Windows-1250 path,
// and the bytes below are the same in both.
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

// The emoji is two UTF-16 units in a QString, so a conversion unit by unit would give two question
// marks.
TEST(CodePageTest, ACharacterOutsideTheBasicPlaneBecomesOneQuestionMark) {
  EXPECT_EQ(FromDisplay(QString::fromUtf8("a\xf0\x9f\x98\x80"
                                          "b")),
            "a?b");
}

// A lone surrogate, which an input method may still hand over, is a character of its own: one
// "?", and the character after it stays.
TEST(CodePageTest, ALoneSurrogateBecomesOneQuestionMark) {
  // A high surrogate counts alone unless a low one follows directly. In the last case the pair
  // gives one "?" and the spare low surrogate another.
  struct {
    const char* Name;
    std::u16string Text;
    std::string Bytes;
  } cases[] = {
      {"high at the end", u"a\xD800", "a?"},
      {"high before a letter", u"\xD800x", "?x"},
      {"two highs", u"\xD800\xD800x", "??x"},
      {"low", u"\xDC00x", "?x"},
      {"low after a pair", u"\xD83D\xDE00\xDC00", "??"},
  };
  for (const auto& [name, text, bytes] : cases)
    EXPECT_EQ(FromDisplay(QString::fromStdU16String(text)), bytes) << name;
}

// What a label draws is told by its fit: as wide as the expected text, not as the other reading.
class DisplayRuleTest : public testing::Test {
 protected:
  // The member initializers have run before this body, so Label already exists.
  DisplayRuleTest() { Label->Font.SetHeight(-16); }
  int Advance(const char* utf8) const {
    return QFontMetrics(ToQFont(Label->Font)).horizontalAdvance(QString::fromUtf8(utf8));
  }

  // Must stay declared before Label, whose initializer takes its address.
  TComponent Owner{nullptr};
  TLabel* Label = new TLabel(&Owner);
};

// One flaw turns the whole caption to Windows-1250, even beside a valid sequence: "\x80 \xc3\xa1"
// shows "€ Ăˇ". The invalid forms sit at the edges of the encoding: C1 BB would be an overlong
// U+007B, ED A0 80 is U+D800, and F4 90 80 80 is U+110000, just past the last code point.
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
    // Guards the check above, which would prove nothing if both readings were equally wide.
    EXPECT_NE(Label->Width(), Advance(notShown)) << name;
  }
}

// A long line cut into entries by the message store, each shown by the display rule as the
// ticker shows it.
class LongLinePiecesTest : public testing::Test {
 protected:
  void SetUp() override { ReleaseMessages(); }
  void TearDown() override { ReleaseMessages(); }

  // The line's entries as shown, in UTF-8; the entries themselves must hold the line's bytes.
  static TPieces ShownPieces(const std::string& line) {
    TMessageSplitter splitter;
    splitter.Feed(line + "\n");
    splitter.Finish();
    TPieces shown;
    std::string stored;
    for (std::int32_t slot = 0; slot <= MessageCount; ++slot) {
      // The cut marks let ToDisplay tell a character split by the length limit from bytes that are
      // simply invalid.
      shown.push_back(ToDisplay(Messages[slot], MessageCuts[slot]).toStdString());
      stored += Messages[slot];
    }
    // Only the display may drop parts of a split character; the store keeps them. This holds for
    // lines without NUL, carriage return or Ctrl-Z, which the splitter does not keep.
    EXPECT_EQ(stored, line) << "the entries keep the bytes of the line";
    ReleaseMessages();
    return shown;
  }

  // UTF-8 text of exactly the given number of bytes: Hungarian words, or only ASCII.
  static std::string Text(std::size_t bytes, bool hungarian) {
    // The Hungarian words take 14 bytes, so 299 bytes are 21 repeats and 5 full stops. Adding
    // whole repeats only means that no character is broken at the end.
    const std::string words = hungarian ? "\xc3\xa1rv\xc3\xadzt\xc5\xb1r\xc5\x91 " : "lorem ipsum ";
    std::string text;
    while (text.size() + words.size() <= bytes) text += words;
    return text + std::string(bytes - text.size(), '.');
  }
};

TEST_F(LongLinePiecesTest, ACutInsideACharacterDropsItsPartsAndLeavesBothPiecesUtf8) {
  const char* characters[] = {"\xc5\xb1", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};  // ű € 😀
  // In the ASCII text the split character is the only one of several bytes, so nothing else in the
  // piece hints at UTF-8.
  for (bool hungarian : {true, false}) {
    for (const char* character : characters) {
      const std::size_t length = std::strlen(character);
      // At 0 or the full length the cut falls beside the character, which then stays whole in one
      // piece. In between, both parts vanish: with "€" and 1, E2 ends the first piece and 82 AC
      // begins the second.
      for (std::size_t before = 0; before <= length; ++before) {  // its bytes in the first piece
        std::string head = Text(MessageMaxLength - before, hungarian);
        std::string tail = hungarian ? " f\xc3\xbar\xc3\xb3" : " furo";
        std::string whole = before == length ? character : "";
        std::string first = head + whole;
        std::string second = (before == 0 ? character : "") + tail;
        EXPECT_EQ(ShownPieces(head + character + tail), (TPieces{first, second}))
            << (hungarian ? "Hungarian" : "ASCII") << " text, " << before << " of " << length
            << " bytes before the cut";
      }
    }
  }
}

// The line has 1 + 300 * 4 = 1201 bytes. The first piece holds "A", 74 emoji and 3 bytes of the
// next; each of the following three begins with the missing byte and again ends with 3 odd ones.
// The last piece is a single continuation byte and shows as nothing.
TEST_F(LongLinePiecesTest, EveryPieceOfALongEmojiLineShowsOnlyWholeEmoji) {
  std::string emoji = "\xf0\x9f\x98\x80";
  std::string line = "A";
  for (int count = 0; count < 300; ++count) line += emoji;
  std::string inner;
  for (int count = 0; count < 74; ++count) inner += emoji;
  EXPECT_EQ(ShownPieces(line), (TPieces{"A" + inner, inner, inner, inner, ""}));
}

// Dropping is limited to what a cut can explain. A split character leaves at most three
// continuation bytes, so four at the start are a flaw, and a lead byte at the line's own end was
// not cut by the limit.
TEST_F(LongLinePiecesTest, AnyOtherFlawShowsThePieceAsWindows1250) {
  struct {
    const char* Name;
    std::string Line;
    std::size_t Piece;
    const char* Contains;  // UTF-8: what only the Windows-1250 reading shows
  } cases[] = {
      {"a Windows-1250 line",
       [] {
         std::string line;
         while (line.size() < 400) line += "\xe1rv\xedzt\xfbr\xf5 ";
         return line;
       }(),
       1, "\xc3\xa1rv\xc3\xadzt\xc5\xb1r\xc5\x91"},
      {"four continuation bytes after a cut",
       Text(299, true) + "\xf0\x9f\x98\x80\x80" + Text(20, true), 1, "\xe2\x82\xac\xe2\x82\xac"},
      {"a cut lead byte at a line's own end", Text(300, true) + "abc\xc3", 1, "abc\xc4\x82"},
      {"an invalid byte inside a cut piece", Text(150, true) + "\xff" + Text(200, true), 0,
       "\xcb\x99"},
  };
  for (const auto& [name, line, piece, contains] : cases) {
    ReleaseMessages();
    TMessageSplitter splitter;
    splitter.Feed(line + "\n");
    splitter.Finish();
    // Refers into the store, so it is valid only until the release at the start of the next round.
    const std::string& bytes = Messages[piece];
    std::string shown = ToDisplay(bytes, MessageCuts[piece]).toStdString();
    // Equal to the reading without cut marks, so no byte was dropped; the search below then shows
    // that this reading is Windows-1250.
    EXPECT_EQ(shown, ToDisplay(bytes).toStdString()) << name;
    EXPECT_NE(shown.find(contains), std::string::npos) << name << ": " << shown;
  }
}

}  // namespace
