#include "platform/QtBridge.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <cmath>

#include "platform/CodePage.h"

namespace {
constexpr TColor SystemColorFlag = 0x80000000;
// Ascent plus descent of a typical sans-serif face, in ems: turns a cell height into a size.
constexpr double CellHeightPerEm = 1.15;
constexpr const char* ClassicDialogFace = "MS Sans Serif";
constexpr const char* ClassicDialogSubstitute = "Liberation Sans";
}  // namespace

void InstallFontSubstitutes() {
  QFont::insertSubstitution(ClassicDialogFace, ClassicDialogSubstitute);
}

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
  QFont result(ToDisplay(font.Name()));
  int height = font.Height();
  int pixels = height < 0   ? -height
               : height > 0 ? static_cast<int>(std::lround(height / CellHeightPerEm))
                            : 11;
  // The classic dialog face's small bitmap sizes set text narrower than the outline face that
  // stands in for it: one pixel less keeps the stored label widths.
  if (font.Name() == ClassicDialogFace && pixels <= 11) pixels -= 1;
  result.setPixelSize(std::max(pixels, 1));
  result.setBold(font.Style() & fsBold);
  result.setItalic(font.Style() & fsItalic);
  result.setUnderline(font.Style() & fsUnderline);
  result.setStrikeOut(font.Style() & fsStrikeOut);
  if (font.Pitch() == TFontPitch::fpFixed) result.setFixedPitch(true);
  return result;
}

void AssignQFont(TFont& target, const QFont& source) {
  TFont chosen(target);
  // The face that the current name resolves to keeps that name ("MS Sans Serif" stays).
  if (QFontInfo(ToQFont(target)).family() != source.family())
    chosen.SetName(FromDisplay(source.family()));
  int pixels = source.pixelSize() > 0 ? source.pixelSize()
                                      : MulDiv(static_cast<int>(std::lround(source.pointSizeF())),
                                               ScreenPixelsPerInch(), 72);
  chosen.SetHeight(-pixels);
  chosen.SetStyle((source.bold() ? fsBold : 0) | (source.italic() ? fsItalic : 0) |
                  (source.underline() ? fsUnderline : 0) | (source.strikeOut() ? fsStrikeOut : 0));
  chosen.SetPitch(source.fixedPitch() ? TFontPitch::fpFixed : TFontPitch::fpDefault);
  target.Assign(chosen);
}
