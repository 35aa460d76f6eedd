/*
 * Flies a note in two chained stages: FlyHome bursts and tilts it, and when the tilt ends HomeIn
 * hangs it under the player's anchor and brings it to the origin there. The arrival callback is
 * handed through both stages and runs just before the note is destroyed. A flight adds no coins by
 * itself; a caller that wants them puts Pay in its callback.
 */
#include "money/NoteFlight.h"

#include <glm/geometric.hpp>

#include "core/GD.h"
#include "platform/engine/Scene.h"
#include "platform/services/Random.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"

namespace money {

namespace {
constexpr float kBurstDistance = 1.f;   // how far a note jumps clear of its pile
constexpr int kTiltMin = -30;           // burst tilt, whole degrees, min..max-1
constexpr int kTiltMaxExclusive = 30;
constexpr float kSamePlace = 1e-6f;     // a note sitting on the burst point stays put

// The callback goes first, while the note still exists, and may be empty. The reference is looked
// up after it, in case the note is already gone.
void Finish(const ws::Ref<ws::GameObject>& note, const std::function<void()>& arrived) {
  if (arrived) arrived();
  if (ws::GameObject* n = note.get()) n->scene().Destroy(n);
}
}  // namespace

float DrawFlightSeconds(float min_seconds, float max_seconds) {
  return ws::Random::Range(min_seconds, max_seconds);
}

void Pay(int coins) {
  if (coins <= 0) return;
  if (PlayerController* player = PlayerController::Instance()) player->coin(player->coin() + coins);
}

void HomeIn(ws::GameObject& note, const ws::Vec3& end_scale, float seconds,
            std::function<void()> arrived) {
  ws::Ref<ws::GameObject> self = note.ref();
  ws::GameObject* anchor = GD::MoneyRef.get();
  if (!anchor) {
    Finish(self, arrived);
    return;
  }
  // As a child with a local target of zero, the note keeps homing on the anchor even while the
  // player walks.
  note.transform().SetParent(&anchor->transform(), true);
  ws::tw::Scale(note, end_scale, seconds);
  ws::tw::LocalMove(note, ws::Vec3(0.f), seconds).OnComplete([self, arrived] {
    Finish(self, arrived);
  });
}

void FlyHome(ws::GameObject& note, const ws::Vec3* from, float seconds, float home_scale,
             std::function<void()> arrived) {
  ws::Vec3 here = note.transform().position();
  ws::Vec3 away = from ? here - *from : ws::Vec3(0.f);
  // Normalizing a zero vector would give no usable direction, so without `from` the note only
  // tilts. From the origin, a note at (3, 0, 4) bursts to (3.6, 0, 4.8).
  if (glm::length(away) > kSamePlace) {
    ws::tw::Move(note, here + glm::normalize(away) * kBurstDistance, seconds);
  }
  const float tilt_y = static_cast<float>(ws::Random::Range(kTiltMin, kTiltMaxExclusive));
  const float tilt_z = static_cast<float>(ws::Random::Range(kTiltMin, kTiltMaxExclusive));
  ws::Ref<ws::GameObject> self = note.ref();
  // The tilt runs with or without a burst move, so it is the one that starts the second stage.
  // Each stage takes `seconds`: 0.5 makes a flight of one second.
  ws::tw::Rotate(note, {0.f, tilt_y, tilt_z}, seconds)
      .OnComplete([self, seconds, home_scale, arrived] {
        if (ws::GameObject* n = self.get()) HomeIn(*n, ws::Vec3(home_scale), seconds, arrived);
      });
}

}  // namespace money
