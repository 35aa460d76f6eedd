#include "scene/GameSession.h"

#include "core/Events.h"
#include "core/GD.h"
#include "core/GameSettings.h"
#include "core/TimingClass.h"
#include "persistence/PlayerSettingsStore.h"
#include "persistence/ProgressReset.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/storage/AssetDir.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "scene/FrameScene.h"
#include "scene/RunState.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/UiInput.h"
#include <cmath>
#include "scene/SceneLoader.h"
#include "scene/SettingsFiles.h"
#include "ui/SettingsPanel.h"

namespace ws {

namespace {
constexpr const char* kSceneFile = "station.json";
constexpr const char* kTemplatesFolder = "templates";
}

GameSession::GameSession(const SessionOptions& options)
    : data_dir_(options.data_dir),
      scene_file_(options.scene_file.empty() ? AssetPath(kSceneFile) : options.scene_file),
      scene_json_(options.scene_json) {
  LoadSettings(settings_, options.settings_file, data_dir_);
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
  ResetRunState();
  // The player's settings before anything plays; every change is stored at once.
  PlayerSettings settings = pref::LoadPlayerSettings(*prefs_);
  const Language stored_language = settings.language;
  if (const std::optional<Language>& asked = GameSettings::LanguageForThisRun()) settings.language = *asked;
  GameSettings::Set(settings);
  PreferenceStore* store = prefs_.get();
  GameSettings::Changed().Add(
      [store, stored_language] {
        PlayerSettings kept = GameSettings::Current();
        // The command line's language is this run's only: the store keeps the player's own.
        if (GameSettings::LanguageForThisRun()) kept.language = stored_language;
        pref::SavePlayerSettings(*store, kept);
      },
      this);

  templates_ = std::make_unique<TemplateBank>(
      options.templates_dir.empty() ? AssetPath(kTemplatesFolder) : options.templates_dir);
  TemplateBank::SetCurrent(templates_.get());
  MakeScene();
}

void GameSession::MakeScene() {
  scene_ = std::make_unique<Scene>();
  PreferenceStore* prefs = prefs_.get();
  scene_->AddEndOfFrame([prefs] { prefs->EndFrame(); });
  // The view follows the live camera after every LateUpdate, window or not.
  scene_->AddAfterLateUpdate([] { CameraBrain::Update(Time::unscaledDeltaTime()); });
}

GameSession::~GameSession() {
  GameSettings::Changed().Remove(this);
  scene_.reset();
  if (TemplateBank::Current() == templates_.get()) TemplateBank::SetCurrent(nullptr);
  if (prefs_) prefs_->Flush();
  if (Services::DataDir() == data_dir_) {
    Services::SetPrefs(nullptr);
    Services::SetConfig(nullptr);
  }
}

void GameSession::Load() {
  scene_->BeginLoad();
  SceneLoadResult result = scene_json_.empty()
                               ? LoadSceneFile(*scene_, scene_file_, *templates_)
                               : LoadSceneJson(*scene_, scene_json_, "scene fixture", *templates_);
  if (!result.loaded) {
    Log::Error("the station could not be loaded; starting with the bare game frame");
    BuildFrameObjects(*scene_);
  } else {
    Log::Info("station loaded: " + std::to_string(result.objects) + " objects, " +
              std::to_string(result.errors) + " errors");
  }
  // The walk mesh comes from the station as its file lays it out, before anything wakes: a
  // station an unlock pad hides as the scene wakes still keeps its place in the walk mesh, so
  // passengers walk round it once it is bought.
  NavBakeSettings bake;  // kept in the data folder, read back at the next start
  if (!data_dir_.empty()) bake.cache_file = data_dir_ + "/" + kNavCacheFile;
  if (result.loaded) BakeNavigation(*scene_, bake);
  scene_->EndLoad();
}

void GameSession::Frame(double real_delta) {
  UiInput::Update(*scene_);   // slot 0 of Scene::Frame's list
  scene_->Frame(real_delta);  // slots 1 to 12
  Input::EndFrame();          // slot 13
  if (SettingsPanel::TakeResetRequest()) StartAfresh();  // between frames: nothing is walking
}

void GameSession::StartAfresh() {
  // Switched off first so its sounds stop and its components let go; then gone without a
  // save (the save writer finishes what it holds as the save owner goes).
  for (GameObject* root : scene_->Roots()) root->SetActive(false);
  scene_.reset();
  pref::ClearProgress(*prefs_, data_dir_);
  ResetRunState();
  TemplateBank::SetCurrent(templates_.get());
  MakeScene();
  Load();
  if (scene_ready_) scene_ready_(*scene_);
}

void GameSession::SetSceneReady(std::function<void(Scene&)> ready) {
  scene_ready_ = std::move(ready);
  if (scene_ready_) scene_ready_(*scene_);
}

void GameSession::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame(kHeadlessFrame);
}

void GameSession::StepWithInput(double seconds) {
  StepFrames(static_cast<int>(std::llround(seconds / kHeadlessFrame)));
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
