/*
 * Reads the text form of a stored layout into a tree of objects, one line at a time. ParseLayout
 * keeps the objects not yet ended on a stack: an object line pushes, a property line adds to the
 * innermost, and an end line pops into the parent or, for the outermost, becomes the result.
 * ParseValue picks a value's kind by its first character, and the accessors of TLayoutValue throw
 * when asked for another kind. Text that does not fit ends in ELayoutError, mostly with its line
 * number.
 */
#include "platform/Layout.h"

#include <QFile>
#include <cctype>
#include <charconv>
#include <optional>
#include <sstream>

#include "platform/CodePage.h"

namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw ELayoutError("Layout line " + std::to_string(line) + ": " + what);
}

std::string Trimmed(const std::string& text) {
  // The carriage return counts as blank, so lines that end in CR LF parse like those that end in
  // LF.
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// 'It''s'#10'next' -> It's, a line feed, next.
std::string ParseString(const std::string& text, int line) {
  std::string utf8;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '\'') {
      for (++at;; ++at) {
        if (at >= text.size()) Fail(line, "unterminated string");
        if (text[at] != '\'') {
          utf8.push_back(text[at]);
        } else if (at + 1 < text.size() && text[at + 1] == '\'') {
          // A doubled quote stands for one quote; the index skips the first of the pair and the
          // loop then steps past the second.
          utf8.push_back(text[++at]);
        } else {
          ++at;
          break;
        }
      }
    } else if (text[at] == '#') {
      std::size_t end = at + 1;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      if (end == at + 1) Fail(line, "bad character code");
      utf8.push_back(static_cast<char>(std::stoi(text.substr(at + 1, end - at - 1))));
      at = end;
    } else {
      Fail(line, "bad string " + text);
    }
  }
  // Converted only when all pieces are joined, since the loop gathers single bytes and a UTF-8
  // character may take several.
  return Utf8ToAnsi(utf8);
}

TLayoutValue ParseValue(const std::string& text, int line) {
  TLayoutValue value;
  if (text.empty()) Fail(line, "missing value");
  if (text.front() == '\'' || text.front() == '#') {
    value.Kind = TLayoutValue::TKind::String;
    value.Text = ParseString(text, line);
  } else if (text.front() == '[') {
    // A lone [ fails here too, so the substr below always has two brackets to drop.
    if (text.back() != ']') Fail(line, "unterminated set " + text);
    value.Kind = TLayoutValue::TKind::Set;
    // [fsBold, fsItalic] loses its brackets and splits at the comma into fsBold and fsItalic; []
    // gives no items.
    std::stringstream items(text.substr(1, text.size() - 2));
    for (std::string item; std::getline(items, item, ',');)
      if (!Trimmed(item).empty()) value.Items.push_back(Trimmed(item));
  } else if (text.front() == '-' || std::isdigit(static_cast<unsigned char>(text.front()))) {
    value.Kind = TLayoutValue::TKind::Integer;
    value.Text = text;
    // Called for its check alone: 12x or a number too large for int throws now, not when the
    // property is first used.
    value.Integer();
  } else {
    value.Kind = TLayoutValue::TKind::Identifier;
    value.Text = text;
  }
  return value;
}

}  // namespace

int TLayoutValue::Integer() const {
  int result = 0;
  auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), result);
  // from_chars stops at the first character that is no digit, so the end must be compared too: 12x
  // would otherwise read as 12.
  if (Kind != TKind::Integer || error != std::errc() || end != Text.data() + Text.size())
    throw ELayoutError("Not an integer: " + Text);
  return result;
}

bool TLayoutValue::Boolean() const {
  if (Kind == TKind::Identifier && (Text == "True" || Text == "False")) return Text == "True";
  throw ELayoutError("Not a Boolean: " + Text);
}

const std::string& TLayoutValue::String() const {
  if (Kind != TKind::String) throw ELayoutError("Not a string: " + Text);
  return Text;
}

const std::string& TLayoutValue::Identifier() const {
  if (Kind != TKind::Identifier) throw ELayoutError("Not an identifier: " + Text);
  return Text;
}

TLayoutObject ParseLayout(const std::string& text) {
  std::vector<TLayoutObject> open;
  std::optional<TLayoutObject> root;
  std::stringstream lines(text);
  int number = 0;
  for (std::string raw; std::getline(lines, raw);) {
    ++number;
    std::string line = Trimmed(raw);
    if (line.empty()) continue;
    if (line.starts_with("object ")) {
      std::size_t colon = line.find(':');
      if (colon == std::string::npos) Fail(number, "expected object Name: TClass");
      // The root is set once the outermost object has ended, so this rejects a second top-level
      // object but no nested one.
      if (root) Fail(number, "text after the end of the layout");
      // In object Label1: TLabel the name starts at 7, after the keyword and its space, and the
      // colon is at 13, which leaves six characters, Label1.
      open.push_back({Trimmed(line.substr(7, colon - 7)), Trimmed(line.substr(colon + 1)), {}, {}});
    } else if (line == "end") {
      if (open.empty()) Fail(number, "end without object");
      // Moved out before the pop destroys it; after the pop the back of the stack is the parent.
      TLayoutObject done = std::move(open.back());
      open.pop_back();
      if (open.empty())
        root = std::move(done);
      else
        open.back().Children.push_back(std::move(done));
    } else {
      // The first equals sign splits the line, so Caption = 'a=b' keeps its value whole.
      std::size_t equals = line.find('=');
      if (equals == std::string::npos || open.empty()) Fail(number, "expected Property = value");
      open.back().Properties.emplace_back(Trimmed(line.substr(0, equals)),
                                          ParseValue(Trimmed(line.substr(equals + 1)), number));
    }
  }
  // An object still open lacks its end, and no root means that the text held no object at all.
  if (!open.empty() || !root) Fail(number, "the layout does not end");
  return std::move(*root);
}

TLayoutObject ReadLayoutResource(const std::string& className) {
  QFile resource(":/" + QString::fromStdString(className).toUpper());
  if (!resource.open(QIODevice::ReadOnly))
    throw EResNotFound("Resource " + className + " not found");
  return ParseLayout(resource.readAll().toStdString());
}
