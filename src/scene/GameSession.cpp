#include "scene/GameSession.h"

#include "core/Events.h"
#include "core/GD.h"
#include "core/TimingClass.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "scene/FrameScene.h"

namespace ws {

namespace {
constexpr const char* kSettingsFile = "settings.json";
}

GameSession::GameSession(const SessionOptions& options) : data_dir_(options.data_dir) {
  settings_.MergeFile(options.settings_file.empty()
                          ? std::string(WS_ASSETS_DIR) + "/" + kSettingsFile
                          : options.settings_file);
  settings_.MergeFile(data_dir_ + "/" + kSettingsFile);
  if (options.memory_preferences)
    prefs_ = std::make_unique<MemoryPreferenceStore>();
  else
    prefs_ = OpenPreferenceStore(data_dir_);
  Services::SetDataDir(data_dir_);
  Services::SetPrefs(prefs_.get());
  Services::SetConfig(&settings_);
  if (options.seed != 0)
    Random::Seed(options.seed);
  else
    Random::Seed(RandomGenerator::kDefaultSeed);

  // Static game state starts clean for every run.
  Events::Reset();
  GD::Reset();
  TimingClass::OnUpdate.Clear();

  scene_ = std::make_unique<Scene>();
  PreferenceStore* prefs = prefs_.get();
  scene_->AddEndOfFrame([prefs] { prefs->EndFrame(); });
}

GameSession::~GameSession() {
  scene_.reset();
  if (prefs_) prefs_->Flush();
  if (Services::DataDir() == data_dir_) {
    Services::SetPrefs(nullptr);
    Services::SetConfig(nullptr);
  }
}

void GameSession::Load() {
  scene_->BeginLoad();
  BuildFrameObjects(*scene_);
  scene_->EndLoad();
}

void GameSession::Pause(bool paused) {
  scene_->SendApplicationPause(paused);
  if (paused) prefs_->Flush();
}

void GameSession::Quit() {
  if (quit_) return;
  quit_ = true;
  scene_->SendApplicationQuit();
  prefs_->Flush();
}

}  // namespace ws
