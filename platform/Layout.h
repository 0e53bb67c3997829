#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"

// A stored layout that names an unknown class, property, component or handler, or that does not
// parse: a programming error, reported with the name.
class ELayoutError : public Exception {
 public:
  using Exception::Exception;
};

// One property value of a stored layout: 12, -16, 'text'#10'more', bsNone, True, [fsBold].
struct TLayoutValue {
  enum class TKind { Integer, String, Identifier, Set };
  TKind Kind = TKind::Identifier;
  std::string Text;                // the integer's digits, the string's bytes, or the identifier
  std::vector<std::string> Items;  // the members of a set

  int Integer() const;
  bool Boolean() const;
  const std::string& String() const;
  const std::string& Identifier() const;
};

// The value that an identifier of the layout names, from a table such as {{"bsNone", bsNone}}.
template <class T>
T NamedValue(const TLayoutValue& value, std::initializer_list<std::pair<const char*, T>> names,
             const char* what) {
  for (const auto& [name, named] : names)
    if (value.Identifier() == name) return named;
  throw ELayoutError(std::string("Unknown ") + what + " " + value.Text);
}

struct TLayoutObject {
  std::string Name;
  std::string ClassName;
  std::vector<std::pair<std::string, TLayoutValue>> Properties;
  std::vector<TLayoutObject> Children;
};

// Parses the text of a stored layout. Strings become Windows-1250 bytes.
TLayoutObject ParseLayout(const std::string& text);

// The stored layout of a form class, compiled into the program under the upper-case class name
// (TForm1 -> TFORM1). Raises EResNotFound "Resource TForm1 not found" when there is none.
TLayoutObject ReadLayoutResource(const std::string& className);
