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
  // Set when it wakes, cleared when it goes; empty too once its scene has ended, however it ended.
  static inline ws::Ref<CoffeeShopManager> instance;

  std::vector<ws::Ref<ObjectGenerator>> _InventoryPoints;     // shelves, in registration order
  std::vector<ws::Ref<ObjectGenerator>> _ItemInventoryPOint;  // sources, in registration order
  std::vector<ws::Ref<CTableController>> _TableControlles;
  std::vector<ws::Ref<CTableController>> _activeTables;  // laid, in order of readiness
  std::vector<ws::Ref<ws::GameObject>> StandPositions;
  std::vector<ws::Ref<AI>> _AIs;
  std::vector<ws::Ref<AI>> _AIsConected;
  float CountVal = 0.f;

  // What the shop has done since it woke (read by the run report).
  struct Tally {
    int guests_seated = 0;  // guests who sat down at a table
    int meals_served = 0;   // food handed to a guest
    int tables_reset = 0;   // tables laid again by the player
  };
  Tally tally;
  // The notes guests have thrown that still lie on the floor (pruned as they are picked up).
  std::vector<ws::Ref<ws::GameObject>> looseNotes;
  const std::vector<ws::Ref<ws::GameObject>>& LooseNotes();

  // The shelf of a kind, or null.
  ObjectGenerator* ShelfFor(int kind) const;
  // A kind for a guest to ask for, drawn among the registered shelves' kinds; -1 with none.
  int DrawRequest() const;
  // A table registers as it starts: it is laid and takes guests.
  void AddTable(CTableController* table);
  // A table laid again rejoins the tables that take guests (once).
  void TableReady(CTableController* table);

  ws::Transform* AddAis(AI* ai);
  void AddConectedAis(AI* ai);
  void ResetPoses();
  void CheckForAvalable();
  void AutoMathod();
  void PassAis();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The seat area sends buyers only while the counter is on and has a table.
  void TellSeatArea() const;
};
