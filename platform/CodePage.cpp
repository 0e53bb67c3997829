#include "platform/CodePage.h"

#include <iconv.h>

#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <string_view>

namespace {

constexpr const char* AnsiCodePage = "WINDOWS-1250";

bool IsUtf8WithMultiByteSequence(std::string_view bytes) {
  bool multiByte = std::any_of(bytes.begin(), bytes.end(),
                               [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
  if (!multiByte) return false;
  // Decodes as the result becomes a string. Stateless, so that a sequence cut off at the end
  // counts as an error too.
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString decoded = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return !decoder.hasError();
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
