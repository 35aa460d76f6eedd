#pragma once
// World: a headless game session for tests, with in-memory preferences, a
// fresh temporary data folder and a fixed seed.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "scene/GameSession.h"

namespace wstest {

// A temporary folder removed when it goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct WorldOptions {
  bool memory_preferences = true;
  uint64_t seed = 1234;
  bool load = true;      // bring the scene up at once
  bool station = false;  // the real station; else only the frame's objects (small fixtures)
};

class World {
 public:
  explicit World(const WorldOptions& options = {});
  // A second world on the same data folder (a restart).
  World(const std::string& data_dir, const WorldOptions& options = {});
  ~World();

  ws::Scene& scene() { return session_->scene(); }
  ws::GameSession& session() { return *session_; }
  ws::PreferenceStore& prefs() { return session_->prefs(); }
  const std::string& data_dir() const { return data_dir_; }
  std::string SavePath() const { return data_dir_ + "/GameData.Rk"; }

  void Load();
  void Step(double seconds) { session_->StepWithInput(seconds); }
  void Frames(int n) { session_->StepFrames(n); }
  // Steps frames until `pred` holds or `max_seconds` pass; returns whether it held.
  bool StepUntil(const std::function<bool()>& pred, double max_seconds);

 private:
  void Open(const std::string& data_dir, const WorldOptions& options);
  std::unique_ptr<TempDir> owned_dir_;
  std::string data_dir_;
  std::unique_ptr<ws::GameSession> session_;
  bool station_ = false;
};

}  // namespace wstest
