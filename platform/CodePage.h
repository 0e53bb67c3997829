#pragma once

#include <string>

class QString;

// The program's strings are bytes in the ANSI code page, Windows-1250. They become Unicode only
// here, where Qt draws or measures them, and typed text becomes bytes again here.

// A string that is valid UTF-8 and holds a multi-byte sequence is shown as UTF-8, since today's
// editors save so; every other string as Windows-1250. The bytes themselves never change.
QString ToDisplay(const std::string& bytes);

// Unicode text as Windows-1250 bytes; a character that the code page lacks becomes "?".
std::string FromDisplay(const QString& text);

// UTF-8 text, such as that of a stored layout, as Windows-1250 bytes.
std::string Utf8ToAnsi(const std::string& utf8);
