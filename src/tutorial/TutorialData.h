#pragma once
// TutorialData: one step of the tutorial as the scene lays it out, and the progress file that
// carries which steps are done from one launch to the next ("TutData.json" in the data folder).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/TutorialType.h"

struct TutorialData {
  static constexpr float kDefaultTutCamDelay = 1.4f;   // s before an unlock step's camera shot
  static constexpr float kDefaultBackCamDelay = 3.f;   // s the shot lasts

  TutorialType tutorialType = TutorialType::count;
  ws::Ref<ws::GameObject> Point;       // where the arrow points
  std::string Step_Icon;               // the popup's icon (a named icon)
  ws::Ref<ws::GameObject> VirtualCam;  // the camera shot of an unlock step
  std::vector<ws::Ref<ws::GameObject>> OnObjects;   // shown when the step starts
  std::vector<ws::Ref<ws::GameObject>> OffObjects;  // hidden when the step starts
  bool is_ActiveAfter_complete = false;  // shown again at later launches once done
  int ActionCount = 0;
  std::string EnglishText;
  std::string HindiText;  // shown instead when the player reads Hindi
  bool IsComplete = false;
  TutorialSteps tut_step = TutorialSteps::collect_first_money;
  float ProcessDelay = 0.f;  // s between showing the objects and presenting the step
  bool HasDelayAfterStep = false;
  float BreakTime = 0.f;  // s to wait after finishing before the next step
  float TutCamDelay = kDefaultTutCamDelay;
  float BackCamDelay = kDefaultBackCamDelay;

  std::string StepString() const;
  std::string TypeString() const;
};

// A record type kept beside the tutorial for the scene's use; nothing acts on it.
struct StepStartData {
  int StepNum = 0;
  TutorialSteps currestStep = TutorialSteps::collect_first_money;
  std::vector<ws::Ref<ws::GameObject>> ActiveObjectsForStep;
};

namespace tutorial {

inline constexpr int kStepCount = 13;
std::string_view StepName(TutorialSteps step);
std::optional<TutorialSteps> StepNamed(std::string_view name);
std::string_view TypeName(TutorialType type);

// The whole step list as the progress file holds it: an array of one object per step, in list
// order, indented two spaces.
std::string ProgressText(const std::vector<TutorialData>& steps);

// What a progress file says of one step: done or not, and which step it is (absent when the
// entry does not name one; `named` with no step: it names one this game does not have).
struct SavedStep {
  std::optional<TutorialSteps> step;
  bool named = false;
  bool complete = false;
};
// The file's entries, or nothing with the reason in `error` when the text is not a progress
// file (empty, not JSON, not an array, an entry that is not an object).
std::optional<std::vector<SavedStep>> ParseProgress(std::string_view text, std::string& error);

// Copies saved completion onto `steps`: an entry naming a step marks that step's record; an
// entry without one marks the record at its own position. Gives how many records it marked.
int ApplyProgress(const std::vector<SavedStep>& saved, std::vector<TutorialData>& steps);

}  // namespace tutorial
