/*
 * Drives the tutorial from a list of step records. StartTutorial picks the first unfinished record
 * and New_ShowTut2 presents it; reports from the station end in New_FinishStep, which marks the
 * record, saves, and moves on through LoadNextIncompleteStep, at once or after the timer in
 * OnUpdate. currentStep says which record is on show, and some reports that come too soon wait in
 * waiting_reports_ until their step is shown. Awake has to run first, since it sets Instance and,
 * on later launches, loads the progress. A separate presentation picks its camera shots by
 * CurentIndex.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "core/Events.h"
#include "core/GD.h"
#include "core/Helper.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "player/PlayerController.h"
#include "progression/UnlockCollecter.h"
#include "trains/TrainOperationDetect.h"
#include "tutorial/ArowIndicator.h"
#include "tutorial/InstaructionPopUP.h"

namespace {

constexpr const char* kTutorialCompleteKey = pref::kTutorialComplete;
constexpr const char* kIndexKey = pref::kTutorialIndex;
constexpr const char* kProgressCountKey = pref::kProgressCount;  // the step most recently presented
constexpr int kZoneForCleaning = 0;  // SetForTutor: the left zone asks for cleaning
constexpr int kZoneForBoarding = 1;  // or lets the passengers board
constexpr int kCleaningIndex = 9;    // CurentIndex values that set the zone up
constexpr int kBoardingIndex = 10;
// CurentIndex values with an arrow and a camera shot.
constexpr int kShotIndices[] = {0, 1, 2, 3, 4, 5, 7, 9, 10, 11};

std::string Name(TutorialSteps step) { return std::string(tutorial::StepName(step)); }

// Empty references are passed over, so a list may have gaps.
void SetAll(const std::vector<ws::Ref<ws::GameObject>>& objects, bool on) {
  for (const auto& object : objects)
    if (ws::GameObject* o = object.get()) o->SetActive(on);
}

// Popup hands the answer on together with kCountedSteps. It depends on the step itself, not on
// TutorialType::count.
bool IsCounted(TutorialSteps step) {
  return step == TutorialSteps::fill_ticket_machine || step == TutorialSteps::board_passange;
}

// Without a DataManager this answers false, so the launch is treated as a later one and saved
// progress is loaded.
bool FirstLaunch() {
  DataManager* data = DataManager::Find();
  return data && data->data.isFirstLaunch;
}

}  // namespace

std::string TutorialManager::ProgressPath() {
  return ws::Services::DataDir() + "/" + kProgressFileName;
}

void TutorialManager::Awake() {
  ws::Registry<TutorialManager>::Join(*this);
  Instance = ref<TutorialManager>();
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  if (!prefs.HasKey(kIndexKey)) prefs.SetInt(kIndexKey, 0);
  CurentIndex = prefs.GetInt(kIndexKey, 0);
  ws::Log::Info(">>>>>>>>>>>>>>Tuts start " + std::to_string(prefs.GetInt(kTutorialCompleteKey, 0)));
  // What finished steps opened is back at once, under the splash screen, not when it ends.
  if (!FirstLaunch()) LoadProgress();
}

void TutorialManager::OnDestroy() {
  ws::Registry<TutorialManager>::Leave(*this);
  BaseTimingClass::OnDestroy();
}

// ---- start or resume ----

void TutorialManager::StartTutorial() {
  if (started_) return;  // a second start request would present the step twice
  started_ = true;
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  TutorialData* first = nullptr;
  if (FirstLaunch()) {
    if (prefs.HasKey(kProgressCountKey)) prefs.SetInt(kProgressCountKey, 0);
    for (TutorialData& d : TutorialDataList) d.IsComplete = false;
    // The cleared flags are written over a progress file already there, so a later load does not
    // bring old completion back.
    SaveProgress();
    if (!TutorialDataList.empty()) first = &TutorialDataList.front();
  } else {
    LoadProgress();
    if (AllComplete()) {
      CompleteIfAllDone();
      return;
    }
    first = FirstIncomplete();
  }
  if (first) New_ShowTut2(*first);
  ws::Log::Info("StartGame, completed steps: " + std::to_string(GetCompletedSteps()));
}

void TutorialManager::LoadProgress() {
  // The flag is set only past the empty check, so a call made while the list is still empty leaves
  // a later one free to load. After that a repeat does nothing, which lets both Awake and
  // StartTutorial call this.
  if (progress_loaded_ || TutorialDataList.empty()) return;
  progress_loaded_ = true;
  const std::string path = ProgressPath();
  std::string error;
  std::optional<std::vector<tutorial::SavedStep>> saved;
  if (std::optional<std::string> text = ws::ReadTextFile(path))
    saved = tutorial::ParseProgress(*text, error);
  else
    error = "it is missing";
  // A valid file holding an empty list counts as usable: it marks nothing, and the recovery below
  // does not run.
  if (saved) {
    tutorial::ApplyProgress(*saved, TutorialDataList);
  } else {
    // The file is lost: what the station itself shows (bought pads, the first money taken)
    // says which steps were done.
    ws::Log::Error("tutorial progress " + path + " cannot be used (" + error +
                   "); resuming from what the station shows");
    RecoverFromScene();
    SaveProgress();
  }
  // Runs for loaded and recovered steps alike. Only OnObjects are shown again; OffObjects are not
  // touched here.
  for (TutorialData& d : TutorialDataList)
    if (d.IsComplete && d.is_ActiveAfter_complete) SetAll(d.OnObjects, true);
}

// A step is taken as done when one of its OnObjects carries an UnlockCollecter that is unlocked.
// The first money step also counts as done on a launch that is not the first. Flags are only set
// here, not cleared, and a step without such evidence stays unfinished and is presented again.
void TutorialManager::RecoverFromScene() {
  for (TutorialData& d : TutorialDataList) {
    if (d.tut_step == TutorialSteps::collect_first_money && !FirstLaunch()) d.IsComplete = true;
    for (const auto& object : d.OnObjects)
      if (const ws::GameObject* o = object.get())
        if (const auto* pad = o->GetComponent<UnlockCollecter>(); pad && pad->Unlocked())
          d.IsComplete = true;
  }
}

// ---- presenting a step ----

void TutorialManager::New_ShowTut2(TutorialData& step) {
  // Set before a waiting report is replayed below, because New_FinishStep moves on to the next
  // step only when the finished one is current.
  currentStep = step.tut_step;
  ws::Log::Info("showing tut for progress: " + Name(currentStep));
  SetAll(step.OnObjects, true);
  // Comes after OnObjects are shown, so an object in both lists ends up hidden.
  SetAll(step.OffObjects, false);
  // A report that came before its step was shown finishes the step now.
  if (waiting_reports_.erase(currentStep) > 0) {
    // The erase has already taken the report out, so it is used once. The step finishes without
    // arrow or popup, and several waiting reports in a row can carry the tutorial through several
    // steps in one call.
    New_FinishStep(currentStep, 0);
    return;
  }
  StartRoutine(ShowStep(currentStep));
}

ws::Routine TutorialManager::ShowStep(TutorialSteps step) {
  if (const TutorialData* d = GetTutDataFromStep(step); d && d->ProcessDelay > 0.f)
    co_await ws::WaitForSeconds{d->ProcessDelay};
  // Looked up again after the wait: the routine keeps the step, not a pointer to its record, and
  // that step may have been finished or replaced meanwhile. In that case nothing more is shown.
  TutorialData* d = GetTutDataFromStep(step);
  if (!d || currentStep != step || d->IsComplete) co_return;
  switch (d->tutorialType) {
    case TutorialType::focus:
      ws::Log::Info("Focus step: " + Name(step));
      break;
    case TutorialType::count:
      Guide(*d);
      break;
    case TutorialType::unlock: {
      // Copied out of the record because the lambdas run later, after this routine has ended.
      ws::Ref<ws::GameObject> shot = d->VirtualCam;
      ws::Ref<ws::GameObject> follow = PlayerCamera;
      const float length = d->BackCamDelay;
      Helper::Execute(
          this,
          [this, shot, follow, length] {
            // A mini-game holding the camera keeps it.
            if (GD::isStadyCam || !shot) return;
            // With the default delays the shot starts 1.4 s after the step is presented and ends 3
            // s later, about 4.4 s in.
            shot->SetActive(true);
            if (ws::GameObject* f = follow.get()) f->SetActive(false);
            Helper::Execute(
                this,
                [shot, follow] {
                  // A mini-game that took the camera meanwhile keeps it.
                  if (ws::GameObject* f = follow.get(); f && !GD::isStadyCam) f->SetActive(true);
                  // The shot goes off even when a mini-game holds the camera; only the return of
                  // the follow camera depends on that.
                  if (ws::GameObject* s = shot.get()) s->SetActive(false);
                },
                length);
          },
          d->TutCamDelay);
      Guide(*d);
      break;
    }
  }
}

void TutorialManager::Guide(TutorialData& step) {
  // Popup reads the current step when its delay ends, so a routine left from the step before would
  // open this step's popup too soon, and a second time.
  if (CorInstructionOff) StopRoutine(CorInstructionOff);
  CorInstructionOff = StartRoutine(Popup(kPopupDelay));
  if (ws::GameObject* arrow = Arrow.get()) {
    arrow->SetActive(true);
    if (auto* indicator = arrow->GetComponent<ArowIndicator>()) indicator->Target = step.Point;
  }
}

ws::Routine TutorialManager::Popup(float delay) {
  co_await ws::WaitForSeconds{delay};
  const TutorialData* d = GetCurrentData();
  if (!d) co_return;
  InstaructionPopUP::Instance()->ActiveTutorial({d->EnglishText, d->HindiText}, d->Step_Icon,
                                                IsCounted(d->tut_step), kCountedSteps);
}

void TutorialManager::HideArrow() {
  if (ws::GameObject* arrow = Arrow.get()) arrow->SetActive(false);
}

// ---- finishing steps ----

void TutorialManager::New_FinishStep(TutorialSteps step, int count) {
  finished_.push_back(step);
  ws::Log::Info("current: " + Name(currentStep) + ", finished: " + Name(step));
  TutorialData* d = GetTutDataFromStep(step);
  if (!d) {
    ws::Log::Info("the tutorial has no step " + Name(step) + "; report ignored");
    return;
  }
  if (d->IsComplete) {
    ws::Log::Info("Already completed " + Name(step));
    // A repeat changes no record and starts no step, but it gives another chance to mark the
    // tutorial complete when every step is done.
    CompleteIfAllDone();
    return;
  }
  // During the wait after a step, a report for the step that comes next is that step's: it
  // finishes as soon as the step is shown, in its turn.
  if (step != currentStep && calculateTime && FirstIncomplete() == d) {
    // calculateTime is true only while the after-step timer runs. currentStep still names the
    // finished step then, so without this the coming step would be filed as out of order and
    // passed over without its objects being shown.
    waiting_reports_.insert(step);
    return;
  }
  // Set before the save and the search for the next step: SaveProgress writes this flag, and
  // FirstIncomplete would otherwise return the same record again.
  d->IsComplete = true;
  if (step == currentStep) {
    // The one-shot reports pass a count of 0, so on a count step with an ActionCount of 0 or more
    // they close the popup. A focus step leaves it alone.
    const bool closes = d->tutorialType == TutorialType::unlock ||
                        (d->tutorialType == TutorialType::count && d->ActionCount >= count);
    if (closes && CorInstructionOff) {
      InstaructionPopUP::Instance()->EndPorcces();
      CorInstructionOff = {};
    }
    SaveProgress();
    // A BreakTime of 0 or less makes StartTimer run the action at once, so both branches then act
    // alike.
    if (d->HasDelayAfterStep)
      StartTimer(d->BreakTime, [this] { LoadNextIncompleteStep(); });
    else
      LoadNextIncompleteStep();
  } else {
    // The step on show stays as it is. The flag set above is what makes LoadNextIncompleteStep
    // pass over this one later.
    out_of_order_.push_back(step);
    SaveProgress();
  }
  ws::Log::Info("Completed Steps " + std::to_string(GetCompletedSteps()));
  CompleteIfAllDone();
}

void TutorialManager::LoadNextIncompleteStep() {
  // Searched from the front of the list each time, so play follows list order and not the step
  // numbers.
  TutorialData* next = FirstIncomplete();
  if (!next) return;
  const int number = static_cast<int>(next->tut_step);
  New_ShowTut2(*next);
  ws::Services::Prefs().SetInt(kProgressCountKey, number);
}

TutorialData* TutorialManager::FirstIncomplete() {
  for (TutorialData& d : TutorialDataList)
    if (!d.IsComplete) return &d;
  return nullptr;
}

bool TutorialManager::AllComplete() const {
  return std::all_of(TutorialDataList.begin(), TutorialDataList.end(),
                     [](const TutorialData& d) { return d.IsComplete; });
}

// Every step done while "TC" still reads 0 (a last step finished out of order, or a crash
// between the two writes) completes the tutorial rather than leaving it unfinishable.
void TutorialManager::CompleteIfAllDone() {
  // The empty check matters because all_of is true for an empty list: without it a scene with no
  // steps would complete the tutorial.
  if (TutorialDataList.empty() || !AllComplete() || pref::TutorialComplete()) return;
  ws::Log::Info(">>>>>>>>>>>>>tuts complete");
  TutorialComplite();
}

void TutorialManager::TutorialComplite() {
  // Written first, so a report that arrives during the calls below finds the tutorial complete and
  // does not give the coins or raise the event again.
  ws::Services::Prefs().SetInt(kTutorialCompleteKey, 1);
  // Without a player the coins and the movement release are skipped, but the event is still sent.
  PlayerController* player = PlayerController::Find();
  if (isTestBuild && player) player->coin(kTestBuildCoins);
  HideArrow();
  if (player) player->isPlayerMovementStop = false;
  Events::TutorialDone();
}

void TutorialManager::OnWithoutTutor() {
  SetAll(FinishTutorObect, true);
  if (ws::GameObject* o = FinishTUtorObject.get()) o->SetActive(true);
}

// ---- one-shot reports ----

void TutorialManager::FinishWhenCurrent(TutorialSteps step) {
  // The callers pass their report on only once, so one that comes early has to be kept:
  // New_ShowTut2 uses it when the step is shown. A report for a step already done or absent from
  // the list is not kept.
  if (currentStep == step) {
    New_FinishStep(step, 0);
  } else if (const TutorialData* d = GetTutDataFromStep(step); d && !d->IsComplete) {
    waiting_reports_.insert(step);
  }
}

void TutorialManager::TicketFilled(bool isBetween) {
  // Counted before the guard, so ticketFilledCount() includes repeats while the rest runs once.
  ++ticket_filled_;
  if (isFillTicket) return;
  isFillTicket = true;
  if (isBetween) {
    New_FinishStep(TutorialSteps::fill_ticket_machine, 0);  // done early: skipped later
    return;
  }
  HideArrow();
  if (currentStep == TutorialSteps::fill_ticket_machine)
    New_FinishStep(TutorialSteps::fill_ticket_machine, 0);
}

// Works on the caller's own flag through the reference. The flags live in memory only, so after a
// restart each report can count once more.
bool TutorialManager::FirstReport(bool& reported) {
  if (reported) return false;
  reported = true;
  HideArrow();
  return true;
}

void TutorialManager::CleaningDOne() {
  if (FirstReport(isCleaning)) FinishWhenCurrent(TutorialSteps::clean_train);
}

void TutorialManager::BordingDone() {
  ++boarding_done_;
  if (FirstReport(isBording)) FinishWhenCurrent(TutorialSteps::board_passange);
}

void TutorialManager::TicketColected() {
  if (FirstReport(isTicketColectd)) FinishWhenCurrent(TutorialSteps::collect_ticket);
}

// No step is tied to this report or to ShortingDOne, so the result is not used: hiding the arrow
// the first time is the whole effect.
void TutorialManager::SecurityCHeked() { FirstReport(isSecurityCheck); }

void TutorialManager::ShortingDOne() { FirstReport(IsShorting); }

// ---- getters ----

TutorialData* TutorialManager::GetTutDataFromStep(TutorialSteps step) {
  // The pointer leads into TutorialDataList and holds only while the list is not resized. If a
  // step is listed twice, the first record is the one found.
  for (TutorialData& d : TutorialDataList)
    if (d.tut_step == step) return &d;
  return nullptr;
}

TutorialData* TutorialManager::GetTutDataFromIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= TutorialDataList.size()) return nullptr;
  return &TutorialDataList[static_cast<size_t>(index)];
}

TutorialData* TutorialManager::GetCurrentData() { return GetTutDataFromStep(currentStep); }

bool TutorialManager::GetStepCompleteStatus(TutorialSteps step) {
  const TutorialData* d = GetTutDataFromStep(step);
  // A step the list lacks reads as not complete.
  return d && d->IsComplete;
}

int TutorialManager::GetCompletedSteps() const {
  return static_cast<int>(std::count_if(TutorialDataList.begin(), TutorialDataList.end(),
                                        [](const TutorialData& d) { return d.IsComplete; }));
}

// ---- the after-step timer ----

void TutorialManager::StartTimer(float totalTime, std::function<void()> action) {
  if (totalTime <= 0.f) {  // no wait asked for: at once
    // A timer already running is cancelled and its action dropped; a positive time replaces it in
    // the same way below.
    StopTimer();
    if (action) action();
    return;
  }
  TotalTime = totalTime;
  CurrentTime = 0.f;
  TimeCompleteAction = std::move(action);
  calculateTime = true;
}

void TutorialManager::StopTimer() {
  calculateTime = false;
  CurrentTime = 0.f;
  TotalTime = 0.f;
  TimeCompleteAction = nullptr;
}

void TutorialManager::OnUpdate() {
  if (!calculateTime || TotalTime == 0.f) return;
  CurrentTime += ws::Time::deltaTime();
  if (CurrentTime < TotalTime) return;
  // The action is moved out and the timer cleared before the call: the next step may finish at
  // once from a waiting report and start a new timer, which a StopTimer after the call would wipe
  // out.
  std::function<void()> action = std::move(TimeCompleteAction);
  StopTimer();
  if (action) action();
}

// ---- the index-based presentation ----

void TutorialManager::StartTutorial1() {
  // Done ahead of the isInterectActive check in SetUpTutoral, so the zone is prepared even when no
  // shot follows.
  if (TrainOperationDetect* zone = _TrainOperationDetect.get()) {
    if (CurentIndex == kCleaningIndex) zone->SetForTutor(kZoneForCleaning);
    if (CurentIndex == kBoardingIndex) zone->SetForTutor(kZoneForBoarding);
  }
  SetUpTutoral();
}

void TutorialManager::SetUpTutoral() {
  if (isInterectActive) {
    HideArrow();
    return;
  }
  // Indices 6 and 8, and those above 11, stop here: the arrow stays as it was and no shot is
  // planned.
  if (std::find(std::begin(kShotIndices), std::end(kShotIndices), CurentIndex) ==
      std::end(kShotIndices))
    return;
  if (ws::GameObject* arrow = Arrow.get()) arrow->SetActive(true);
  Helper::Execute(this, [this] { AnimCamera(true); }, kIndexCamDelay);
}

void TutorialManager::AnimCamera(bool iswithWait) {
  (void)iswithWait;
  ws::Log::Info("anima camera called");
  // CurentIndex is read when the delay ends, not when the shot was planned. With three cameras,
  // index 3 is past the end and gives no shot.
  if (CurentIndex < 0 || static_cast<size_t>(CurentIndex) >= TutorialCams.size()) return;
  ws::Ref<ws::GameObject> shot = TutorialCams[static_cast<size_t>(CurentIndex)];
  ws::Ref<ws::GameObject> follow = PlayerCamera;
  // The shot goes on before the follow camera goes off, and the return below works the same way
  // round, so with both references set the view keeps a camera through each switch.
  if (ws::GameObject* s = shot.get()) s->SetActive(true);
  if (ws::GameObject* f = follow.get()) f->SetActive(false);
  Helper::Execute(
      this,
      [shot, follow] {
        if (ws::GameObject* f = follow.get()) f->SetActive(true);
        if (ws::GameObject* s = shot.get()) s->SetActive(false);
      },
      kIndexCamLength);
}

// ---- the progress file ----

void TutorialManager::SaveProgress() {
  // Writes the whole list each time. A failed write is only logged: the flags in memory stay, and
  // the next save writes them all again.
  const std::string path = ProgressPath();
  ws::Log::Info("saving progress to " + path);
  std::string error;
  if (!ws::WriteTextFileAtomically(path, tutorial::ProgressText(TutorialDataList), &error))
    ws::Log::Error("tutorial progress could not be written to " + path + ": " + error);
}
