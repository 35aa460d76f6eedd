#pragma once
// CoffeeShopManager: the coffee counter. It calls hungry passengers from the seat area into its
// line, and sends the one at the front to a laid table. It keeps the shop's lists: the display
// shelves and the food sources (registered as they start) and the tables.
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"

class AI;
class CTableController;
class ObjectGenerator;

class CoffeeShopManager : public BaseTimingClass {
 public:
  static CoffeeShopManager* instance;  // set when it wakes, cleared when it goes

  std::vector<ws::Ref<ObjectGenerator>> _InventoryPoints;     // shelves, in registration order
  std::vector<ws::Ref<ObjectGenerator>> _ItemInventoryPOint;  // sources, in registration order
  std::vector<ws::Ref<CTableController>> _TableControlles;
  std::vector<ws::Ref<CTableController>> _activeTables;  // laid, in order of readiness
  std::vector<ws::Ref<ws::GameObject>> StandPositions;
  std::vector<ws::Ref<AI>> _AIs;
  std::vector<ws::Ref<AI>> _AIsConected;
  float CountVal = 0.f;

  // The shelf of a kind, or null.
  ObjectGenerator* ShelfFor(int kind) const;

  ws::Transform* AddAis(AI* ai);
  void AddConectedAis(AI* ai);
  void ResetPoses();
  void CheckForAvalable();
  void AutoMathod();
  void PassAis();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
