#pragma once
// TutorialManager: leads a new player through the first loop of the station, one step at a
// time. The step list is scene data (TutorialDataList, in play order); for the current step it
// shows the step's objects, points the player's arrow at the place to go, opens the
// instruction popup and may fly the camera there. The stations, pads and mini-games report
// what the player did; a report that matches the current step finishes it and the next
// unfinished step starts. Which steps are done survives a restart in the progress file
// "TutData.json"; "TC" = 1 marks the whole tutorial done, after which this object stays asleep.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialSteps.h"

class TrainOperationDetect;

class TutorialManager : public BaseTimingClass {
 public:
  static constexpr const char* kProgressFileName = "TutData.json";
  static constexpr float kPopupDelay = 1.2f;       // s after a step shows before its popup opens
  static constexpr int kCountedSteps = 5;          // the counter's maximum on counted steps
  static constexpr int kTestBuildCoins = 99000;    // a test build ends the tutorial rich
  static constexpr float kIndexCamDelay = 1.4f;    // the index-based camera shot: its delay
  static constexpr float kIndexCamLength = 1.2f;   // and its length

  // Listed in ws::Registry<TutorialManager> from its Awake to its OnDestroy.
  using RegistryKind = TutorialManager;
  static inline ws::Ref<TutorialManager> Instance;  // set when it wakes

  // ---- scene data ----
  std::vector<TutorialData> TutorialDataList;  // in play order
  ws::Ref<ws::GameObject> Arrow;         // the player's arrow, carrying an ArowIndicator
  ws::Ref<ws::GameObject> PlayerCamera;  // the follow camera
  bool isTestBuild = false;
  // Shown at later launches once the tutorial is done: everything the steps show.
  std::vector<ws::Ref<ws::GameObject>> FinishTutorObect;
  ws::Ref<ws::GameObject> FinishTUtorObject;
  // The index-based presentation: its cameras by index, and the left platform's zone.
  std::vector<ws::Ref<ws::GameObject>> TutorialCams;
  ws::Ref<TrainOperationDetect> _TrainOperationDetect;
  bool isInterectActive = false;

  // ---- state ----
  TutorialSteps currentStep = TutorialSteps::collect_first_money;
  bool calculateTime = false;
  float CurrentTime = 0.f;
  float TotalTime = 0.f;
  std::function<void()> TimeCompleteAction;
  ws::RoutineHandle CorInstructionOff;  // the popup routine, while one is held
  bool isTicketColectd = false;
  bool isFillTicket = false;
  bool isSecurityCheck = false;
  bool isCleaning = false;
  bool isBording = false;
  bool IsShorting = false;
  int CurentIndex = 0;  // "TI"

  void Awake() override;
  void OnDestroy() override;
  void OnUpdate() override;  // the after-step timer

  // Start or resume (the splash screen asks once loading is over).
  void StartTutorial();
  bool started() const { return started_; }

  void New_FinishStep(TutorialSteps step, int count);
  void LoadNextIncompleteStep();
  void New_ShowTut2(TutorialData& step);

  // One-shot reports from the stations and mini-games.
  void TicketFilled(bool isBetween);
  void CleaningDOne();
  void BordingDone();
  void ShortingDOne();    // the seat sorting game ended
  void SecurityCHeked();  // security checked a passenger
  void TicketColected();  // the player took a ticket from the generator

  void TutorialComplite();
  void OnWithoutTutor();

  TutorialData* GetTutDataFromStep(TutorialSteps step);
  TutorialData* GetTutDataFromIndex(int index);
  TutorialData* GetCurrentData();
  bool GetStepCompleteStatus(TutorialSteps step);
  int GetCompletedSteps() const;

  void StartTimer(float totalTime, std::function<void()> action);
  void StopTimer();

  void StartTutorial1();
  void SetUpTutoral();
  void AnimCamera(bool iswithWait);

  // The progress file's path in the data folder.
  static std::string ProgressPath();

  // Every report received, in order (also those for steps the list lacks).
  const std::vector<TutorialSteps>& finished() const { return finished_; }
  // Steps finished while another step was current.
  const std::vector<TutorialSteps>& outOfOrder() const { return out_of_order_; }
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
  ws::Routine ShowStep(TutorialSteps step);
  ws::Routine Popup(float delay);
  void Guide(TutorialData& step);
  void HideArrow();
  void SaveProgress();
  // Later launches: which steps are done, from the progress file (or the station when the file
  // is lost), and what those steps opened shown again. Once per launch.
  void LoadProgress();
  void RecoverFromScene();
  bool AllComplete() const;
  TutorialData* FirstIncomplete();  // in list order; null when all are done
  void CompleteIfAllDone();
  // A one-shot report that finishes `step` when current; otherwise kept until it is.
  void FinishWhenCurrent(TutorialSteps step);
  // The first of a one-shot report: marks `reported` and hides the arrow; false on a repeat.
  bool FirstReport(bool& reported);

  bool started_ = false;
  bool progress_loaded_ = false;
  std::vector<TutorialSteps> finished_;
  std::vector<TutorialSteps> out_of_order_;
  std::set<TutorialSteps> waiting_reports_;  // came while another step was current
  int ticket_filled_ = 0;
  int boarding_done_ = 0;
};
