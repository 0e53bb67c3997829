#pragma once

#include <QString>
#include <string>
#include <string_view>

// Windows-1250, the program's code page, through the system's own converter: the C library's
// iconv on Linux (AnsiCodePageUnix.cpp); Windows's on Windows (AnsiCodePageWindows.cpp), which
// has the code page whatever the system's ANSI code page is.

// The bytes that the code page leaves undefined come through as C1 controls.
QString DecodeWindows1250(std::string_view bytes);

// A character that the code page lacks becomes "?".
std::string EncodeWindows1250(QStringView text);

// The UTF-16 units of the character at that place: two for a pair of surrogates, else one (a
// lone surrogate is a character of its own).
inline qsizetype CharacterLength(QStringView text, qsizetype at) {
  return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2
                                                                                             : 1;
}
