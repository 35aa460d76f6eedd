/*
 * Starts note flights of random length through money::FlyHome. The tutorial flight pays on
 * arrival, while the ATM flight passes no callback and so adds nothing.
 */
#include "money/TMonyANim.h"

#include "money/NoteFlight.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

// Without `from` the burst point is the note's own position, so it tilts in place before homing
// in.
void TMonyANim::aniateCoin2(ws::Transform* from) {
  randomF = money::DrawFlightSeconds(kMinFlight, kMaxFlight);
  ws::Vec3 burst_from = from ? from->position() : transform().position();
  money::FlyHome(gameObject(), &burst_from, randomF, kTutorialScale,
                 [] { money::Pay(kTutorialNotePay); });
}

void TMonyANim::aniateCoin3(ws::Transform* from) {
  randomF = money::DrawFlightSeconds(kMinFlight, kMaxFlight);
  ws::Vec3 burst_from = from ? from->position() : transform().position();
  money::FlyHome(gameObject(), &burst_from, randomF, kAtmScale, nullptr);  // the ATM pays itself
}

void TMonyANim::DistroyObject() { scene().Destroy(&gameObject(), kVisualLife); }
