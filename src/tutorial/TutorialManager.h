#pragma once
// TutorialManager: leads a new player through the first steps. Until the
// steps themselves arrive, the stations' reports land here and are only
// remembered; with no tutorial object awake, reports go nowhere.
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/Registry.h"
#include "tutorial/TutorialSteps.h"

class TutorialManager : public BaseTimingClass {
 public:
  // Listed in ws::Registry<TutorialManager> from its Awake to its OnDestroy.
  using RegistryKind = TutorialManager;
  void OnDestroy() override {
    ws::Registry<TutorialManager>::Leave(*this);
    BaseTimingClass::OnDestroy();
  }
  static inline ws::Ref<TutorialManager> Instance;  // set when it wakes

  TutorialSteps currentStep = TutorialSteps::collect_first_money;

  void Awake() override {
    ws::Registry<TutorialManager>::Join(*this);
    Instance = ref<TutorialManager>();
  }
  void StartTutorial() { started_ = true; }
  bool started() const { return started_; }

  // Reports from the stations.
  void New_FinishStep(TutorialSteps step, int value) {
    (void)value;
    finished_.push_back(step);
  }
  void TicketFilled(bool late) { (void)late; ++ticket_filled_; }
  void BordingDone() { ++boarding_done_; }
  void CleaningDOne() { ++cleaning_done_; }
  void ShortingDOne() {}    // the seat sorting game ended
  void SecurityCHeked() {}  // security checked a passenger
  void TicketColected() {}  // the player took a ticket from the generator

  const std::vector<TutorialSteps>& finished() const { return finished_; }
  int ticketFilledCount() const { return ticket_filled_; }
  int boardingDoneCount() const { return boarding_done_; }

  // The awake tutorial, or null: callers report only when one is there.
  static TutorialManager* Active() {
    auto* t = Instance.get();
    return t && t->isActiveAndEnabled() ? t : nullptr;
  }
  // Asks the scene's tutorial to start; nothing happens when it sleeps.
  static void StartIfPresent() {
    if (auto* t = Active()) t->StartTutorial();
  }

 private:
  bool started_ = false;
  std::vector<TutorialSteps> finished_;
  int ticket_filled_ = 0;
  int boarding_done_ = 0;
  int cleaning_done_ = 0;
};
