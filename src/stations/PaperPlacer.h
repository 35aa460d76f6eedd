#pragma once
// PaperPlacer: the roll rack beside the ticket generator. The player's rolls
// drop into it on its plate (a hired runner's too); the generator takes one whenever its paper runs out.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"

class PlayerController;
class TicketGenerator;

class PaperPlacer : public ws::Listed<PaperPlacer> {
 public:
  static constexpr float kDropStep = 0.06f;        // between two dropped rolls
  static constexpr float kDropLife = 0.2f;         // a dropped roll is gone after this
  static constexpr float kDropJumpPower = 1.f;
  static constexpr float kDropJumpSeconds = 0.1f;
  static constexpr float kFeedJumpPower = 1.f;
  static constexpr float kFeedJumpSeconds = 0.8f;
  static constexpr float kPlateOn = 0.005f;
  static constexpr float kPlateOff = 0.0043f;
  static constexpr float kPlateSeconds = 0.2f;
  static constexpr int kPlateTweenId = 91;

  ws::Ref<TicketGenerator> _ticketGenerator;
  std::vector<ws::Ref<ws::GameObject>> _holderRolls;
  int maxRollCount = 0;
  int currenRollCount = 0;
  ws::Ref<ws::GameObject> rollPlacePint;
  ws::Ref<ws::GameObject> _fakeRoll;
  ws::Ref<ws::GameObject> movePose;
  ws::Ref<ws::GameObject> paperSign;
  ws::Ref<ws::GameObject> plate;
  bool isAdding = false;

  void Start() override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

  void GetRoll();
  bool isRollAvailable() const { return currenRollCount > 0; }
  // Drops every roll the player carries, top first, and empties the player's stack.
  ws::Routine AddRolls(ws::Ref<PlayerController> player);
  // One carried roll leaves its carrier and flies into the rack (kept if there is room).
  void DropRoll(ws::GameObject& roll);

 private:
  void StoreRoll();
};
