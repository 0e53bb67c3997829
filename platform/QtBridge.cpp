#include "platform/QtBridge.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "platform/CodePage.h"

namespace {
constexpr TColor SystemColorFlag = 0x80000000;
// Ascent plus descent of a typical sans-serif face, in ems: turns a cell height into a size.
constexpr double CellHeightPerEm = 1.15;
constexpr const char* ClassicDialogFace = "MS Sans Serif";
constexpr const char* ClassicDialogSubstitute = "Liberation Sans";
// Qt's font metrics overflow for characters much larger than this (their ascent past 2^14
// pixels), and past 2^16 pixels Qt draws boxes instead of letters: larger fonts draw at this.
constexpr int LargestPixelSize = 10000;

// The classic dialog face of the stored layouts, where it is installed; else a face of nearly
// the same metrics, asked for by name: a missing face would send Qt through a search of every
// installed face for a stand-in before the first paint.
QString FamilyOf(const std::string& name) {
  if (name != ClassicDialogFace) return ToDisplay(name);
  static const bool installed =
      QFontDatabase::families().contains(ClassicDialogFace, Qt::CaseInsensitive);
  return installed ? ClassicDialogFace : ClassicDialogSubstitute;
}

}  // namespace

QColor ToQColor(TColor color) {
  if (color & SystemColorFlag) {
    QPalette palette = QApplication::palette();
    return color == clBtnFace ? palette.color(QPalette::Window)
                              : palette.color(QPalette::WindowText);
  }
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color) {
  return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
         static_cast<TColor>(color.blue()) << 16;
}

QFont ToQFont(const TFont& font) {
  QFont result(FamilyOf(font.Name()));
  int height = font.Height();
  int pixels = height < 0   ? -height
               : height > 0 ? static_cast<int>(std::lround(height / CellHeightPerEm))
                            : 11;
  // The classic dialog face's small bitmap sizes set text narrower than the outline face that
  // stands in for it: one pixel less keeps the stored label widths.
  if (font.Name() == ClassicDialogFace && pixels <= 11) pixels -= 1;
  result.setPixelSize(std::clamp(pixels, 1, LargestPixelSize));
  result.setBold(font.Style() & fsBold);
  result.setItalic(font.Style() & fsItalic);
  result.setUnderline(font.Style() & fsUnderline);
  result.setStrikeOut(font.Style() & fsStrikeOut);
  if (font.Pitch() == TFontPitch::fpFixed) result.setFixedPitch(true);
  return result;
}

namespace {

TFontStyles StylesOf(const QFont& font) {
  return (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
         (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
}

}  // namespace

void AssignChangedQFont(TFont& target, const QFont& before, const QFont& after) {
  TFont chosen(target);
  if (after.family() != before.family()) {
    chosen.SetName(FromDisplay(after.family()));
    chosen.SetPitch(QFontInfo(after).fixedPitch() ? TFontPitch::fpFixed : TFontPitch::fpDefault);
  }
  if (after.pointSize() != before.pointSize() && after.pointSize() > 0)
    chosen.SetSize(after.pointSize());
  TFontStyles changed = StylesOf(before) ^ StylesOf(after);
  chosen.SetStyle((target.Style() & ~changed) | (StylesOf(after) & changed));
  target.Assign(chosen);
}
