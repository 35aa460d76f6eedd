// The tutorial on a small list of steps: what the progress file holds and how a later launch
// reads it back (a damaged one too), the order steps are presented and finished in, the wait
// after a step, and the reports that come before their step.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/Events.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/UnlockCollecter.h"
#include "support/World.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"

namespace {

using S = TutorialSteps;
using T = TutorialType;

// Two steps as the progress file must hold them: members in order, two spaces a level, the
// break written with its decimal point.
constexpr const char* kTwoStepsFile = R"([
  {
    "tutorialType": 0,
    "ActionCount": 0,
    "EnglishText": "Open the station",
    "HindiText": "स्टेशन खोलें",
    "IsComplete": true,
    "tut_step": 1,
    "HasDelayAfterStep": true,
    "BreakTime": 2.0,
    "StepString": "unlock_station",
    "TypeString": "unlock"
  },
  {
    "tutorialType": 1,
    "ActionCount": 3,
    "EnglishText": "Sell \"tickets\"",
    "HindiText": "",
    "IsComplete": false,
    "tut_step": 5,
    "HasDelayAfterStep": false,
    "BreakTime": 0.5,
    "StepString": "fill_ticket_machine",
    "TypeString": "count"
  }
])";

// The text is compared character for character, so spacing, member order and number format are all
// fixed. StepString and TypeString are not set here: ProgressText has to derive them from tut_step
// and tutorialType. The second step leaves HindiText and IsComplete at their defaults, which must
// come out as an empty string and false.
TEST(TutorialProgressFile, IsWrittenMemberByMemberInListOrder) {
  TutorialData open;
  open.tutorialType = T::unlock;
  open.EnglishText = "Open the station";
  open.HindiText = "स्टेशन खोलें";
  open.IsComplete = true;
  open.tut_step = S::unlock_station;
  open.HasDelayAfterStep = true;
  open.BreakTime = 2.f;
  TutorialData sell;
  sell.tutorialType = T::count;
  sell.ActionCount = 3;
  sell.EnglishText = "Sell \"tickets\"";
  sell.tut_step = S::fill_ticket_machine;
  sell.BreakTime = 0.5f;
  EXPECT_EQ(tutorial::ProgressText({open, sell}), kTwoStepsFile);
}

