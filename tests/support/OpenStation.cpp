#include "support/OpenStation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "player/PlayerController.h"
#include "persistence/PrefKeys.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/UnlockCollecter.h"
#include "tutorial/TutorialManager.h"

namespace wstest {

void OpenStation(World& world, const OpenStationOptions& options) {
  constexpr double kRevealSeconds = 1.0;  // the reveals grow in 0.6 s
  ws::Scene& scene = world.scene();
  // Such a player is past the tutorial: it no longer shows (and re-shows) the pads it leads to.
  ws::Services::Prefs().SetInt(pref::kTutorialComplete, 1);
  if (TutorialManager* tutorial = TutorialManager::Instance.get()) {
    tutorial->gameObject().SetActive(false);
    tutorial->OnWithoutTutor();  // as at a launch after the tutorial
  }
  for (UnlockCollecter* pad : scene.FindObjectsOfType<UnlockCollecter>(true))
    if (!options.leave_locked.count(pad->gameObject().name)) pad->BuyOutright();
  if (PlayerController* player = scene.FindFirstActiveOfType<PlayerController>()) player->SetPlayerDirectPose();
  world.Step(kRevealSeconds);
}

}  // namespace wstest
