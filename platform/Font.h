#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QFont;
struct TLayoutValue;

using TFontStyles = unsigned;
inline constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;
enum class TFontPitch { fpDefault, fpVariable, fpFixed };

using TColor = std::uint32_t;  // 0x00BBGGRR, or a system colour with the top byte set
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr int DefaultCharset = 1;

// A font description. Height < 0 is the character height in pixels, Height > 0 the cell
// height. Every change of an attribute calls OnChange.
class TFont {
 public:
  TFont() = default;
  TFont(const TFont& other);
  TFont& operator=(const TFont&) = delete;

  const std::string& Name() const { return FaceName; }
  int Height() const { return PixelHeight; }
  int Charset() const { return CharacterSet; }
  TColor Color() const { return FontColor; }
  TFontStyles Style() const { return Styles; }
  TFontPitch Pitch() const { return FontPitch; }
  // Point size at the screen's resolution: -(Height * 72 / pixels per inch), rounded.
  int Size() const;

  void SetName(const std::string& name);
  void SetHeight(int height);
  void SetCharset(int charset);
  void SetColor(TColor color);
  void SetStyle(TFontStyles style);
  void SetPitch(TFontPitch pitch);
  void SetSize(int points);
  // Copies every attribute; calls OnChange once, and only when anything differs.
  void Assign(const TFont& source);
  bool operator==(const TFont& other) const;

  // Applies a layout property such as Name, Height, Charset, Color or Style.
  void SetProperty(const std::string& name, const TLayoutValue& value);

  std::function<void()> OnChange;

 private:
  template <class T>
  void Change(T& attribute, const T& value);

  std::string FaceName = "MS Sans Serif";
  int PixelHeight = -11;
  int CharacterSet = DefaultCharset;
  TColor FontColor = clWindowText;
  TFontStyles Styles = 0;
  TFontPitch FontPitch = TFontPitch::fpDefault;
};

// clBlue, clWindowText, clBtnFace or a number from a stored layout.
TColor ColorOf(const TLayoutValue& value);

// Windows-style rounding of a * b / c (named apart from the Windows function it stands in for).
int MulDivRounded(int a, int b, int c);
// The screen's pixels per inch.
int ScreenPixelsPerInch();
