#pragma once
// TutorialManager: leads a new player through the first steps. For now only
// its entry point exists; the steps arrive with the tutorial itself.
#include "core/TimingClass.h"

class TutorialManager : public BaseTimingClass {
 public:
  static inline ws::Ref<TutorialManager> Instance;  // set when it wakes

  void Awake() override { Instance = ref<TutorialManager>(); }
  void StartTutorial() { started_ = true; }
  bool started() const { return started_; }

  // Asks the scene's tutorial to start; nothing happens when it sleeps.
  static void StartIfPresent() {
    if (auto* t = Instance.get(); t && t->isActiveAndEnabled()) t->StartTutorial();
  }

 private:
  bool started_ = false;
};
