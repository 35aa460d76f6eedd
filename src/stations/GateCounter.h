#pragma once
// GateCounter: a ticket check at the west wing for passengers who have eaten in the seat area.
// It calls them into its own line and, while the player stands at its serving spot (or by itself
// once a gate checker is hired), passes the one at the front: the pile is paid, the pass counts
// on the gates' shared limit, and the passenger walks on to a free seat of the left platform
// (or, with none free, to the security waiting area), ticket still in hand.
#include "persistence/GameData.h"
#include "platform/engine/Registry.h"
#include "stations/ServingStation.h"

class AI;
class PlatformSeatController;

class GateCounter : public ws::Listed<GateCounter, ServingStation> {
 public:
  static constexpr float kRegisterDelay = 1.f;  // "AdMachines": joining the manager
  static constexpr float kPollFirst = 2.f;      // first call into the seat area
  static constexpr float kPollFast = 2.f;       // the first gate calls a little more often
  static constexpr float kPollSlow = 2.1f;
  static constexpr int kTutorialPasses = 10;
  static constexpr int kTutorialLastIndex = 11;  // passes count on the popup up to this step
  static constexpr float kFacingY = 90.f;
  static constexpr float kFacingYTurned = 270.f;
  // A passenger who has stood this long in the line (the train's passes used up, or nobody to
  // serve) goes on to security instead, as the seat area sends on one who waited too long.
  static constexpr float kLongestLineWait = 90.f;
  // The gate's upgrade pad hides once a level is bought; no sequence keeper brings it back, so
  // the gate shows it again this long after taking the new level (the pad stays away at the top).
  static constexpr float kPadBackAfter = 3.f;
  static constexpr const char* kUpgradePadName = "UpgradePad";

  // The line, the spot's fields, the level models, MCOunt and CountVal are ServingStation's.
  int maxCount = 0;          // most passengers in this gate's line (at most its stand positions)
  bool isFirstGate = false;  // polls the seat area a little more often
  bool isROtation = false;   // the player on the spot faces 270° instead of 90°
  int tutorCOunt = 0;        // passes counted while the tutorial runs
  // Where a passed passenger sits down to wait for the train, if a seat is free.
  ws::Ref<PlatformSeatController> _platFormSeatController;

  void Start() override;

  void SetMachins(const TGUpgradeVO& record, bool isEffect);
  void InsilizeValues(const GateTicketCheckerVO& record);

  // The line: a passenger joins only while the line has room (null otherwise).
  ws::Transform* AddAis(AI* ai);
  // The front zone puts a passenger of this line on the served-next list, once per visit.
  void AddConectedAis(AI* ai);

  // Sends on to security whoever has waited too long in the line, then calls the first fed
  // passenger of the seat area while the line has room.
  void CheckForAvalable();
  void PassAis(bool isAut);

  // Whether the front passenger could be passed now (someone registered, the limit allows).
  bool CanPass() const;

 private:
  ServingSpot::Setup SpotSetup() const override;
  ServeState ServingState() const override;
  void Serve(bool isAut) override { PassAis(isAut); }
  void PlayerLeft() override;
  // The passed passenger walks on, ticket in hand.
  void SendOn(AI& passenger);
};
