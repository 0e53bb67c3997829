#pragma once

// Which ends of a piece of text were made by cutting a longer text at a fixed length, rather
// than being the text's own ends. A cut can fall inside a character of several bytes.
struct TTextCut {
  bool AtStart = false;
  bool AtEnd = false;

  bool operator==(const TTextCut&) const = default;
};
