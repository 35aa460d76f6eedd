#pragma once
// Dustbin: a bin in the paper corner. Standing at it for a moment throws every carried ticket
// and paper roll into it, top first, tickets before rolls; food stays in the player's hands.
// It waits while the player's tickets are still being handed to a desk or collected from the
// printer, so a ticket a desk has already counted never ends up in the bin.
#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class PlayerController;

class Dustbin : public BaseTimingClass {
 public:
  static constexpr float kUnloadWait = 0.5f;    // standing still this long before emptying
  static constexpr float kFillPerFrame = 0.05f;  // so an emptying every 20 frames
  static constexpr float kFillSlack = 1e-4f;     // the sum of twenty steps may fall short of 1
  static constexpr float kThrowShrink = 0.5f;    // of the item's scale, on its way in
  static constexpr float kThrowSeconds = 0.3f;
  static constexpr float kThrowJumpPower = 2.f;

  ws::Ref<ws::GameObject> dustbin;  // the point items fly to
  bool isPickUp = false;            // the player stands in the zone
  bool isUnload = false;            // ... and has stood there for the wait
  float Fill = 0.f;                 // emptying progress; kept when the player leaves
  ws::RoutineHandle _unload;

  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;
  void OnDisable() override;
  void OnUpdate() override;

  // Throws every carried ticket, then every roll, top first.
  void RemoveStack();
  // A desk hand-over or a printer collection run still lists the player's tickets.
  static bool TicketsBusy(const PlayerController& player);

 private:
  ws::Routine Unload();
  void Throw(ws::GameObject& item);
};
