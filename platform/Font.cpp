/*
 * Holds a font's attributes and tells one listener, OnChange, when they change. The single setters
 * go through Change, SetSize by way of SetHeight, while Assign compares and copies the whole set
 * itself. SetProperty turns stored layout values into attributes and ends in the same setters, so
 * loading a layout notifies too; a property name it doesn't know raises ELayoutError.
 */
#include "platform/Font.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <map>

#include "platform/Layout.h"

// OnChange is not copied: the new font starts without a listener, so edits to a copy don't reach
// the original's.
TFont::TFont(const TFont& other)
    : FaceName(other.FaceName),
      PixelHeight(other.PixelHeight),
      CharacterSet(other.CharacterSet),
      FontColor(other.FontColor),
      Styles(other.Styles),
      FontPitch(other.FontPitch) {}

int MulDivRounded(int a, int b, int c) {
  if (c == 0) return -1;
  // The product is taken in double, so it can't overflow int on the way; halves round away from
  // zero, 2.5 to 3 and -2.5 to -3.
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

int ScreenPixelsPerInch() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

int TFont::Size() const { return -MulDivRounded(PixelHeight, 72, ScreenPixelsPerInch()); }

template <class T>
void TFont::Change(T& attribute, const T& value) {
  if (attribute == value) return;
  attribute = value;
  if (OnChange) OnChange();
}

void TFont::SetName(const std::string& name) { Change(FaceName, name); }
void TFont::SetHeight(int height) { Change(PixelHeight, height); }
void TFont::SetCharset(int charset) { Change(CharacterSet, charset); }
void TFont::SetColor(TColor color) { Change(FontColor, color); }
void TFont::SetStyle(TFontStyles style) { Change(Styles, style); }
void TFont::SetPitch(TFontPitch pitch) { Change(FontPitch, pitch); }
// The minus makes it a character height: 8 points at 96 pixels per inch is 10.67, stored as -11,
// which Size turns back (8.25) into 8.
void TFont::SetSize(int points) { SetHeight(-MulDivRounded(points, ScreenPixelsPerInch(), 72)); }

bool TFont::operator==(const TFont& other) const {
  return FaceName == other.FaceName && PixelHeight == other.PixelHeight &&
         CharacterSet == other.CharacterSet && FontColor == other.FontColor &&
         Styles == other.Styles && FontPitch == other.FontPitch;
}

void TFont::Assign(const TFont& source) {
  if (*this == source) return;
  // Written directly, not through the setters, so that OnChange runs once all are in place and
  // never sees a half-copied font.
  FaceName = source.FaceName;
  PixelHeight = source.PixelHeight;
  CharacterSet = source.CharacterSet;
  FontColor = source.FontColor;
  Styles = source.Styles;
  FontPitch = source.FontPitch;
  if (OnChange) OnChange();
}

TColor ColorOf(const TLayoutValue& value) {
  if (value.Kind == TLayoutValue::TKind::Integer) return static_cast<TColor>(value.Integer());
  return NamedValue<TColor>(value,
                            {{"clBlue", clBlue},
                             {"clBlack", clBlack},
                             {"clWindowText", clWindowText},
                             {"clBtnFace", clBtnFace}},
                            "colour");
}

namespace {

TFontStyles StylesOf(const TLayoutValue& value) {
  static const std::map<std::string, TFontStyles> names = {{"fsBold", fsBold},
                                                           {"fsItalic", fsItalic},
                                                           {"fsUnderline", fsUnderline},
                                                           {"fsStrikeOut", fsStrikeOut}};
  // Each listed name adds its bit: fsBold and fsItalic give 1 | 2 = 3, and an empty list gives 0,
  // no style.
  TFontStyles styles = 0;
  for (const std::string& item : value.Items) {
    auto found = names.find(item);
    if (found == names.end()) throw ELayoutError("Unknown font style " + item);
    styles |= found->second;
  }
  return styles;
}

int CharsetOf(const TLayoutValue& value) {
  if (value.Kind == TLayoutValue::TKind::Integer) return value.Integer();
  return NamedValue<int>(
      value,
      {{"DEFAULT_CHARSET", DefaultCharset}, {"ANSI_CHARSET", 0}, {"EASTEUROPE_CHARSET", 238}},
      "charset");
}

}  // namespace

void TFont::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Name") return SetName(value.String());
  if (name == "Height") return SetHeight(value.Integer());
  if (name == "Charset") return SetCharset(CharsetOf(value));
  if (name == "Color") return SetColor(ColorOf(value));
  if (name == "Style") return SetStyle(StylesOf(value));
  throw ELayoutError("Unknown font property " + name);
}
