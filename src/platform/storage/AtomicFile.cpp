#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ws {
namespace {

// The temporary file's name is the target's plus this; mkstemp fills in the X's.
constexpr const char* kTempSuffix = ".tmp-XXXXXX";
constexpr std::size_t kTempMarkLength = 5;  // ".tmp-", the part of kTempSuffix that stays
// Saves hold the player's own progress, so they are readable by the player alone.
constexpr mode_t kFileMode = 0600;
// Reads go through a buffer of this size.
constexpr std::size_t kReadChunkBytes = 64 * 1024;

bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename itself survive a power cut. Some file systems cannot sync a folder; the
// file's own contents are already safe by then, so that is not a failure.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error) {
  std::string temp_path = path + kTempSuffix;
  const int fd = ::mkstemp(temp_path.data());
  if (fd < 0) return Fail(error, Reason("cannot create a temporary file for", path));

  std::string reason;
  if (::fchmod(fd, kFileMode) != 0) {
    reason = Reason("cannot set the mode of", temp_path);
  } else if (!WriteAll(fd, bytes.data(), bytes.size())) {
    reason = Reason("cannot write", temp_path);
  } else if (::fsync(fd) != 0) {
    reason = Reason("cannot flush", temp_path);
  }
  if (::close(fd) != 0 && reason.empty()) reason = Reason("cannot close", temp_path);
  if (reason.empty() && std::rename(temp_path.c_str(), path.c_str()) != 0) {
    reason = Reason("cannot replace", path);
  }
  if (!reason.empty()) {
    ::unlink(temp_path.c_str());
    return Fail(error, reason);
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  SyncFolder(folder.empty() ? "." : folder.string());
  return true;
}

bool WriteTextFileAtomically(const std::string& path, std::string_view text, std::string* error) {
  return WriteFileAtomically(
      path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[kReadChunkBytes];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // A folder opens but cannot be read; that is no file.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

int RemoveStaleTempFiles(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string prefix =
      target.filename().string() + std::string(kTempSuffix, kTempMarkLength);
  const std::size_t name_length = target.filename().string().size() + std::strlen(kTempSuffix);
  std::error_code ec;
  int removed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != name_length || !name.starts_with(prefix)) continue;
    std::error_code kind_ec;
    if (!entry.is_regular_file(kind_ec)) continue;
    if (fs::remove(entry.path(), kind_ec)) ++removed;
  }
  return removed;
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace ws
