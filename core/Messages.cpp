#include "core/Messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/Exceptions.h"
#include "core/MessageSplitter.h"
#include "core/Utf8.h"

std::array<std::string, MessageCapacity> Messages;
std::int32_t MessageCount = 0;

namespace {

std::string CurrentFolder() {
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  return error ? std::string(".") : folder;
}

// The message stays UTF-8 throughout, so that it is shown as UTF-8 whatever the bytes of the
// folder's name or the system's reason.
std::string OpenErrorMessage(const std::string& name, const std::string& reason) {
  return "Az üzenetfájl (" + name +
         ") nem nyitható meg ebben a mappában: " + ValidUtf8(CurrentFolder()) + " (" +
         ValidUtf8(reason) + ")";
}

[[noreturn]] void RaiseOpenError(const char* name, int error) {
  throw EFOpenError(OpenErrorMessage(name, std::strerror(error)));
}

// Opens for reading only. O_NONBLOCK keeps a named pipe without a writer from blocking start-up.
int OpenMessageFile() {
  const char* name = MessageFileName;
  int file = open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0 && errno == ENOENT) {
    file = open(MessageFileNameLowerCase, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file >= 0 || errno != ENOENT) name = MessageFileNameLowerCase;
  }
  if (file < 0) RaiseOpenError(name, errno);
  struct stat status {};
  if (fstat(file, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(file);
    RaiseOpenError(name, EISDIR);
  }
  fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
  return file;
}

}  // namespace

void LoadMessages() {
  int file = OpenMessageFile();
  TMessageSplitter splitter;
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    ssize_t count = read(file, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    // End of file and a read error both end the text where it stands.
    if (count <= 0) break;
    if (!splitter.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)))) break;
  }
  splitter.Finish();
  close(file);
}

void ReleaseMessages() {
  for (std::string& message : Messages) std::string().swap(message);
  MessageCount = 0;
}
