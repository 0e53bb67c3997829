#pragma once

#include <string>
#include <string_view>

// The text with every byte that is no part of a valid UTF-8 sequence replaced by U+FFFD (in
// UTF-8), so that the result is valid UTF-8 throughout.
std::string ValidUtf8(std::string_view bytes);
