/*
 * Empties the player's tickets and rolls into the bin. Entering the trigger starts a wait, after
 * which OnUpdate fills a meter frame by frame and RemoveStack throws the stacks. The meter moves
 * only while isPickUp and isUnload both hold; leaving or switching off clears both but keeps Fill.
 */
#include "stations/Dustbin.h"

#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "stations/StationKit.h"

void Dustbin::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag)) return;
  isPickUp = true;
  // Restarting the wait keeps an earlier one from cutting this one short.
  StopRoutine(_unload);
  _unload = StartRoutine(Unload());
  HapticManager::Instance()->mediumImpect();
}

void Dustbin::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag)) return;
  isPickUp = false;
  // Otherwise the wait could end after the player left, and the next visit would skip it.
  StopRoutine(_unload);
  isUnload = false;
}

// A bin switched off with the player inside gets no leave; it stops as if it had one.
void Dustbin::OnDisable() {
  isPickUp = false;
  isUnload = false;
  BaseTimingClass::OnDisable();
}

ws::Routine Dustbin::Unload() {
  co_await ws::WaitForSeconds{kUnloadWait};
  isUnload = true;
}

bool Dustbin::TicketsBusy(const PlayerController& player) {
  return player.arrangingTicket || !player.tTickets.empty() || player.IsTicketCollecting;
}

void Dustbin::OnUpdate() {
  if (!isPickUp || !isUnload) return;
  // Kept progress shortens the next visit: left at 0.6, it needs about 8 more frames after the
  // wait.
  Fill += kFillPerFrame;
  if (Fill < 1.f - kFillSlack) return;
  PlayerController* player = PlayerController::Find();
  // Full but busy: it empties the frame the hand-over or collection run is over.
  if (player && TicketsBusy(*player)) return;
  Fill = 0.f;
  RemoveStack();
}

void Dustbin::RemoveStack() {
  PlayerController* player = PlayerController::Find();
  // Tested again here because RemoveStack is public and can be called without OnUpdate's check.
  if (!player || TicketsBusy(*player)) return;
  const size_t tickets = player->Tickets.size();
  const size_t rolls = player->Rolls.size();
  if (tickets + rolls > 0)
    ws::Log::Info("dustbin: " + std::to_string(tickets) + " ticket(s) and " + std::to_string(rolls) +
                  " roll(s) thrown away");
  for (std::vector<ws::Ref<ws::GameObject>>* stack : {&player->Tickets, &player->Rolls}) {
    while (!stack->empty()) {
      // Copied before the pop, which destroys the entry. Popping before the test also lets the
      // loop get past items that are already gone.
      ws::Ref<ws::GameObject> top = stack->back();
      stack->pop_back();
      if (ws::GameObject* item = top.get()) Throw(*item);
    }
  }
}

void Dustbin::Throw(ws::GameObject& item) {
  // Detached so the item no longer follows the player's hands during its flight.
  item.transform().SetParent(nullptr, true);
  SoundManager::Cue(&SoundManager::playDrop);
  ws::tw::Scale(item, item.transform().localScale() * kThrowShrink, kThrowSeconds);
  const ws::Vec3 target = dustbin ? dustbin->transform().position() : transform().position();
  // The item may be destroyed before the jump ends, so the callback tests this reference.
  ws::Ref<ws::GameObject> thrown = item.ref();
  ws::tw::Jump(item, target, kThrowJumpPower, 1, kThrowSeconds).OnComplete([thrown] {
    HapticManager::Instance()->lightImpact();
    if (ws::GameObject* t = thrown.get()) t->scene().Destroy(t);
  });
}
