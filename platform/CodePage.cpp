#include "platform/CodePage.h"

#include "platform/AnsiCodePage.h"

#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <string_view>

namespace {

bool HoldsNonAsciiByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

// The text, when the bytes are valid UTF-8.
std::optional<QString> DecodedUtf8(std::string_view bytes) {
  // Decodes as the result becomes a string. Stateless, so that a sequence cut off at the end
  // counts as an error too.
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString decoded = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (decoder.hasError()) return std::nullopt;
  return decoded;
}

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// How many bytes a UTF-8 sequence that begins with this byte takes; 0 for a byte that begins none.
std::size_t SequenceLength(char byte) {
  auto lead = static_cast<unsigned char>(byte);
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

constexpr std::size_t LongestSequence = 4;

// The length of the sequence at the end that announces more bytes than follow it, else 0.
std::size_t IncompleteSequenceAtEnd(std::string_view bytes) {
  for (std::size_t length = 1; length < LongestSequence && length <= bytes.size(); ++length) {
    char byte = bytes[bytes.size() - length];
    if (IsContinuationByte(byte)) continue;
    return SequenceLength(byte) > length ? length : 0;
  }
  return 0;
}

// The bytes without the parts of characters that the cuts left at its ends.
std::string_view WithoutCutCharacters(std::string_view bytes, TTextCut cut) {
  if (cut.AtStart) {
    std::size_t partial = 0;
    while (partial < LongestSequence - 1 && partial < bytes.size() &&
           IsContinuationByte(bytes[partial]))
      ++partial;
    bytes.remove_prefix(partial);
  }
  if (cut.AtEnd) bytes.remove_suffix(IncompleteSequenceAtEnd(bytes));
  return bytes;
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

// A part of a character left by a cut is itself a sign of UTF-8, as a multi-byte sequence is.
QString ToDisplay(const std::string& bytes, TTextCut cut) {
  std::string_view kept = WithoutCutCharacters(bytes, cut);
  if (kept.size() < bytes.size() || HoldsNonAsciiByte(kept))
    if (std::optional<QString> utf8 = DecodedUtf8(kept)) return *utf8;
  return AnsiToUnicode(bytes);
}

std::string FromDisplay(const QString& text) { return EncodeWindows1250(text); }

// The code page has one byte for each character, so a letter's lower case takes its byte's place.
std::string AnsiLowerCase(const std::string& bytes) {
  QString text = DecodeWindows1250(bytes);
  if (static_cast<std::size_t>(text.size()) != bytes.size()) return bytes;
  std::string lowered = bytes;
  for (qsizetype at = 0; at < text.size(); ++at) {
    QString lower = text.sliced(at, 1).toLower();
    if (lower == text.sliced(at, 1)) continue;
    std::string encoded = EncodeWindows1250(lower);
    if (encoded.size() == 1 && encoded != "?") lowered[static_cast<std::size_t>(at)] = encoded[0];
  }
  return lowered;
}

std::string Utf8ToAnsi(const std::string& utf8) {
  return EncodeWindows1250(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
