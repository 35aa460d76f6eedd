/*
 * Sends each line to stderr, the open file and the registered sinks. One shared state holds them
 * all behind a single mutex, which Write keeps for the whole line, so lines from different threads
 * come out whole and in the same order everywhere. ScopedLogCapture is itself a sink: it copies
 * lines behind a mutex of its own, and its queries work on those copies.
 */
#include "platform/services/Log.h"

#include <cstdio>

namespace ws {
namespace {

// Shown before each line so errors stand out in a long log.
constexpr std::string_view kInfoPrefix = "info: ";
constexpr std::string_view kErrorPrefix = "error: ";

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool quiet = false;
  std::size_t error_lines = 0;
  Log::SinkId next_sink_id = 1;
  std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
};

// Never destroyed, so threads that log while the program exits still find it.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

void WriteLine(std::FILE* out, std::string_view prefix, std::string_view line) {
  std::fwrite(prefix.data(), 1, prefix.size(), out);
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  // Each line goes out at once so a crash leaves the last words in the file.
  std::fflush(out);
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::kInfo, line); }
void Log::Error(std::string_view line) { Write(LogLevel::kError, line); }

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  const std::string_view prefix = level == LogLevel::kError ? kErrorPrefix : kInfoPrefix;
  std::lock_guard lock(state.mutex);
  if (level == LogLevel::kError) ++state.error_lines;
  if (!state.quiet) WriteLine(stderr, prefix, line);
  if (state.file != nullptr) WriteLine(state.file, prefix, line);
  // The lock is still held here and is not recursive, so a sink must not call AddSink, RemoveSink
  // or ErrorLines either.
  for (auto& [id, sink] : state.sinks) sink(level, line);
}

bool Log::OpenFile(const std::string& path) {
  LogState& state = State();
  // Opened before taking the lock, so a slow disk does not hold up other threads that log.
  std::FILE* file = std::fopen(path.c_str(), "a");
  std::lock_guard lock(state.mutex);
  if (file == nullptr) {
    // Written directly, and counted by hand below, because Error would lock the mutex already held
    // here. A file opened earlier stays in use.
    WriteLine(stderr, kErrorPrefix, "could not open the log file " + path);
    ++state.error_lines;
    return false;
  }
  if (state.file != nullptr) std::fclose(state.file);
  state.file = file;
  return true;
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.file != nullptr) std::fclose(state.file);
  state.file = nullptr;
}

void Log::SetQuiet(bool quiet) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.quiet = quiet;
}

Log::SinkId Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Ids only count up, so removing an old id again cannot take out a later sink.
  const SinkId id = state.next_sink_id++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(SinkId id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

std::size_t Log::ErrorLines() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.error_lines;
}

// The sink may be called as soon as it is added, so sink_id_ must stay the last member: mutex_ and
// lines_ are then built before it.
ScopedLogCapture::ScopedLogCapture()
    : sink_id_(Log::AddSink([this](LogLevel level, std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(level, std::string(line));
      })) {}

// RemoveSink takes the log's lock, so it waits for a line being delivered; after it, no call can
// reach the dying members.
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_id_); }

std::vector<std::string> ScopedLogCapture::Lines(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> result;
  for (const auto& [line_level, line] : lines_) {
    if (line_level == level) result.push_back(line);
  }
  return result;
}

std::size_t ScopedLogCapture::Count(LogLevel level) const { return Lines(level).size(); }

bool ScopedLogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const std::string& line : Lines(level)) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace ws
