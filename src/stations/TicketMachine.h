#pragma once
// TicketMachine: the ticket desk. It stocks printed tickets brought from the
// generator and, while the player stands at its serving spot (or by itself once
// a cashier is hired), sells one to the passenger at the front of its line,
// sends that passenger on to security and pays into its money pile.
#include <memory>
#include <string>
#include <vector>

#include "persistence/GameData.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Text.h"
#include "stations/ServingStation.h"
#include "stations/StationSeams.h"

class AI;

class TicketMachine : public ws::Listed<TicketMachine, ServingStation> {
 public:
  static constexpr float kRegisterDelay = 1.f;        // before joining the ticket manager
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
  static constexpr float kFacingY = 180.f;            // the player at the spot faces the line
  static constexpr const char* kSecurityFullToast = "toast.security_full";  // string table key

  int id = 0;
  // The line and the serving spot's fields (StandPositions, _AIs, anim, PlateRender, FillImage,
  // isPlayer, isAuto, the level models, MCOunt, CountVal, valCount ...) are ServingStation's.
  ws::Vec4 startColor{1.f, 1.f, 1.f, 1.f};  // the plate's colour while nobody serves
  ws::Ref<ws::Text> _countText;
  int maxTicketCount = 0;
  int currentTicket = 0;      // landed in stock
  int currentTicketTemp = 0;  // in stock, counting those still flying in
  ws::Ref<ws::GameObject> TicketPose;
  std::vector<ws::Ref<ws::GameObject>> _tickets;
  ws::Ref<ws::GameObject> plate;
  std::shared_ptr<const ws::ObjectTemplate> AITicketer;
  ws::Ref<ws::GameObject> poseAI;
  ws::Ref<ws::GameObject> ticketer;
  bool isShomax = false;  // the full-security toast was shown during this visit
  int tcCOunt = 0;        // sales before the tutorial was complete

  void Start() override;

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
  void AddConectedAis(AI* ai);

  void PassAis(bool isAut);

 private:
  ServingSpot::Setup SpotSetup() const override;
  ServeState ServingState() const override;
  void Serve(bool isAut) override { PassAis(isAut); }
  void ServingBlocked() override;
  void PlayerLeft() override { isShomax = false; }
  bool CanServe() const;
  void CountSaleForTutorial();

  RunnerRegistration runner_binding_;  // the desk's hold on the runner it hired
};
