#pragma once
// The screens of the gameplay flow: splash, main menu, gameplay HUD, level
// complete and game over.
#include <functional>

#include "core/GenericS.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UIOpenClose.h"
#include "platform/ui/Ui.h"

// The splash: "Loading..." typing over and over, a bar filling for
// `loadingtime`, then the gameplay HUD and the tutorial.
class SpleshScreen : public ws::Component {
 public:
  static constexpr const char* kLoadingText = "hud.loading";  // string table key
  static constexpr float kTypingSeconds = 2.f;
  static constexpr float kFirstWait = 2.f;
  static constexpr float kHandOverWait = 0.5f;

  ws::Ref<ws::Image> progressBar;
  float loadingtime = 3.f;
  ws::Ref<ws::Text> loading;
  float timer = 0.f;

  void Start() override { StartRoutine(Run()); }

 private:
  ws::Routine Run();
};

class MainMenuScreen : public GenericS<MainMenuScreen> {
 public:
  ws::Ref<ws::Button> Start_btn;
};

class GamePlayScreen : public GenericS<GamePlayScreen> {
 public:
  int level = 0;
  void OnEnable() override;
  void OnDisable() override;
  void SetLevel(int l) { level = l; }
  // The tap-to-start prompt: shows `obj` until a touch begins away from the UI.
  void GameStrart(ws::Ref<ws::GameObject> obj, std::function<void()> action);

 private:
  static ws::Routine WaitForTap(ws::Ref<ws::GameObject> obj, std::function<void()> action);
};

class LevelCompleteScreen : public GenericS<LevelCompleteScreen> {
 public:
  static constexpr float kShowDelay = 0.1f;
  static constexpr float kHideDelay = 0.5f;
  static constexpr float kNextLevelDelay = 0.25f;

  ws::Ref<ws::Button> Next_btn;
  ws::Ref<ws::UIOpenClose> nextTween;  // the Next button's open/close tween
  int level = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnGameFinish();
  void SetLevel(int l) { level = l; }
  void OnNext();
};

class GameOverScreen : public GenericS<GameOverScreen> {
 public:
  static constexpr float kRetryDelay = 0.3f;
  ws::Ref<ws::Button> Retrybtn;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnGameOver();
  void OnRetry();
};
