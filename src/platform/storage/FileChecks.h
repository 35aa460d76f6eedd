#pragma once
// Careful reads of files the player's folder may hold anything in place of (a folder, a pipe, a
// huge or unreadable file), and moving a bad file out of the way without losing an earlier one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ws {

enum class ReadStatus { kOk, kMissing, kNotRegular, kTooLarge, kUnreadable };

struct BoundedRead {
  ReadStatus status = ReadStatus::kMissing;
  std::vector<std::uint8_t> bytes;  // the whole file when kOk
  std::string error;                // why, for the other statuses
};

// Reads `path` only when it is a regular file of at most `max_bytes`. Never blocks on a pipe or
// device: the kind is checked before and after a non-blocking open.
BoundedRead ReadRegularFile(const std::string& path, std::uintmax_t max_bytes);

// Renames `path` to the first free name of `path + suffix`, `path + suffix + ".1"`, ... and
// gives the name used; never replaces a file already there. Nothing, with the reason in
// `error`, when the rename fails or every name is taken.
std::optional<std::string> MoveAsideToFreeName(const std::string& path, const std::string& suffix,
                                               std::string* error = nullptr);

}  // namespace ws
