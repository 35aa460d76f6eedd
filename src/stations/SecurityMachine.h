#pragma once
// SecurityMachine: the check-in point between the security waiting area and the
// platform. It pulls waiting passengers into its line and, while the player
// stands at its serving spot (or by itself once a checker is hired), passes the
// front passenger to a free platform seat, bag through the scanner, and pays
// into its money pile.
#include <vector>

#include "core/TimingClass.h"
#include "persistence/GameData.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

class AI;
class MoneyManager;
class PlatformSeatController;
class SeatVO;

class SecurityMachine : public BaseTimingClass {
 public:
  static constexpr float kRegisterDelay = 1.f;     // before joining the security manager
  static constexpr float kPollFirst = 1.f;         // first look at the waiting list
  static constexpr float kPollFast = 0.08f;        // the first machine looks more often
  static constexpr float kPollSlow = 0.1f;
  static constexpr float kAutoFirst = 1.f;
  static constexpr float kAutoPeriod = 0.02f;
  static constexpr float kServeStep = 0.02f;       // meter gain per tick, over pickUpTime
  static constexpr float kCheckerAnimDelay = 10.f;
  static constexpr int kTutorialPasses = 5;
  static constexpr float kGrowSeconds = 0.7f;
  static constexpr float kFacingY = 90.f;
  static constexpr const char* kSeatsFullToast = "Clear waiting area!";

  std::vector<ws::Ref<ws::GameObject>> StandPositions;
  std::vector<ws::Ref<AI>> _AIs;
  std::vector<ws::Ref<AI>> _AIsConected;

  ws::Ref<ws::Animator> anim;
  ws::Ref<ws::MeshRenderer> PlateRender;
  ws::Ref<MoneyManager> MM;
  ws::Ref<ws::GameObject> UiComponent;
  ws::Ref<ws::GameObject> ParentUICOmponen;
  ws::Ref<ws::Image> FillImage;
  bool isPickUp = false;
  ws::Ref<ws::GameObject> refPose;
  bool isPlayer = false;
  ws::Ref<ws::GameObject> securityGurd;
  ws::Ref<ws::GameObject> bagstartPose;
  ws::Ref<ws::GameObject> bagEndPoint;
  std::vector<ws::Ref<ws::GameObject>> NormalMachine;
  std::vector<ws::Ref<ws::GameObject>> PremiumMachine;
  ws::Ref<ws::GameObject> machine;
  ws::Ref<ws::ParticleSystem> confetyParticle;
  int MCOunt = 0;
  bool isFirst = false;
  bool isAuto = false;
  std::vector<int> _MaxCounts;
  int maxCount = 0;
  int currentCount = 0;
  ws::Ref<ws::Text> _countText;
  ws::Ref<PlatformSeatController> _platFormSeatController;
  ws::Ref<ws::GameObject> FullImage;
  float CountVal = 0.f;
  bool isShomax = false;
  int tutorCOunt = 0;
  bool valCount = false;

  void Start() override;
  void OnUpdate() override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

  void SetMachins(const SMUpgradeVO& record, bool isEffect);
  void InsilizeValues(const SecurityChekerVO& record);
  void UpdateText();

  // The line.
  ws::Transform* AddAis(AI* ai);
  void AddConectedAis(AI* ai);
  void ResetPoses();

  void CheckForAvalable();
  void AutoMathod();
  void PassAis(SeatVO* seat, bool isAut);

  // How often the waiting list has been looked at (the polling rate shows in it).
  int pollCount() const { return poll_count_; }

 private:
  void ShowProgress(bool on);
  void SetPlateColor(const ws::Vec4& color);
  bool SeatsHaveRoom() const;
  // One tick of the serve meter; when it fills, the front passenger goes to a free seat.
  void AdvanceMeter();
  int poll_count_ = 0;
};
