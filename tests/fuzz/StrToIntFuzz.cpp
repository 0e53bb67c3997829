// Any text either converts to the value that a plain reading of the rules gives, or fails with
// the conversion error that quotes it; nothing else can happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "base/Convert.h"
#include "base/Exceptions.h"

namespace {

// An independent model of the conversion: leading spaces are allowed, trailing ones are not, and
// nullopt means that StrToInt must throw.
std::optional<std::int32_t> Expected(const std::string& text) {
  static const std::regex decimal("^ *([+-]?)([0-9]+)$");
  static const std::regex hexadecimal("^ *(\\$|x|X|0x|0X)([0-9A-Fa-f]+)$");
  std::smatch match;
  if (std::regex_match(text, match, decimal)) {
    std::string digits = match[2].str();
    // For "000" the search finds nothing and the minimum is 2, so one zero stays and the digits
    // are never empty.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    // Ten digits always fit in long long, so this check keeps std::stoll from throwing on long
    // input.
    if (digits.size() > 10) return std::nullopt;
    long long value = std::stoll(digits) * (match[1] == "-" ? -1 : 1);
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
  }
  if (std::regex_match(text, match, hexadecimal)) {
    std::string digits = match[2].str();
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > 8) return std::nullopt;
    // Eight hexadecimal digits wrap into the sign, so "$FFFFFFFF" is -1, whereas a decimal
    // 4294967295 is refused above.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoull(digits, nullptr, 16)));
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<std::int32_t> expected = Expected(text);
  try {
    std::int32_t value = StrToInt(text);
    if (!expected || *expected != value) std::abort();
    // The text made from a result must convert back to the same number.
    if (StrToInt(IntToStr(value)) != value) std::abort();
  } catch (const EConvertError& error) {
    if (expected || error.Message != "'" + text + "' is not a valid integer value") std::abort();
  }
  return 0;
}
