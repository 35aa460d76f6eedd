#include "platform/sdk/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace ws {

namespace {

// The file whose failure was already logged, so a full disk is one line, not one per event.
std::string& ReportedPath() {
  static std::string path;
  return path;
}

void ReportOnce(const std::string& path, const std::string& reason) {
  if (ReportedPath() == path) return;
  ReportedPath() = path;
  Log::Error("Analytics: cannot write " + path + " (" + reason + "); events are not kept");
}

// UTC wall-clock time with milliseconds, as the services' own logs stamp them.
std::string TimeStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];  // room for any year the compiler can imagine
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return text;
}

std::string Line(const std::string& service, const std::string& event,
                 const EventLog::Parameters& parameters) {
  nlohmann::json j = {{"time", TimeStamp()}, {"service", service}, {"event", event},
                      {"parameters", nlohmann::json::object()}};
  for (const auto& [key, value] : parameters) j["parameters"][key] = value;
  // Names come from scene data: bytes that are not UTF-8 are replaced rather than refused.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Moves a file that the line would push past the cap aside, replacing the earlier one.
void RotateIfFull(const std::string& path, std::size_t line_bytes) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size + line_bytes <= EventLog::kRotateBytes) return;
  std::filesystem::rename(path, path + EventLog::kPreviousSuffix, ec);
  if (ec) Log::Info("Analytics: could not move " + path + " aside (" + ec.message() + ")");
}

// One append of the whole line; a partial write is cut back off.
bool AppendWhole(const std::string& path, const std::string& line, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      reason = n < 0 ? std::strerror(errno) : "the disk took nothing";
      if (sized && written > 0 && ::ftruncate(fd, before.st_size) != 0) reason += ", half a line left";
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::string EventLog::Path() { return Services::DataDir() + "/" + kFileName; }

bool EventLog::Append(const std::string& service, const std::string& event,
                      const Parameters& parameters) {
  const std::string path = Path();
  const std::string line = Line(service, event, parameters);
  RotateIfFull(path, line.size());
  std::string reason;
  if (!AppendWhole(path, line, reason)) {
    ReportOnce(path, reason);
    return false;
  }
  if (ReportedPath() == path) ReportedPath().clear();  // writable again: a later fault is news
  return true;
}

}  // namespace ws
