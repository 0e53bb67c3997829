#include "platform/CodePage.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>
#include <string_view>

namespace {

constexpr const char* AnsiCodePage = "WINDOWS-1250";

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

// Windows-1250 through Qt's converter, which ICU backs. A Qt without ICU (Qt's own Windows
// builds) knows only the system's ANSI code page, which a Central European Windows sets to
// Windows-1250.
template <typename TConverter>
TConverter AnsiConverter() {
  TConverter converter(AnsiCodePage);
  if (!converter.isValid()) converter = TConverter(QStringConverter::System);
  return converter;
}

// The bytes that the code page leaves undefined come through as C1 controls; they are shown as
// the replacement character.
QString AnsiToUnicode(std::string_view bytes) {
  QByteArrayView input(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QStringDecoder decoder = AnsiConverter<QStringDecoder>();
  QString text = decoder(input);
  for (QChar& character : text)
    if (character.unicode() >= 0x80 && character.unicode() <= 0x9F)
      character = QChar::ReplacementCharacter;
  return text;
}

// One character at a time, since the converter marks a character that the code page lacks
// with a byte of its own choosing; here it becomes "?".
std::string UnicodeToAnsi(QStringView text) {
  QStringEncoder encoder = AnsiConverter<QStringEncoder>();
  std::string bytes;
  for (qsizetype at = 0; at < text.size();) {
    qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    QByteArray encoded = encoder(text.sliced(at, length));
    if (encoder.hasError()) {
      encoded = "?";
      encoder = AnsiConverter<QStringEncoder>();  // resetState() leaves the error standing
    }
    bytes.append(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    at += length;
  }
  return bytes;
}

}  // namespace

QString ToDisplay(const std::string& bytes) {
  if (std::optional<QString> utf8 = DecodedUtf8WithMultiByteSequence(bytes)) return *utf8;
  return AnsiToUnicode(bytes);
}

std::string FromDisplay(const QString& text) { return UnicodeToAnsi(text); }

std::string Utf8ToAnsi(const std::string& utf8) {
  return UnicodeToAnsi(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
