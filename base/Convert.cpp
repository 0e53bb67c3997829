/*
 * Converts 32-bit integers to text and back. ParseInteger picks the base from the prefix and
 * leaves the rest to one digit loop. The parsers report failure as an empty optional, which
 * StrToInt alone turns into an exception.
 */
#include "base/Convert.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/Exceptions.h"

namespace {

std::optional<int> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<std::int32_t> ParseHexadecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    std::optional<int> digit = HexDigitValue(c);
    if (!digit) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(*digit);
    // Tested after each digit, so value cannot overflow its 64 bits however long the text; leading
    // zeros cost nothing.
    if (value > 0xFFFF'FFFFu) return std::nullopt;
  }
  // FFFFFFFF becomes -1, 80000000 becomes -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The magnitude is built unsigned by the sign, so the negative side needs one more: 2147483648
  // passes only after "-".
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  // For empty or all-blank text the search gives npos; min limits it to the size, since removing
  // more is undefined.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  // A sign before the prefix ends in ParseDecimal, which rejects "-$10" at the "$".
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
    return ParseHexadecimal(text.substr(1));
  if (text.starts_with("0x") || text.starts_with("0X")) return ParseHexadecimal(text.substr(2));
  return ParseDecimal(text);
}

}  // namespace

std::string IntToStr(std::int32_t value) { return std::to_string(value); }

std::int32_t StrToInt(const std::string& text) {
  std::optional<std::int32_t> value = ParseInteger(text);
  if (!value) throw EConvertError("'" + text + "' is not a valid integer value");
  return *value;
}
