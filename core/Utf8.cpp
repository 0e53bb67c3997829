/*
 * Checks the input one character at a time with a standard decoder. Sequences it accepts are
 * copied byte for byte; at a failure one byte gives way to U+FFFD and decoding tries again.
 */
#include "core/Utf8.h"

#include <cwchar>
#include <locale>

namespace {

constexpr const char* ReplacementCharacter = "\xEF\xBF\xBD";

bool IsSurrogate(char32_t character) { return character >= 0xD800 && character <= 0xDFFF; }

}  // namespace

std::string ValidUtf8(std::string_view bytes) {
  using TUtf8Codec = std::codecvt<char32_t, char8_t, std::mbstate_t>;
  const TUtf8Codec& codec = std::use_facet<TUtf8Codec>(std::locale::classic());
  std::u8string input(bytes.begin(), bytes.end());
  std::string valid;
  const char8_t* end = input.data() + input.size();
  for (const char8_t* at = input.data(); at < end;) {
    // One character at a time; the standard decoder lets encoded surrogates through.
    std::mbstate_t state{};
    const char8_t* next = at;
    char32_t character = 0;
    char32_t* written = &character;
    codec.in(state, at, end, next, &character, &character + 1, written);
    // Stepping a single byte lets decoding recover early: C3 41 gives U+FFFD and then A, while the
    // surrogate ED A0 80 gives U+FFFD three times.
    if (written == &character || IsSurrogate(character)) {
      valid += ReplacementCharacter;
      ++at;
    } else {
      valid.append(at, next);
      at = next;
    }
  }
  return valid;
}
