// Any bytes, cut into chunks anywhere, give entries that obey the store's rules, and the same
// entries as the bytes read in one piece.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/MessageSplitter.h"
#include "core/Messages.h"

namespace {

// Aborts on a broken rule, which is how the fuzzer learns of a failure. The entries are copied
// out, since the next call empties the store.
std::vector<std::string> Split(std::string_view bytes, std::size_t chunkSize) {
  ReleaseMessages();
  TMessageSplitter splitter;
  for (std::size_t at = 0; at < bytes.size(); at += chunkSize)
    if (!splitter.Feed(bytes.substr(at, chunkSize))) break;
  splitter.Finish();
  if (MessageCount < -1 || MessageCount >= MessageCapacity) std::abort();
  std::vector<std::string> entries;
  for (std::int32_t slot = 0; slot < MessageCapacity; ++slot) {
    const std::string& entry = Messages[slot];
    if (slot > MessageCount && !entry.empty()) std::abort();
    if (entry.size() > MessageMaxLength) std::abort();
    // The explicit length 3 is needed because the first character is a NUL, which would otherwise
    // end the set at once.
    if (entry.find_first_of(std::string_view("\0\n\r", 3)) != std::string::npos) std::abort();
    if (slot <= MessageCount) entries.push_back(entry);
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks a chunk size from 1 to 64, so 200 gives 1 + 8 = 9; the rest is the text.
  std::size_t chunkSize = 1 + data[0] % 64;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The + 1 keeps the step above 0 for empty text.
  if (Split(bytes, chunkSize) != Split(bytes, bytes.size() + 1)) std::abort();
  ReleaseMessages();
  return 0;
}
