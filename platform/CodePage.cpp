#include "platform/CodePage.h"

#include <iconv.h>

#include <QString>
#include <cerrno>
#include <string_view>

namespace {

constexpr const char* AnsiCodePage = "WINDOWS-1250";

bool IsUtf8WithMultiByteSequence(std::string_view bytes) {
  bool multiByte = false;
  for (std::size_t at = 0; at < bytes.size();) {
    unsigned char lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || at + length > bytes.size()) return false;
    for (std::size_t next = 1; next < length; ++next)
      if ((static_cast<unsigned char>(bytes[at + next]) & 0xC0) != 0x80) return false;
    multiByte = multiByte || length > 1;
    at += length;
  }
  // QString::fromUtf8 settles overlong forms and surrogates; the shape check is enough here.
  return multiByte;
}

// Converts with iconv; a byte or character that the target lacks becomes the replacement.
std::string Convert(const char* to, const char* from, std::string_view input,
                    std::string_view replacement) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(input);
  std::string output;
  char buffer[1024];
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    output.append(buffer, static_cast<std::size_t>(out - buffer));
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // Skip one unconvertible unit: a byte, or a whole UTF-8 character.
      std::size_t skip = 1;
      if (std::string_view(from) == "UTF-8")
        while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
      output.append(replacement);
      in += skip;
      inLeft -= skip;
    }
  }
  iconv_close(converter);
  return output;
}

}  // namespace

QString ToDisplay(const std::string& bytes) {
  if (IsUtf8WithMultiByteSequence(bytes)) return QString::fromUtf8(bytes.data(), bytes.size());
  std::string utf8 = Convert("UTF-8", AnsiCodePage, bytes, "\xEF\xBF\xBD");
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromDisplay(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

std::string Utf8ToAnsi(const std::string& utf8) {
  return Convert(AnsiCodePage, "UTF-8", utf8, "?");
}