TEST(TutorialProgressFile, ReadsCompletionBackByStepAndRefusesWhatIsNoProgressFile) {
  struct Case {
    const char* name;
    std::string text;
    bool readable;
    std::vector<S> complete;  // of the list {collect_first_money, unlock_station, fill_ticket_machine}
  };
  // The expected steps are in the order of the list, not of the file. In the written file the
  // completed record comes first but carries step number 1, so unlock_station, second in the list,
  // is marked. Step 40 matches nothing and is passed over without making the file unreadable.
  const Case cases[] = {
      {"the file as written", kTwoStepsFile, true, {S::unlock_station}},
      // The list was reordered since: the step's own number decides, not its place.
      {"matched by step", R"([{"IsComplete": false, "tut_step": 1}, {"IsComplete": true, "tut_step": 0}])", true,
       {S::collect_first_money}},
      {"no step named: by place", R"([{"IsComplete": false}, {"IsComplete": true}])", true, {S::unlock_station}},
      {"a step this game lacks", R"([{"IsComplete": true, "tut_step": 40}])", true, {}},
      {"empty", "", false, {}},
      {"cut short", "[{\"IsComplete\": tr", false, {}},
      {"not a list", R"({"IsComplete": true})", false, {}},
      {"an entry not a record", "[true]", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh list with no step complete. A refused text skips ApplyProgress, so
    // the list must come out as it went in.
    std::vector<TutorialData> list(3);
    list[0].tut_step = S::collect_first_money;
    list[1].tut_step = S::unlock_station;
    list[2].tut_step = S::fill_ticket_machine;
    std::string error;
    auto saved = tutorial::ParseProgress(c.text, error);
    ASSERT_EQ(saved.has_value(), c.readable) << error;
    if (saved) tutorial::ApplyProgress(*saved, list);
    std::vector<S> complete;
    for (const TutorialData& d : list)
      if (d.IsComplete) complete.push_back(d.tut_step);
    EXPECT_EQ(complete, c.complete);
  }
}

// ---- the manager on a small station ----

struct Small {
  explicit Small(const std::string& dir) : world(dir) { world.Frames(1); }
  wstest::World world;

  DataManager& record() { return *DataManager::Find(); }
  // Finds or makes the object, so a step, its pad and a later check share one object by name. The
  // search has to include inactive objects because new ones start switched off; otherwise a second
  // call would make a twin.
  ws::GameObject* Object(const std::string& name) {
    ws::GameObject* o = world.scene().FindIncludingInactive(name);
    if (!o) {
      o = world.scene().CreateObject(name);
      o->SetActive(false);
    }
    return o;
  }
  // A step that shows an object of its own name.
  TutorialData Step(S step, T type, float break_time = 0.f) {
    TutorialData d;
    d.tut_step = step;
    d.tutorialType = type;
    d.OnObjects = {Object(std::string(tutorial::StepName(step)))->ref()};
    // Keeps the step's object on after the step is finished; the restart test counts on this to
    // see finished steps' objects come back.
    d.is_ActiveAfter_complete = true;
    d.HasDelayAfterStep = break_time != 0.f;
    d.BreakTime = break_time;
    return d;
  }
  // The tutorial wakes with its list, as the save owner wakes it, and is started.
  TutorialManager* Start(std::vector<TutorialData> steps) {
    // The object is off while the component gets its list, so the manager wakes with the steps in
    // place. Tests set preferences, record flags and the progress file before calling this,
    // because where the tutorial begins depends on them.
    ws::GameObject* o = world.scene().CreateObject("Tutor");
    o->SetActive(false);
    auto* t = o->AddComponent<TutorialManager>();
    t->TutorialDataList = std::move(steps);
    o->SetActive(true);
    t->StartTutorial();
    return t;
  }
  bool Shown(S step) { return Object(std::string(tutorial::StepName(step)))->activeSelf(); }
};

// Tests change entries by place, steps[1] being the unlock step with its pad, so reordering this
// list would break them.
std::vector<TutorialData> FourSteps(Small& s) {
  return {s.Step(S::collect_first_money, T::count), s.Step(S::unlock_station, T::unlock),
          s.Step(S::collect_ticket, T::count), s.Step(S::clean_train, T::count)};
}

TEST(Tutorial, AFirstLaunchWritesEveryStepUndoneAndPresentsTheFirst) {
  wstest::TempDir dir;
  Small s(dir.path());
  ws::ScopedLogCapture log;
  TutorialManager* t = s.Start(FourSteps(s));
  EXPECT_EQ(t->currentStep, S::collect_first_money);
  EXPECT_TRUE(s.Shown(S::collect_first_money));
  EXPECT_FALSE(s.Shown(S::unlock_station));
  EXPECT_TRUE(log.Contains(ws::LogLevel::kInfo, "saving progress to " + dir.File("TutData.json")));
  std::optional<std::string> text = ws::ReadTextFile(dir.File("TutData.json"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("\"IsComplete\": true"), std::string::npos);
  EXPECT_EQ(log.Count(ws::LogLevel::kError), 0u);
}

TEST(Tutorial, ARestartResumesAtTheFirstUnfinishedStepWithWhatFinishedStepsOpened) {
  wstest::TempDir dir;
  {
    // The inner scope ends the first world before the second one opens the same folder, so what
    // carries over is what was written there.
    Small s(dir.path());
    TutorialManager* t = s.Start(FourSteps(s));
    t->New_FinishStep(S::collect_first_money, 0);
    t->New_FinishStep(S::unlock_station, 0);
    EXPECT_EQ(t->currentStep, S::collect_ticket);
  }
  Small s(dir.path());
  // Lowered before Start, so the manager treats this as a later launch and takes up the saved
  // progress.
  s.record().data.isFirstLaunch = false;
  TutorialManager* t = s.Start(FourSteps(s));
  EXPECT_EQ(t->currentStep, S::collect_ticket);
  EXPECT_EQ(t->GetCompletedSteps(), 2);
  EXPECT_TRUE(s.Shown(S::collect_first_money));
  EXPECT_TRUE(s.Shown(S::unlock_station)) << "a finished step's objects come back";
  EXPECT_TRUE(s.Shown(S::collect_ticket));
  EXPECT_FALSE(s.Shown(S::clean_train));
}

TEST(Tutorial, ADamagedProgressFileIsOneLineAndTheStationSaysWhatWasDone) {
  // A null text means the file is not written at all, which is kept apart from a file that exists
  // and is empty.
  const std::vector<std::pair<const char*, const char*>> damaged{
      {"missing", nullptr}, {"empty", ""}, {"garbage", "\x01\x02 not json"}, {"not a list", "{}"}};
  for (const auto& [name, text] : damaged) {
    SCOPED_TRACE(name);
    wstest::TempDir dir;
    if (text) std::ofstream(dir.File("TutData.json")) << text;
    Small s(dir.path());
    s.record().data.isFirstLaunch = false;  // the first money was taken
    s.world.prefs().SetInt(pref::kTutorialComplete, 0);
    // The entrance pad was bought: its flag is kept by the pad itself.
    std::vector<TutorialData> steps = FourSteps(s);
    ws::GameObject* pad = steps[1].OnObjects[0].get();
    pad->AddComponent<UnlockCollecter>();
    const std::string flag = pref::PadUnlocked(pad->name);
    // The pad is the object of steps[1], and its preference holds its own key as the value. With
    // the first money vouched for by isFirstLaunch and the pad by this flag, two steps count as
    // done, so the tutorial resumes at the third, collect_ticket.
    s.world.prefs().SetString(flag, flag);
    ws::ScopedLogCapture log;
    TutorialManager* t = s.Start(std::move(steps));
    EXPECT_EQ(log.Count(ws::LogLevel::kError), 1u);
    EXPECT_EQ(t->currentStep, S::collect_ticket);
    // The default of -1 tells a stored 0 from a key that was lost: recovery must neither finish
    // the tutorial nor drop the preference.
    EXPECT_EQ(s.world.prefs().GetInt(pref::kTutorialComplete, -1), 0);
    EXPECT_TRUE(ws::ReadTextFile(dir.File("TutData.json"))->find("\"IsComplete\": true") !=
                std::string::npos)
        << "the recovered progress is written back";
  }
}

TEST(Tutorial, StepsFinishInListOrderAndTheLastCompletesTheTutorial) {
  wstest::TempDir dir;
  Small s(dir.path());
  ws::ScopedLogCapture log;
  TutorialManager* t = s.Start(FourSteps(s));
  // Third in the list while the first step is current. It is marked done and noted in outOfOrder,
  // but the current step stays; once unlock_station is finished the tutorial passes over it to the
  // fourth, clean_train.
  t->New_FinishStep(S::collect_ticket, 0);  // out of order: done now, skipped later
  EXPECT_EQ(t->currentStep, S::collect_first_money);
  t->New_FinishStep(S::collect_first_money, 0);
  EXPECT_EQ(t->currentStep, S::unlock_station);
  t->New_FinishStep(S::unlock_station, 0);
  EXPECT_EQ(t->currentStep, S::clean_train) << "the step done early is skipped";
  EXPECT_EQ(t->outOfOrder(), std::vector<S>{S::collect_ticket});
  t->New_FinishStep(S::unlock_station, 0);
  EXPECT_TRUE(log.Contains(ws::LogLevel::kInfo, "Already completed unlock_station"));
  t->New_FinishStep(S::board_passange, 0);  // not in this list
  EXPECT_TRUE(log.Contains(ws::LogLevel::kInfo, "no step board_passange"));
  EXPECT_FALSE(pref::TutorialComplete());
  int told = 0;  // what waits for the tutorial's end (the hire pads) hears of it once
  // The address of told is the key under which the listener is removed. That must happen before
  // told goes out of scope, since the lambda holds it by reference.
  Events::OnTutorialDone.Add([&told] { ++told; }, &told);
  t->CleaningDOne();
  Events::OnTutorialDone.Remove(&told);
  EXPECT_TRUE(pref::TutorialComplete());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(log.Count(ws::LogLevel::kError), 0u);
}

TEST(Tutorial, EveryStepDoneWhileTheTutorialIsOpenCompletesItAtTheNextLaunch) {
  wstest::TempDir dir;
  std::vector<TutorialData> steps;
  {
    Small s(dir.path());
    steps = FourSteps(s);
    // The file will say that all four steps are done, yet none was finished through a manager.
    // Starting alone has to notice that no step is left and complete the tutorial.
    for (TutorialData& d : steps) d.IsComplete = true;
    ASSERT_TRUE(ws::WriteTextFileAtomically(dir.File("TutData.json"), tutorial::ProgressText(steps)));
  }
  Small s(dir.path());
  s.record().data.isFirstLaunch = false;
  s.Start(FourSteps(s));
  EXPECT_TRUE(pref::TutorialComplete());
}

TEST(Tutorial, TheWaitAfterAStepFiresOnceItsTimeIsReachedAndNoWaitMeansAtOnce) {
  struct Case {
    float break_time;
    double not_yet;  // seconds after which the next step is not shown yet (-1: at once)
    double by;       // and by which it is
  };
  // With 2 s the next step is still absent at 1.9 s and there at 2.1 s, the second Step covering
  // the 0.2 s between. Times of 0 and -1 must not wait even though HasDelayAfterStep is on.
  for (const Case& c : {Case{2.f, 1.9, 2.1}, Case{1.5f, 1.4, 1.6}, Case{0.f, -1, 0}, Case{-1.f, -1, 0}}) {
    SCOPED_TRACE(c.break_time);
    wstest::TempDir dir;
    Small s(dir.path());
    std::vector<TutorialData> steps = FourSteps(s);
    // Set directly, not through Small::Step, which would leave the flag off for a time of 0.
    steps[0].HasDelayAfterStep = true;
    steps[0].BreakTime = c.break_time;
    TutorialManager* t = s.Start(std::move(steps));
    t->New_FinishStep(S::collect_first_money, 0);
    if (c.not_yet >= 0) {
      s.world.Step(c.not_yet);
      EXPECT_EQ(t->currentStep, S::collect_first_money);
      s.world.Step(c.by - c.not_yet);
    }
    EXPECT_EQ(t->currentStep, S::unlock_station);
  }
}

TEST(Tutorial, ATrainCleanedBeforeItsStepFinishesTheStepWhenItComes) {
  wstest::TempDir dir;
  Small s(dir.path());
  TutorialManager* t = s.Start(FourSteps(s));
  // The first step is current here. Unlike New_FinishStep on a later step, this report does not
  // mark clean_train done but is held. TicketColected then finishes collect_ticket, clean_train
  // becomes current and the held report finishes it at once; being the last step, it completes the
  // tutorial as well.
  t->CleaningDOne();  // the first train was cleaned early
  t->CleaningDOne();  // and again: the report is one-shot
  EXPECT_FALSE(t->GetStepCompleteStatus(S::clean_train)) << "kept, not used up";
  t->New_FinishStep(S::collect_first_money, 0);
  t->New_FinishStep(S::unlock_station, 0);
  t->TicketColected();
  EXPECT_TRUE(t->GetStepCompleteStatus(S::clean_train));
  EXPECT_TRUE(t->outOfOrder().empty()) << "it finished as the current step";
  EXPECT_TRUE(pref::TutorialComplete());
}

TEST(Tutorial, AReportDuringTheWaitAfterAStepIsForTheStepThatComesNext) {
  wstest::TempDir dir;
  Small s(dir.path());
  std::vector<TutorialData> steps = FourSteps(s);
  steps[1].HasDelayAfterStep = true;
  steps[1].BreakTime = 2.f;
  TutorialManager* t = s.Start(std::move(steps));
  t->New_FinishStep(S::collect_first_money, 0);
  t->New_FinishStep(S::unlock_station, 0);
  // unlock_station is already done and its wait is running, so the report is held for the next
  // step instead of being noted as out of order. When the 2 s are over collect_ticket comes up,
  // the held report finishes it, and clean_train follows.
  t->New_FinishStep(S::collect_ticket, 0);  // the printer handed a ticket during the wait
  EXPECT_FALSE(t->GetStepCompleteStatus(S::collect_ticket));
  s.world.Step(2.1);
  EXPECT_EQ(t->currentStep, S::clean_train);
  EXPECT_TRUE(t->outOfOrder().empty());
}

TEST(Tutorial, AnUnlockStepFliesTheCameraToItsPadAndBack) {
  wstest::TempDir dir;
  Small s(dir.path());
  std::vector<TutorialData> steps = FourSteps(s);
  ws::GameObject* shot = s.Object("Shot");
  steps[1].VirtualCam = shot->ref();
  ws::GameObject* follow = s.world.scene().CreateObject("Follow");
  ws::GameObject* arrow = s.Object("Arrow");
  TutorialManager* t = nullptr;
  {
    // Built by hand instead of through Small::Start, so that PlayerCamera and Arrow are also set
    // before the manager wakes.
    ws::GameObject* o = s.world.scene().CreateObject("Tutor");
    o->SetActive(false);
    t = o->AddComponent<TutorialManager>();
    t->TutorialDataList = std::move(steps);
    t->PlayerCamera = follow->ref();
    t->Arrow = arrow->ref();
    o->SetActive(true);
    t->StartTutorial();
  }
  t->New_FinishStep(S::collect_first_money, 0);
  EXPECT_TRUE(arrow->activeSelf()) << "the arrow points at once";
  // Finishing the first step presents the unlock step, whose VirtualCam is the shot. The samples
  // at 1.3 s and 1.6 s bracket the change to the pad's camera, and by 4.6 s the following camera
  // is back.
  s.world.Step(1.3);
  EXPECT_FALSE(shot->activeSelf());
  s.world.Step(0.3);
  EXPECT_TRUE(shot->activeSelf());
  EXPECT_FALSE(follow->activeSelf());
  s.world.Step(3.0);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(follow->activeSelf());
}

}  // namespace
