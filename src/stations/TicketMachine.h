#pragma once
// TicketMachine: the ticket desk. It stocks printed tickets brought from the
// generator and, while the player stands at its serving spot (or by itself once
// a cashier is hired), sells one to the passenger at the front of its line,
// sends that passenger on to security and pays into its money pile.
#include <memory>
#include <string>
#include <vector>

#include "core/TimingClass.h"
#include "persistence/GameData.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

class AI;
class MoneyManager;

class TicketMachine : public BaseTimingClass {
 public:
  static constexpr float kRegisterDelay = 1.f;        // before joining the ticket manager
  static constexpr float kAutoFirst = 1.f;            // the cashier's first tick
  static constexpr float kAutoPeriod = 0.02f;         // the cashier's tick, one physics step
  static constexpr float kServeStep = 0.02f;          // meter gain per tick, over pickUpTime
  static constexpr float kCashierAnimDelay = 10.f;    // the cashier settles at the desk
  static constexpr int kTutorialSales = 5;            // sales that finish the tutorial's desk step
  static constexpr float kPlateExpanded = 1.8f;       // drop plate while the player is on it
  static constexpr float kPlateNormal = 1.45f;
  static constexpr float kPlateSeconds = 0.2f;
  static constexpr int kPlateTweenId = 90;
  static constexpr float kStockTurnSeconds = 0.1f;
  static constexpr float kStockTurnY = -90.f;         // stocked tickets lie across the desk
  static constexpr float kStockLayer = 0.002f;        // height of one stocked ticket
  static constexpr float kStockJumpPower = 0.1f;
  static constexpr float kStockJumpSeconds = 0.3f;
  static constexpr float kPunch = 0.05f;              // the desk's nod on each delivery
  static constexpr float kPunchSeconds = 0.2f;
  static constexpr float kPunchDelay = 0.15f;
  static constexpr float kGrowSeconds = 0.7f;         // a new desk model grows in
  static constexpr float kFacingY = 180.f;            // the player at the spot faces the line
  static constexpr const char* kSecurityFullToast = "Clear the line at check-in area!";

  int id = 0;
  // The line (place 0 is the front) and the passengers registered at the front.
  std::vector<ws::Ref<ws::GameObject>> StandPositions;
  std::vector<ws::Ref<AI>> _AIs;
  std::vector<ws::Ref<AI>> _AIsConected;

  ws::Ref<ws::Animator> anim;
  ws::Ref<ws::MeshRenderer> PlateRender;
  ws::Vec4 startColor{1.f, 1.f, 1.f, 1.f};
  ws::Ref<MoneyManager> MM;
  ws::Ref<ws::GameObject> UiComponent;
  ws::Ref<ws::GameObject> ParentUICOmponen;
  ws::Ref<ws::Image> FillImage;
  bool isPickUp = false;
  ws::Ref<ws::GameObject> refPose;
  bool isPlayer = false;
  ws::Ref<ws::GameObject> securityGurd;
  bool isAuto = false;
  ws::Ref<ws::Text> _countText;
  int maxTicketCount = 0;
  int currentTicket = 0;      // landed in stock
  int currentTicketTemp = 0;  // in stock, counting those still flying in
  ws::Ref<ws::GameObject> TicketPose;
  std::vector<ws::Ref<ws::GameObject>> _tickets;
  ws::Ref<ws::GameObject> machine;
  ws::Ref<ws::GameObject> plate;
  std::shared_ptr<const ws::ObjectTemplate> AITicketer;
  ws::Ref<ws::GameObject> poseAI;
  ws::Ref<ws::GameObject> ticketer;
  std::vector<ws::Ref<ws::GameObject>> NormalMachine;
  std::vector<ws::Ref<ws::GameObject>> PremiumMachine;
  ws::Ref<ws::ParticleSystem> confetyParticle;
  int MCOunt = 0;
  float CountVal = 0.f;
  bool isShomax = false;
  int tcCOunt = 0;
  bool valCount = false;

  void Start() override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

  // Levels, staff and stock.
  void SetMachins(const TMUpgradeVO& record, bool isEffect);
  void InsilizeCashierValues(const TicketCheckerVO& record);
  void InsilizeValues(const std::shared_ptr<TicketFillerVO>& record, ws::Transform* ppp,
                      bool isValChange);
  void AddTicket(ws::Transform* t, bool isanim);
  void ScalePlate(bool isEapand);
  void UpdateText();

  // The line.
  bool chekSpaceSetUp() const;
  ws::Transform* AddAis(AI* ai);
  void AddConectedAis(AI* ai);
  void ResetPoses();

  void AutoMathod();
  void PassAis(bool isAut);

 private:
  void ShowProgress(bool on);
  void SetPlateColor(const ws::Vec4& color);
  bool CanServe() const;
  bool SecurityHasRoom() const;
  // One tick of the serve meter; true when it filled.
  bool AdvanceMeter();
};
