/*
 * Carries the player from the splash to the gameplay HUD, and from a finished or lost level back
 * to it. The splash is one routine that runs through its waits in order; the level screens listen
 * to Events while enabled and switch screens through UIController. Pauses between steps go through
 * Helper::Execute, so the code after such a call runs before the delayed step does.
 */
#include "ui/Screens.h"

#include <algorithm>

#include "core/Events.h"
#include "core/Helper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiInput.h"
#include "tutorial/TutorialManager.h"
#include "ui/Strings.h"
#include "ui/UIController.h"

// With the default times the HUD is asked for after about 2 + 3 + 0.5 = 5.5 seconds and the
// tutorial half a second later.
ws::Routine SpleshScreen::Run() {
  if (auto* text = loading.get()) {
    ws::Ref<ws::Text> label = loading;
    scene()
        .tweens()
        .Text(label, [label](const std::string& s) {
          // The tween loops without end, so the label is looked up at each step and skipped once
          // it is gone.
          if (auto* t = label.get()) t->text = s;
        }, strings::Tr(kLoadingText), kTypingSeconds, /*rich_text=*/true)
        .Loops(ws::kLoopForever);
    text->richText = true;
  }
  co_await ws::WaitForSeconds{kFirstWait};
  timer = 0.f;
  while (timer < loadingtime) {
    if (auto* bar = progressBar.get()) bar->fillAmount = std::clamp(timer / loadingtime, 0.f, 1.f);
    timer += ws::Time::deltaTime();
    co_await ws::NextFrame{};
  }
  co_await ws::WaitForSeconds{kHandOverWait};
  UIController::Instance()->HideThisScreen(ScreenType::SpleshScreen);
  UIController::Instance()->ShowThisScreen(ScreenType::GamePlayScreen);
  co_await ws::WaitForSeconds{kHandOverWait};
  TutorialManager::StartIfPresent();
}

void GamePlayScreen::OnEnable() { Events::OnLevelSetup.Add(this, &GamePlayScreen::SetLevel); }
void GamePlayScreen::OnDisable() { Events::OnLevelSetup.Remove(this, &GamePlayScreen::SetLevel); }

void GamePlayScreen::GameStrart(ws::Ref<ws::GameObject> obj, std::function<void()> action) {
  if (auto* o = obj.get()) o->SetActive(true);
  StartRoutine(WaitForTap(std::move(obj), std::move(action)));
}

ws::Routine GamePlayScreen::WaitForTap(ws::Ref<ws::GameObject> obj, std::function<void()> action) {
  for (;;) {
    // The wait comes before the check, so a touch in the frame where the routine begins is not
    // taken for the start tap.
    co_await ws::NextFrame{};
    ws::GameObject* o = obj.get();
    // A prompt that is destroyed ends the wait without running the action.
    if (!o) co_return;
    // While the prompt is inactive a touch is ignored but the loop goes on, so it answers again
    // once shown.
    if (ws::UiInput::TouchBeganOutsideUI(o->scene()) && o->activeInHierarchy()) {
      if (action) action();
      o->SetActive(false);
      co_return;
    }
  }
}

void LevelCompleteScreen::OnEnable() {
  Events::OnGameFinish.Add(this, &LevelCompleteScreen::OnGameFinish);
  Events::OnLevelSetup.Add(this, &LevelCompleteScreen::SetLevel);
}
void LevelCompleteScreen::OnDisable() {
  Events::OnGameFinish.Remove(this, &LevelCompleteScreen::OnGameFinish);
  Events::OnLevelSetup.Remove(this, &LevelCompleteScreen::SetLevel);
}
void LevelCompleteScreen::Start() {
  if (auto* b = Next_btn.get()) b->onClick.Add(this, &LevelCompleteScreen::OnNext);
}

void LevelCompleteScreen::OnGameFinish() {
  UIController::Instance()->HideThisScreen(ScreenType::GamePlayScreen);
  ws::Ref<LevelCompleteScreen> self = ref<LevelCompleteScreen>();
  // The screen is shown through the controller in any case; only the tween needs this object,
  // hence the check on `self`.
  Helper::Execute(this, [self] {
    UIController::Instance()->ShowThisScreen(ScreenType::LevelCompleteScreen);
    if (auto* s = self.get())
      if (auto* t = s->nextTween.get()) t->Open();
  }, kShowDelay);
}

void LevelCompleteScreen::OnNext() {
  if (auto* t = nextTween.get()) t->Close();
  ws::Ref<LevelCompleteScreen> self = ref<LevelCompleteScreen>();
  // The order is close the tween, hide and reset, then load the next level and show the HUD. With
  // delays of 0.5 and 0.25 the last step comes 0.75 after the tap. The inner delay is started only
  // if this screen still exists.
  Helper::Execute(this, [self] {
    UIController::Instance()->HideThisScreen(ScreenType::LevelCompleteScreen);
    Events::LevelReset();
    if (auto* s = self.get())
      Helper::Execute(s, [] {
        Events::Nextlevel();
        UIController::Instance()->ShowThisScreen(ScreenType::GamePlayScreen);
      }, kNextLevelDelay);
  }, kHideDelay);
}

void GameOverScreen::OnEnable() { Events::OnGameOver.Add(this, &GameOverScreen::OnGameOver); }
void GameOverScreen::OnDisable() { Events::OnGameOver.Remove(this, &GameOverScreen::OnGameOver); }
void GameOverScreen::Start() {
  if (auto* b = Retrybtn.get()) b->onClick.Add(this, &GameOverScreen::OnRetry);
}
void GameOverScreen::OnGameOver() {
  UIController::Instance()->HideThisScreen(ScreenType::GamePlayScreen);
}
void GameOverScreen::OnRetry() {
  // The reset goes out at once, ahead of the HUD, which returns after kRetryDelay.
  Events::LevelReset();
  Helper::Execute(this, [] { UIController::Instance()->ShowThisScreen(ScreenType::GamePlayScreen); },
                  kRetryDelay);
}
