#pragma once
// TicketGenerator: prints tickets from paper rolls. Each tick of its timer uses
// one unit of paper (a roll holds five) and lays a ticket on its output stack,
// or hands it straight to the player standing at it.
#include <memory>
#include <vector>

#include "persistence/GameData.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Registry.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Text.h"

class PaperPlacer;

class TicketGenerator : public ws::Listed<TicketGenerator> {
 public:
  static constexpr int kTicketsPerRoll = 5;
  static constexpr float kFirstTick = 1.f;          // after a level is applied
  static constexpr float kStackLayer = 0.006f;      // height of one ticket on the stack
  static constexpr float kStackBase = 0.002f;
  static constexpr float kPrintJumpPower = 0.04f;
  static constexpr float kPrintJumpSeconds = 0.8f;
  static constexpr float kPunch = 0.1f;             // the machine's shake per print
  static constexpr float kPunchSeconds = 0.3f;
  static constexpr float kGrowSeconds = 0.7f;
  static constexpr float kPlateExpanded = 1.2f;
  static constexpr float kPlateNormal = 1.f;
  static constexpr float kPlateSeconds = 0.2f;
  static constexpr int kPlateTweenId = 91;
  static constexpr const char* kTickTimer = "generateTicket";

  int id = 0;  // a runner takes tickets only from the generator its trip names
  std::vector<ws::Ref<ws::GameObject>> _tickets;  // the output stack, bottom first
  std::vector<ws::Ref<ws::GameObject>>& tickets = _tickets;
  int maxTicketCount = 0;
  float Speed = 0.f;
  std::shared_ptr<const ws::ObjectTemplate> _ticket;
  std::vector<std::shared_ptr<const ws::ObjectTemplate>> _tikicketsVerient;
  std::vector<ws::Ref<ws::GameObject>> NormalMachine;
  std::vector<ws::Ref<ws::GameObject>> PremiumMachine;
  ws::Ref<ws::GameObject> machine;
  ws::Ref<ws::ParticleSystem> confetyParticle;
  ws::Ref<ws::GameObject> startPoint;
  ws::Ref<ws::GameObject> parentObject;
  ws::Ref<ws::GameObject> g;  // the ticket printed last
  float ypos = 0.f;
  ws::Ref<ws::Text> _countText;
  ws::Ref<ws::GameObject> plate;
  bool isPlayerOn = false;
  ws::Ref<PaperPlacer> _paperPlacer;
  int currentPaperCount = 0;

  void SetMachins(const TicketGUpgradeVO& record, bool isEffect);
  void ScalePlate(bool isEapand);
  void RemoveObejcts(std::vector<ws::Ref<ws::GameObject>>& list);
  void generateTicket();
  void UpdateText();

 private:
  // Already on the player's stack (handed here or taken by the player's own run).
  bool Handed(const ws::GameObject* ticket) const;
  bool HandToPlayer(ws::GameObject& fresh);
  void LayOnStack(ws::GameObject& fresh);
  void LayOutStack();
};
