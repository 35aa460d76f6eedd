#include "support/OpenStation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "player/PlayerController.h"
#include "progression/UnlockCollecter.h"

namespace wstest {

void OpenStation(World& world, const OpenStationOptions& options) {
  constexpr double kRevealSeconds = 1.0;  // the reveals grow in 0.6 s
  ws::Scene& scene = world.scene();
  for (UnlockCollecter* pad : scene.FindObjectsOfType<UnlockCollecter>(true))
    if (!options.leave_locked.count(pad->gameObject().name)) pad->BuyOutright();
  if (PlayerController* player = scene.FindFirstActiveOfType<PlayerController>()) player->SetPlayerDirectPose();
  world.Step(kRevealSeconds);
}

}  // namespace wstest
