#include "platform/CodePage.h"

#include "platform/AnsiCodePage.h"

#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// The text, when the bytes are valid UTF-8 and hold a multi-byte sequence.
std::optional<QString> DecodedUtf8WithMultiByteSequence(std::string_view bytes) {
  bool multiByte = std::any_of(bytes.begin(), bytes.end(),
                               [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
  if (!multiByte) return std::nullopt;
  // Decodes as the result becomes a string. Stateless, so that a sequence cut off at the end
  // counts as an error too.
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString decoded = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (decoder.hasError()) return std::nullopt;
  return decoded;
}

// The bytes that the code page leaves undefined come through as C1 controls; they are shown as
// the replacement character.
QString AnsiToUnicode(std::string_view bytes) {
  QString text = DecodeWindows1250(bytes);
  for (QChar& character : text)
    if (character.unicode() >= 0x80 && character.unicode() <= 0x9F)
      character = QChar::ReplacementCharacter;
  return text;
}

}  // namespace

QString ToDisplay(const std::string& bytes) {
  if (std::optional<QString> utf8 = DecodedUtf8WithMultiByteSequence(bytes)) return *utf8;
  return AnsiToUnicode(bytes);
}

std::string FromDisplay(const QString& text) { return EncodeWindows1250(text); }

std::string Utf8ToAnsi(const std::string& utf8) {
  return EncodeWindows1250(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
