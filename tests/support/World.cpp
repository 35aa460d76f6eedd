/*
 * Brings up a headless game session on a data folder, steps it for a test and tears it down again.
 * Both constructors end in Open, which creates the session and, if asked, loads either the
 * session's own scene or just the frame's objects. StepUntil then drives it frame by frame, and
 * the destructor drops the session before it resets the run state.
 */
#include "support/World.h"

#include <atomic>
#include <unistd.h>

#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "scene/FrameScene.h"
#include "scene/RunState.h"

namespace wstest {

namespace {
std::atomic<int> g_counter{0};

struct QuietLog {
  QuietLog() { ws::Log::SetQuiet(true); }
} g_quiet_log;
}  // namespace

TempDir::TempDir() {
  // The process id separates test processes running side by side, the counter separates folders
  // within one process.
  auto base = std::filesystem::temp_directory_path() /
              ("ws-test-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  path_ = base.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

World::World(const WorldOptions& options) : owned_dir_(std::make_unique<TempDir>()) {
  Open(owned_dir_->path(), options);
}

World::World(const std::string& data_dir, const WorldOptions& options) { Open(data_dir, options); }

void World::Open(const std::string& data_dir, const WorldOptions& options) {
  data_dir_ = data_dir;
  ws::SessionOptions so;
  so.data_dir = data_dir_;
  so.seed = options.seed;
  so.memory_preferences = options.memory_preferences;
  session_ = std::make_unique<ws::GameSession>(so);
  station_ = options.station;
  if (options.load) Load();
}

void World::Load() {
  if (station_) {
    session_->Load();
    return;
  }
  ws::Scene& s = session_->scene();
  s.BeginLoad();
  BuildFrameObjects(s);
  s.EndLoad();
}

// A world leaves nothing behind for the next test: no held input, no listeners, no caches.
World::~World() {
  session_.reset();
  ws::ResetRunState();
}

bool World::StepUntil(const std::function<bool()>& pred, double max_seconds) {
  // The extra frame means that even max_seconds 0 steps once, unless pred already holds.
  int frames = static_cast<int>(max_seconds / ws::kHeadlessFrame) + 1;
  for (int i = 0; i < frames; ++i) {
    if (pred()) return true;
    session_->StepFrames(1);
  }
  return pred();
}

}  // namespace wstest
