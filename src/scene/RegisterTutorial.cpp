// The tutorial's components (tutorial/) as scene files name them.
#include "scene/ComponentRegistry.h"
#include "trains/TrainOperationDetect.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"

namespace ws {

namespace {

// Nothing is required, so a step may give just the keys it needs. For example, one that writes
// only tut_step and Point leaves the delays and texts at their starting values, and no error is
// raised.
void Fields(FieldTable<TutorialData>& f) {
  f.Add("tutorialType", &TutorialData::tutorialType);
  f.Add("Point", &TutorialData::Point);
  f.Add("Step_Icon", &TutorialData::Step_Icon);
  f.Add("VirtualCam", &TutorialData::VirtualCam);
  f.Add("OnObjects", &TutorialData::OnObjects);
  f.Add("OffObjects", &TutorialData::OffObjects);
  f.Add("is_ActiveAfter_complete", &TutorialData::is_ActiveAfter_complete);
  f.Add("ActionCount", &TutorialData::ActionCount);
  f.Add("EnglishText", &TutorialData::EnglishText);
  f.Add("HindiText", &TutorialData::HindiText);
  f.Add("tut_step", &TutorialData::tut_step);
  f.Add("ProcessDelay", &TutorialData::ProcessDelay);
  f.Add("HasDelayAfterStep", &TutorialData::HasDelayAfterStep);
  f.Add("BreakTime", &TutorialData::BreakTime);
  f.Add("TutCamDelay", &TutorialData::TutCamDelay);
  f.Add("BackCamDelay", &TutorialData::BackCamDelay);
}

// All keys are optional, so an unwired camera or arrow is not reported when the scene is built.
void Fields(FieldTable<TutorialManager>& f) {
  f.Add("TutorialDataList", &TutorialManager::TutorialDataList);
  f.Add("Arrow", &TutorialManager::Arrow);
  f.Add("PlayerCamera", &TutorialManager::PlayerCamera);
  f.Add("isTestBuild", &TutorialManager::isTestBuild);
  // This key and the next differ only in spelling (FinishTutorObect, FinishTUtorObject) but fill
  // two separate members, so they must not be merged or swapped.
  f.Add("FinishTutorObect", &TutorialManager::FinishTutorObect);
  f.Add("FinishTUtorObject", &TutorialManager::FinishTUtorObject);
  f.Add("TutorialCams", &TutorialManager::TutorialCams);
  f.Add("_TrainOperationDetect", &TutorialManager::_TrainOperationDetect);
  f.Add("isInterectActive", &TutorialManager::isInterectActive);
}

}  // namespace

void RegisterTutorialComponents(ComponentRegistry& r) {
  // Scene files name the steps as the progress file does.
  std::vector<std::pair<std::string, TutorialSteps>> steps;
  // Casts 0 to kStepCount - 1 straight to TutorialSteps, so the enumerators must run from 0
  // without gaps, and kStepCount must grow with them. A step past the count would get no name here
  // and could not be written in a scene file.
  for (int i = 0; i < tutorial::kStepCount; ++i) {
    const auto step = static_cast<TutorialSteps>(i);
    // The name is copied into a std::string, so the list owns its text.
    steps.emplace_back(std::string(tutorial::StepName(step)), step);
  }
  // Taking the names from StepName() keeps one source for them: renaming a step there also changes
  // the text that scene files must use.
  r.AddEnum<TutorialSteps>("TutorialSteps", steps);
  r.AddEnum<TutorialType>("TutorialType", {{"unlock", TutorialType::unlock},
                                           {"count", TutorialType::count},
                                           {"focus", TutorialType::focus}});
  // TutorialData goes in as a record and TutorialManager as a component, though both pass the name
  // Fields; the type in the brackets selects the table.
  r.AddRecord<TutorialData>("TutorialData", Fields);
  r.AddComponent<TutorialManager>("TutorialManager", Fields);
}

}  // namespace ws
