#pragma once
// Plain info and error lines, one per call, to stderr, to the log file once one is opened, and
// to any listeners (the run report counts errors; tests capture lines). Any thread may log: the
// preference writer reports disk trouble from its own thread.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ws {

enum class LogLevel { kInfo, kError };

class Log {
 public:
  // A listener is called under the log's lock: it must be quick and must not log itself.
  using Sink = std::function<void(LogLevel level, std::string_view line)>;
  using SinkId = int;

  static void Info(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // Appends to `path` from now on (replacing any file opened before). Returns false, with an
  // error line on stderr, when the file cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();

  // Keeps stderr silent (tests); the file and the listeners still get every line.
  static void SetQuiet(bool quiet);

  static SinkId AddSink(Sink sink);
  static void RemoveSink(SinkId id);

  // Error lines written since the program started.
  static std::size_t ErrorLines();
};

// Collects every line logged while it lives; for tests and the run report.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  std::vector<std::string> Lines(LogLevel level) const;
  std::size_t Count(LogLevel level) const;
  // True when some line of that level contains `text`.
  bool Contains(LogLevel level, std::string_view text) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
  Log::SinkId sink_id_;
};

}  // namespace ws
