#pragma once
// SecurityMachine: the check-in point between the security waiting area and the
// platform. It pulls waiting passengers into its line and, while the player
// stands at its serving spot (or by itself once a checker is hired), passes the
// front passenger to a free platform seat, bag through the scanner, and pays
// into its money pile.
#include <vector>

#include "persistence/GameData.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Text.h"
#include "stations/ServingStation.h"

class AI;
class PlatformSeatController;
class SeatVO;

class SecurityMachine : public ws::Listed<SecurityMachine, ServingStation> {
 public:
  static constexpr float kRegisterDelay = 1.f;     // before joining the security manager
  static constexpr float kPollFirst = 1.f;         // first look at the waiting list
  static constexpr float kPollFast = 0.08f;        // the first machine looks more often
  static constexpr float kPollSlow = 0.1f;
  static constexpr float kCheckerAnimDelay = 10.f;
  static constexpr int kTutorialPasses = 5;
  static constexpr float kFacingY = 90.f;
  static constexpr const char* kSeatsFullToast = "toast.seats_full";  // string table key

  // The line and the serving spot's fields (StandPositions, _AIs, anim, PlateRender, FillImage,
  // isPlayer, isAuto, the level models, MCOunt, CountVal, valCount ...) are ServingStation's.
  ws::Ref<ws::GameObject> bagstartPose;  // the bag's run through the scanner
  ws::Ref<ws::GameObject> bagEndPoint;
  bool isFirst = false;  // this machine looks at the waiting list more often
  std::vector<int> _MaxCounts;
  int maxCount = 0;
  int currentCount = 0;
  ws::Ref<ws::Text> _countText;
  ws::Ref<PlatformSeatController> _platFormSeatController;
  ws::Ref<ws::GameObject> FullImage;
  bool isShomax = false;  // the full-seats toast was shown during this visit
  int tutorCOunt = 0;     // passes so far

  void Start() override;
  void OnUpdate() override;

  void SetMachins(const SMUpgradeVO& record, bool isEffect);
  void InsilizeValues(const SecurityChekerVO& record);
  void UpdateText();

  // The line.
  void AddConectedAis(AI* ai);

  void CheckForAvalable();
  void PassAis(SeatVO* seat, bool isAut);

  // How often the waiting list has been looked at (the polling rate shows in it).
  int pollCount() const { return poll_count_; }

 private:
  ServingSpot::Setup SpotSetup() const override;
  ServeState ServingState() const override;
  // The front passenger goes to the first free platform seat, if there is one.
  void Serve(bool isAut) override;
  void ServingBlocked() override;
  void PlayerLeft() override;
  int poll_count_ = 0;
};
