#include "ui/UIScreen.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenEngine.h"

void UIScreen::Awake() {
  if (!canvas) {
    if (auto* group = GetComponent<ws::CanvasGroup>()) canvas = group->ref<ws::CanvasGroup>();
  }
}

bool UIScreen::shown() const {
  auto* group = canvas.get();
  return group && group->alpha > 0.f;
}

void UIScreen::SwitchCanvas(bool open) {
  if (auto* group = canvas.get()) {
    group->alpha = open ? 1.f : 0.f;
    group->blocksRaycasts = open;
    group->interactable = open;
  }
}

void UIScreen::AnimationPenal(bool open) {
  float d = 0.f;
  if (!open)
    for (auto& t : Listofanimation)
      if (auto* tween = t.get()) d = std::max(d, Time(*tween));
  // Every call supersedes the switch a closing left pending: a screen opened again while it
  // was closing stays shown.
  const int call = ++switch_calls_;
  if (d <= 0.f) {
    SwitchCanvas(open);
  } else {
    // A wall-clock wait, landing on the game thread.
    ws::Ref<UIScreen> self = ref<UIScreen>();
    scene().tweens().Value(0.f, 1.f, d, [](float) {}).Unscaled().OnComplete([self, open, call] {
      if (auto* s = self.get(); s && s->switch_calls_ == call) s->SwitchCanvas(open);
    });
  }
  for (auto& t : Listofanimation) {
    if (auto* tween = t.get()) {
      if (open)
        tween->Open();
      else
        tween->Close();
    }
  }
}
