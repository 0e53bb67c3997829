#include "core/Messages.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/Exceptions.h"
#include "core/MessageSplitter.h"
#include "core/Utf8.h"

constinit TMessageStore<MessageCapacity> Messages;
std::int32_t MessageCount = 0;
std::array<TTextCut, MessageCapacity> MessageCuts;

namespace {

namespace fs = std::filesystem;

// As UTF-8: on Windows, where names are Unicode, string() would give the ANSI code page.
std::string CurrentFolder() {
  std::error_code error;
  std::u8string folder = fs::current_path(error).u8string();
  return error ? std::string(".") : std::string(folder.begin(), folder.end());
}

// The message stays UTF-8 throughout, so that it is shown as UTF-8 whatever the bytes of the
// folder's name or the system's reason.
std::string OpenErrorMessage(const std::string& name, const std::string& reason) {
  return "Az üzenetfájl (" + name +
         ") nem nyitható meg ebben a mappában: " + ValidUtf8(CurrentFolder()) + " (" +
         ValidUtf8(reason) + ")";
}

[[noreturn]] void RaiseOpenError(const char* name, const std::string& reason) {
  throw EFOpenError(OpenErrorMessage(name, reason));
}

// The exact name, else the lower-case one (found only where the file system tells case apart).
const char* FindMessageFile(fs::file_status& status) {
  for (const char* name : {MessageFileName, MessageFileNameLowerCase}) {
    std::error_code error;
    status = fs::status(name, error);
    if (status.type() != fs::file_type::not_found) return name;
  }
  RaiseOpenError(MessageFileName, std::strerror(ENOENT));
}

// Opens for reading only. What is not a file is refused before it is opened: opening a named
// pipe would wait for a writer, and Windows cannot open a folder at all.
std::ifstream OpenMessageFile() {
  fs::file_status status;
  const char* name = FindMessageFile(status);
  if (fs::is_directory(status)) RaiseOpenError(name, std::strerror(EISDIR));
  if (fs::is_fifo(status)) RaiseOpenError(name, "Is a named pipe");
  errno = 0;
  std::ifstream file(name, std::ios::binary);
  if (!file) RaiseOpenError(name, errno != 0 ? std::strerror(errno) : "Cannot be opened");
  return file;
}

}  // namespace

void LoadMessages() {
  std::ifstream file = OpenMessageFile();
  TMessageSplitter splitter;
  std::array<char, 64 * 1024> buffer;
  // End of file and a read error both end the text where it stands.
  while (file.read(buffer.data(), buffer.size()) || file.gcount() > 0) {
    std::string_view chunk(buffer.data(), static_cast<std::size_t>(file.gcount()));
    if (!splitter.Feed(chunk)) break;
  }
  splitter.Finish();
}

void ReleaseMessages() {
  Messages.Clear();
  MessageCuts.fill({});
  MessageCount = 0;
}
