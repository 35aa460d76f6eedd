#pragma once
// Whole-file reads and writes. A file that matters (the save, the tutorial progress) is written
// to a temporary file beside it, flushed to the disk and renamed over the old one, so a crash or
// a full disk leaves either the old file or the new one, never half of each.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

// False, with the reason in `error` (when given), if anything failed; the old file is then
// untouched and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);
bool WriteTextFileAtomically(const std::string& path, std::string_view text,
                             std::string* error = nullptr);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);
std::optional<std::string> ReadTextFile(const std::string& path);

// Removes the temporary files a write of `path` left behind when the game was killed mid-write;
// gives how many went. Call it only while nothing is writing `path`.
int RemoveStaleTempFiles(const std::string& path);

// True for a regular file (not a folder).
bool FileExists(const std::string& path);

}  // namespace ws
