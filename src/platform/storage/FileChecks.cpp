#include "platform/storage/FileChecks.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ws {
namespace {

// Names tried for a bad file before giving up; a player never gathers this many.
constexpr int kMaxAsideNames = 100;
constexpr std::size_t kReadChunkBytes = 16 * 1024;

BoundedRead Status(ReadStatus status, std::string error) {
  BoundedRead result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

std::string Errno() { return std::strerror(errno); }

// rename that refuses to replace `to`. File systems without the no-replace flag get a check
// first; the game is the only writer in its folder, so the gap between the two is harmless.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat ignored {};
  if (::lstat(to.c_str(), &ignored) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

BoundedRead ReadRegularFile(const std::string& path, std::uintmax_t max_bytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Status(ReadStatus::kMissing, "no such file");
    return Status(ReadStatus::kUnreadable, Errno());
  }
  if (!S_ISREG(info.st_mode)) return Status(ReadStatus::kNotRegular, "not a regular file");
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes)
    return Status(ReadStatus::kTooLarge, "larger than " + std::to_string(max_bytes) + " bytes");

  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Status(ReadStatus::kUnreadable, Errno());
  // The name may have been swapped for something else between the stat and the open.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Status(ReadStatus::kNotRegular, "not a regular file");
  }
  BoundedRead result;
  result.status = ReadStatus::kOk;
  std::uint8_t chunk[kReadChunkBytes];
  while (true) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      result = Status(ReadStatus::kUnreadable, Errno());
      break;
    }
    if (got == 0) break;
    result.bytes.insert(result.bytes.end(), chunk, chunk + got);
    if (result.bytes.size() > max_bytes) {  // grew since the stat
      result = Status(ReadStatus::kTooLarge, "larger than " + std::to_string(max_bytes) + " bytes");
      break;
    }
  }
  ::close(fd);
  return result;
}

std::optional<std::string> MoveAsideToFreeName(const std::string& path, const std::string& suffix,
                                               std::string* error) {
  std::string last_error = "every name up to " + path + suffix + "." +
                           std::to_string(kMaxAsideNames - 1) + " is taken";
  for (int n = 0; n < kMaxAsideNames; ++n) {
    const std::string aside = path + suffix + (n == 0 ? "" : "." + std::to_string(n));
    if (RenameNoReplace(path, aside)) return aside;
    if (errno != EEXIST && errno != ENOTEMPTY) {
      last_error = Errno();
      break;
    }
  }
  if (error != nullptr) *error = last_error;
  return std::nullopt;
}

}  // namespace ws
