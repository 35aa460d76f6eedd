#pragma once
// UIScreen: one full-screen panel. Its canvas group says whether it shows and
// takes touches; its open/close tweens animate its elements in and out.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/UIOpenClose.h"
#include "platform/ui/Ui.h"

class UIScreen : public ws::Component {
 public:
  ws::Ref<ws::CanvasGroup> canvas;  // found on the panel when it wakes
  std::vector<ws::Ref<ws::UIOpenClose>> Listofanimation;

  void Awake() override;
  // Opens (true) or closes (false) the panel. Closing hides the canvas only
  // once the longest tween has had time to play backwards; opening meanwhile cancels that.
  void AnimationPenal(bool open);
  static float Time(const ws::UIOpenClose& tween) { return tween.Duration(); }
  bool shown() const;

 private:
  void SwitchCanvas(bool open);
  int switch_calls_ = 0;  // the latest call's number: only its pending switch may land
};
