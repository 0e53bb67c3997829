#include <iconv.h>

#include <bit>
#include <cstring>
#include <string_view>

#include "platform/AnsiCodePage.h"

namespace {

// QString's units in the machine's own byte order, as UCS-2: glibc converts that itself, with no
// module to load, and rejects a surrogate as it rejects a character that the code page lacks.
constexpr const char* Ucs2 = std::endian::native == std::endian::little ? "UCS-2LE" : "UCS-2BE";

// The bytes that the code page leaves undefined. glibc rejects them; ICU and Windows read each
// as the C1 control of the same number and write that control back as the byte, and so do we.
constexpr std::u16string_view UndefinedBytes = u"\x81\x83\x88\x90\x98";

bool IsUndefinedByte(char16_t code) { return UndefinedBytes.find(code) != UndefinedBytes.npos; }

// A glibc converter, opened at its first use in a thread and kept: opening one loads the code
// page's module.
class TConverter {
 public:
  TConverter(const char* to, const char* from) : Descriptor(iconv_open(to, from)) {}
  ~TConverter() {
    if (Descriptor != reinterpret_cast<iconv_t>(-1)) iconv_close(Descriptor);
  }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;

  // Converts up to the end of the input or to the first unit it cannot convert, moving both
  // pointers on; true when it reached the end.
  bool Convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
    return iconv(Descriptor, const_cast<char**>(&in), &inLeft, &out, &outLeft) !=
           static_cast<std::size_t>(-1);
  }

  void Reset() { iconv(Descriptor, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t Descriptor;
};

TConverter& Decoder() {
  thread_local TConverter decoder(Ucs2, "CP1250");
  return decoder;
}

TConverter& Encoder() {
  thread_local TConverter encoder("CP1250", Ucs2);
  return encoder;
}

}  // namespace

// The code page has one character for each byte, so the text has as many units as the bytes.
QString DecodeWindows1250(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  const char* in = bytes.data();
  std::size_t inLeft = bytes.size();
  char* out = reinterpret_cast<char*>(text.data());
  std::size_t outLeft = bytes.size() * sizeof(char16_t);
  TConverter& decoder = Decoder();
  decoder.Reset();
  while (!decoder.Convert(in, inLeft, out, outLeft) && inLeft > 0) {
    const auto code = static_cast<char16_t>(static_cast<unsigned char>(*in));
    const char16_t shown = IsUndefinedByte(code) ? code : u'\xFFFD';
    std::memcpy(out, &shown, sizeof shown);
    out += sizeof shown;
    outLeft -= sizeof shown;
    ++in;
    --inLeft;
  }
  text.truncate(text.size() - static_cast<qsizetype>(outLeft / sizeof(char16_t)));
  return text;
}

// Each character that the code page lacks, a pair of surrogates included, becomes one "?".
std::string EncodeWindows1250(QStringView text) {
  std::string bytes(static_cast<std::size_t>(text.size()), '\0');
  const char16_t* units = text.utf16();
  const char* in = reinterpret_cast<const char*>(units);
  std::size_t inLeft = static_cast<std::size_t>(text.size()) * sizeof(char16_t);
  char* out = bytes.data();
  std::size_t outLeft = bytes.size();
  TConverter& encoder = Encoder();
  encoder.Reset();
  while (!encoder.Convert(in, inLeft, out, outLeft) && inLeft > 0) {
    const qsizetype at = reinterpret_cast<const char16_t*>(in) - units;
    *out++ = IsUndefinedByte(units[at]) ? static_cast<char>(units[at]) : '?';
    --outLeft;
    const std::size_t length =
        static_cast<std::size_t>(CharacterLength(text, at)) * sizeof(char16_t);
    in += length;
    inLeft -= length;
  }
  bytes.resize(bytes.size() - outLeft);
  return bytes;
}
