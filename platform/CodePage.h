#pragma once

#include <string>

#include "base/TextCut.h"

class QString;

// The program's strings are bytes in the ANSI code page, Windows-1250. They become Unicode only
// here, where Qt draws or measures them, and typed text becomes bytes again here.

// A string that is valid UTF-8 and holds a multi-byte sequence is shown as UTF-8, since today's
// editors save so; every other string as Windows-1250. The bytes themselves never change.
// A piece of a longer text may begin and end inside a character where it was cut: up to three
// continuation bytes at a cut start and an incomplete sequence at a cut end are dropped from
// the display, and the piece is UTF-8 when the rest of it is.
QString ToDisplay(const std::string& bytes, TTextCut cut = {});

// Unicode text as Windows-1250 bytes; a character that the code page lacks becomes "?".
std::string FromDisplay(const QString& text);

// Windows-1250 bytes with each letter in lower case by the code page's own case rule; every other
// byte, an undefined one among them, stays as it is.
std::string AnsiLowerCase(const std::string& bytes);

// UTF-8 text, such as that of a stored layout, as Windows-1250 bytes.
std::string Utf8ToAnsi(const std::string& utf8);
