#include <gtest/gtest.h>

#include <QString>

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

}  // namespace
