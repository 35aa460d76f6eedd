#pragma once
// GameSession: one run of the game — its services (data folder, settings,
// preference store), the scene with the frame's objects, and the frame loop
// steps around it. The app, the tests and the benchmarks all start the game
// through it, so they run the same code.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/services/Settings.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/TemplateBank.h"

namespace ws {

struct SessionOptions {
  std::string data_dir;         // must exist
  uint64_t seed = 0;            // 0: the generator's fixed default
  bool memory_preferences = false;  // tests: nothing touches the disk but the save file
  std::string settings_file;    // empty: assets/settings.json
  std::string scene_file;       // empty: assets/station.json
  std::string scene_json;       // a scene written out (test fixtures); wins over scene_file
  std::string templates_dir;    // empty: assets/templates
};

class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Builds the scene from the scene file and wakes it (the wake step of start-up). A file that
  // cannot be read at all leaves the bare game frame, so the game still starts and saves.
  void Load();
  // One frame: this frame's touches reach the UI, the scene runs its frame, input
  // forgets what began this frame. Headless steps use exactly 1/60 s frames.
  void Frame(double real_delta);
  void StepFrames(int frames);
  // Whole game frames (UI input, the scene's frame, the input end) until `seconds` have passed;
  // Scene::StepWithoutInput runs the scene alone.
  void StepWithInput(double seconds);
  // The app went to the background (true) or came back (false).
  void Pause(bool paused);
  // The app quits: components save, the preference store is flushed.
  void Quit();
  // "Reset progress": the station goes (without saving), the progress is cleared (the player's
  // settings stay) and a fresh station loads in a new scene. Frame() does it after the frame in
  // which the settings panel asked for it.
  void StartAfresh();
  // Whoever draws or watches the scene hears of each new one: called at once for the scene
  // there is, and again after every fresh start.
  void SetSceneReady(std::function<void(Scene&)> ready);

  Scene& scene() { return *scene_; }
  PreferenceStore& prefs() { return *prefs_; }
  TemplateBank& templates() { return *templates_; }
  const std::string& data_dir() const { return data_dir_; }

 private:
  void MakeScene();

  std::string data_dir_;
  Settings settings_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<TemplateBank> templates_;
  std::unique_ptr<Scene> scene_;
  std::function<void(Scene&)> scene_ready_;
  std::string scene_file_;
  std::string scene_json_;
  bool quit_ = false;
};

}  // namespace ws
