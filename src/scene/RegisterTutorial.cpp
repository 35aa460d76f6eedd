// The tutorial's components (tutorial/) as scene files name them.
#include "scene/ComponentRegistry.h"
#include "trains/TrainOperationDetect.h"
#include "tutorial/TutorialManager.h"

namespace ws {

namespace {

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

void Fields(FieldTable<TutorialManager>& f) {
  f.Add("TutorialDataList", &TutorialManager::TutorialDataList);
  f.Add("Arrow", &TutorialManager::Arrow);
  f.Add("PlayerCamera", &TutorialManager::PlayerCamera);
  f.Add("isTestBuild", &TutorialManager::isTestBuild);
  f.Add("FinishTutorObect", &TutorialManager::FinishTutorObect);
  f.Add("FinishTUtorObject", &TutorialManager::FinishTUtorObject);
  f.Add("TutorialCams", &TutorialManager::TutorialCams);
  f.Add("_TrainOperationDetect", &TutorialManager::_TrainOperationDetect);
  f.Add("isInterectActive", &TutorialManager::isInterectActive);
}

}  // namespace

void RegisterTutorialComponents(ComponentRegistry& r) {
  using S = TutorialSteps;
  r.AddEnum<TutorialSteps>(
      "TutorialSteps",
      {{"collect_first_money", S::collect_first_money}, {"unlock_station", S::unlock_station},
       {"unlock_ticket_machine", S::unlock_ticket_machine},
       {"unlock_ticket_generator", S::unlock_ticket_generator},
       {"collect_ticket", S::collect_ticket}, {"fill_ticket_machine", S::fill_ticket_machine},
       {"unlock_check_in", S::unlock_check_in}, {"clean_train", S::clean_train},
       {"board_passange", S::board_passange}, {"unlock_chairs", S::unlock_chairs},
       {"unlock_paper", S::unlock_paper}, {"collect_paper", S::collect_paper},
       {"drop_paper", S::drop_paper}});
  r.AddEnum<TutorialType>("TutorialType", {{"unlock", TutorialType::unlock},
                                           {"count", TutorialType::count},
                                           {"focus", TutorialType::focus}});
  r.AddRecord<TutorialData>("TutorialData", Fields);
  r.AddComponent<TutorialManager>("TutorialManager", Fields);
}

}  // namespace ws
