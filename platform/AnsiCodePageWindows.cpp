#include <windows.h>

#include "platform/AnsiCodePage.h"

namespace {

constexpr UINT Windows1250 = 1250;

}  // namespace

QString DecodeWindows1250(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  std::wstring wide(static_cast<std::size_t>(size), L'\0');  // one unit per byte in this code page
  const int length = MultiByteToWideChar(Windows1250, 0, bytes.data(), size, wide.data(), size);
  return QString::fromWCharArray(wide.data(), length);
}

// Each character that the code page lacks, a pair of surrogates included, becomes one "?".
std::string EncodeWindows1250(QStringView text) {
  std::string bytes;
  for (qsizetype at = 0; at < text.size();) {
    const int length = static_cast<int>(CharacterLength(text, at));
    char encoded[4];
    BOOL lacking = FALSE;
    const int size = WideCharToMultiByte(Windows1250, WC_NO_BEST_FIT_CHARS,
                                         reinterpret_cast<const wchar_t*>(text.utf16() + at),
                                         length, encoded, sizeof encoded, "?", &lacking);
    if (lacking || size <= 0)
      bytes += '?';
    else
      bytes.append(encoded, static_cast<std::size_t>(size));
    at += length;
  }
  return bytes;
}
