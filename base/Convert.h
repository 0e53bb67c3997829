#pragma once

#include <cstdint>
#include <string>

// Decimal text, with a "-" in front of negative values.
std::string IntToStr(std::int32_t value);

// Leading blanks, then a decimal number from -2147483648 to 2147483647, or "$", "x", "X",
// "0x" or "0X" and up to 32 bits of hexadecimal digits taken as a two's-complement pattern.
// Anything else raises EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);
