#include "support/OpenStation.h"

#include "money/ATMMachine.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "player/PlayerController.h"
#include "progression/UnlockCollecter.h"

namespace wstest {

void OpenStation(World& world, const OpenStationOptions& options) {
  constexpr double kRevealSeconds = 1.0;  // the reveals grow in 0.6 s
  ws::Scene& scene = world.scene();
  for (UnlockCollecter* pad : scene.FindObjectsOfType<UnlockCollecter>(true)) {
    if (pad->isUnlock) continue;
    const std::string& name = pad->gameObject().name;
    if (options.leave_locked.count(name)) continue;
    world.prefs().SetString(pref::PadUnlocked(name), pref::PadUnlocked(name));
    pad->gameObject().SetActive(true);  // wakes a pad the star sequence still holds back
    pad->GenerateConeveyar(pad->isSpacialEffect);
    if (ATMMachine* atm = pad->isATMUnlcok ? pad->_atm.get() : nullptr) atm->OnATm();
  }
  if (PlayerController* player = scene.FindFirstActiveOfType<PlayerController>()) player->SetPlayerDirectPose();
  world.Step(kRevealSeconds);
}

}  // namespace wstest
