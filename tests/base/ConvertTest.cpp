/*
 * Checks the conversions between text and 32-bit integers: which forms StrToInt accepts, what its
 * error says, and how IntToStr writes the limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Convert.h"
#include "base/Exceptions.h"

namespace {

struct TConvertCase {
  std::string Text;
  bool Valid;
  std::int32_t Value;
};

// Leading spaces are skipped, but a trailing space or a tab is an error. Hexadecimal digits may
// fill all 32 bits, so $FFFFFFFF reads as -1, and take no sign; decimals must lie within the
// signed range. Value is not looked at where Valid is false.
const TConvertCase ConvertCases[] = {
    {"12", true, 12},
    {" 12", true, 12},
    {"   -3", true, -3},
    {"12 ", false, 0},
    {"+7", true, 7},
    {"007", true, 7},
    {"0", true, 0},
    {"-0", true, 0},
    {"-3", true, -3},
    {"$1F", true, 31},
    {"x1F", true, 31},
    {"X1f", true, 31},
    {"0X1f", true, 31},
    {"0x1F", true, 31},
    {"$FFFFFFFF", true, -1},
    {"$80000000", true, INT32_MIN},
    {"$0000000FFFFFFFF", true, -1},
    {"$100000000", false, 0},
    {"$", false, 0},
    {"0x", false, 0},
    {"-$1F", false, 0},
    {"+$1F", false, 0},
    {"$1G", false, 0},
    {"2147483647", true, INT32_MAX},
    {"2147483648", false, 0},
    {"-2147483648", true, INT32_MIN},
    {"-2147483649", false, 0},
    {"00000000000000000000042", true, 42},
    {"99999999999999999999", false, 0},
    {"1.5", false, 0},
    {"1e3", false, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"\t12", false, 0},
    {"- 3", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"abc", false, 0},
    {"12abc", false, 0},
};

TEST(StrToIntTest, ConvertsOrRejectsEachForm) {
  for (const auto& [text, valid, value] : ConvertCases) {
    if (valid) {
      EXPECT_EQ(StrToInt(text), value) << "'" << text << "'";
    } else {
      EXPECT_THROW(StrToInt(text), EConvertError) << "'" << text << "'";
    }
  }
}

// The leading space of ' 12 ' would be skipped in conversion, yet the message must still show it.
TEST(StrToIntTest, ErrorQuotesTheTextExactlyAsTyped) {
  struct {
    std::string Text, Message;
  } cases[] = {{"abc", "'abc' is not a valid integer value"},
               {" 12 ", "' 12 ' is not a valid integer value"},
               {"", "'' is not a valid integer value"}};
  for (const auto& [text, message] : cases) {
    try {
      StrToInt(text);
      // Without this, a call that throws nothing would pass unnoticed.
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message, message);
    }
  }
}

TEST(IntToStrTest, WritesDecimalWithAMinus) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(31), "31");
  EXPECT_EQ(IntToStr(-3), "-3");
  // The lowest value has no positive counterpart in 32 bits, so it shows whether the minus is
  // handled without negating.
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

}  // namespace
