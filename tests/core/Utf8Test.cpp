/*
 * Checks that ValidUtf8 passes valid UTF-8 through and puts U+FFFD in place of invalid bytes.
 */
#include "core/Utf8.h"

#include <gtest/gtest.h>

namespace {

// The replacement is counted by bytes, not by sequences: the cut "\xe2\x82" gives two U+FFFD, not
// one. The surrogate neighbours U+D7FF and U+E000 must pass, while U+D800 itself gives three
// replacements.
TEST(ValidUtf8Test, KeepsValidUtf8AndReplacesEachByteOfAnInvalidSequence) {
  const std::string R = "\xef\xbf\xbd";  // U+FFFD
  struct {
    const char* Name;
    std::string Bytes;
    std::string Valid;
  } cases[] = {
      {"ASCII", "/home/anna", "/home/anna"},
      {"two- to four-byte", "\xc3\xa1 \xe2\x82\xac \xf0\x9f\x98\x80",
       "\xc3\xa1 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"around the surrogates", "\xed\x9f\xbf\xee\x80\x80", "\xed\x9f\xbf\xee\x80\x80"},
      {"U+10FFFF", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"Windows-1250", "/tmp/\xe1rv\xedz", "/tmp/" + R + "rv" + R + "z"},
      {"overlong C1", "\xc1\xbb", R + R},
      {"overlong three-byte", "\xe0\x80\x80", R + R + R},
      {"surrogate", "\xed\xa0\x80", R + R + R},
      {"lead F5", "\xf5\x80\x80\x80", R + R + R + R},
      {"above U+10FFFF", "\xf4\x90\x80\x80", R + R + R + R},
      {"cut at the end", "a\xe2\x82", "a" + R + R},
      {"cut before ASCII", "\xc3x", R + "x"},
  };
  for (const auto& [name, bytes, valid] : cases) EXPECT_EQ(ValidUtf8(bytes), valid) << name;
}

}  // namespace
