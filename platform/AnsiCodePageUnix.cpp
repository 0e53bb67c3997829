#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/AnsiCodePage.h"

QString DecodeWindows1250(std::string_view bytes) {
  QStringDecoder decoder("WINDOWS-1250");
  return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// One character at a time, since the converter marks a character that the code page lacks
// with a byte of its own choosing.
std::string EncodeWindows1250(QStringView text) {
  QStringEncoder encoder("WINDOWS-1250");
  std::string bytes;
  for (qsizetype at = 0; at < text.size();) {
    qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    QByteArray encoded = encoder(text.sliced(at, length));
    if (encoder.hasError()) {
      encoded = "?";
      encoder = QStringEncoder("WINDOWS-1250");  // resetState() leaves the error standing
    }
    bytes.append(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    at += length;
  }
  return bytes;
}
