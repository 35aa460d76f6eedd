#pragma once
// EventLog: where the local outside services keep what the game reports. Each event is one JSON
// object on its own line ({"time", "service", "event", "parameters"}) appended to a file in the
// data folder; the file is moved aside to "<name>.1" once it would pass its size cap, so at most
// one earlier file is kept. A line goes to the disk in one append and is cut back off if the disk
// takes only part of it, so a reader never meets half a line. A file that cannot be written is
// logged once and the game goes on; the events are then dropped.
#include <cstdint>
#include <map>
#include <string>

namespace ws {

class EventLog {
 public:
  using Parameters = std::map<std::string, std::string>;

  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;  // 1 MiB, then a fresh file
  static constexpr const char* kPreviousSuffix = ".1";

  // Appends one event line to the data folder's log file. False when it could not be kept.
  static bool Append(const std::string& service, const std::string& event,
                     const Parameters& parameters);

  // The file the next line goes to (the data folder as installed now).
  static std::string Path();
};

}  // namespace ws
