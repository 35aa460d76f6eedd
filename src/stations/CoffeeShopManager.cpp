#include "stations/CoffeeShopManager.h"

#include <algorithm>

#include "core/GD.h"
#include "passengers/AI.h"
#include "passengers/SeatAreaManager.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "stations/CTableController.h"
#include "stations/CTableVO.h"
#include "stations/ObjectGenerator.h"
#include "stations/StationKit.h"

namespace {
constexpr const char* kServeTimer = "AutoMathod";
constexpr float kServeFirst = 1.f;
constexpr float kServePeriod = 0.02f;
constexpr float kServeStep = 0.02f;  // added to the serve meter each run, over pickUpTime
constexpr const char* kCallTimer = "CheckForAvalable";
constexpr float kCallFirst = 0.2f;
constexpr float kCallPeriod = 2.f;
// A passenger who has stood in the line this long with no table laid for it gives up on the
// coffee and goes on to security, so the line never stands for good.
constexpr float kLongestLineWait = 90.f;
}  // namespace

void CoffeeShopManager::Awake() { instance = ref<CoffeeShopManager>(); }

void CoffeeShopManager::Start() {
  InvokeRepeating(kServeTimer, kServeFirst, kServePeriod, [this] { AutoMathod(); });
  InvokeRepeating(kCallTimer, kCallFirst, kCallPeriod, [this] { CheckForAvalable(); });
}

void CoffeeShopManager::OnEnable() {
  BaseTimingClass::OnEnable();
  TellSeatArea();
}

void CoffeeShopManager::OnDisable() {
  // Found, never made: the scene may be going away.
  if (SeatAreaManager* area = SeatAreaManager::Find()) area->SetCoffeeOpen(false);
  BaseTimingClass::OnDisable();
}

void CoffeeShopManager::OnDestroy() {
  if (instance == this) instance.reset();
  BaseTimingClass::OnDestroy();
}

void CoffeeShopManager::TellSeatArea() const {
  if (!isActiveAndEnabled() || _TableControlles.empty()) return;
  SeatAreaManager::Instance()->SetCoffeeOpen(true);
}

// ---- Shelves and tables ----

ObjectGenerator* CoffeeShopManager::ShelfFor(int kind) const {
  for (const ws::Ref<ObjectGenerator>& r : _InventoryPoints)
    if (ObjectGenerator* shelf = r.get(); shelf && shelf->id == kind) return shelf;
  return nullptr;
}

int CoffeeShopManager::DrawRequest() const {
  // Only kinds somebody sells: the shelves may register in any order and need not cover
  // every number below their count.
  std::vector<int> kinds;
  for (const ws::Ref<ObjectGenerator>& r : _InventoryPoints)
    if (const ObjectGenerator* shelf = r.get();
        shelf && std::find(kinds.begin(), kinds.end(), shelf->id) == kinds.end())
      kinds.push_back(shelf->id);
  if (kinds.empty()) return -1;
  return kinds[static_cast<size_t>(ws::Random::Range(0, static_cast<int>(kinds.size())))];
}

void CoffeeShopManager::AddTable(CTableController* table) {
  if (!table) return;
  const ws::Ref<CTableController> r = table->ref<CTableController>();
  if (std::find(_TableControlles.begin(), _TableControlles.end(), r) == _TableControlles.end())
    _TableControlles.push_back(r);
  TableReady(table);
  TellSeatArea();
}

void CoffeeShopManager::TableReady(CTableController* table) {
  if (!table) return;
  const ws::Ref<CTableController> r = table->ref<CTableController>();
  if (std::find(_activeTables.begin(), _activeTables.end(), r) == _activeTables.end())
    _activeTables.push_back(r);
}

const std::vector<ws::Ref<ws::GameObject>>& CoffeeShopManager::LooseNotes() {
  // A note being picked up has its collider off already: it no longer lies there.
  std::erase_if(looseNotes, [](const ws::Ref<ws::GameObject>& r) {
    const ws::GameObject* note = r.get();
    const ws::Collider* c = note ? note->GetComponent<ws::Collider>() : nullptr;
    return !c || !c->isActiveAndEnabled();
  });
  return looseNotes;
}

// ---- The line ----

ws::Transform* CoffeeShopManager::AddAis(AI* ai) { return stations::JoinLine(*this, ai); }

void CoffeeShopManager::AddConectedAis(AI* ai) {
  // Once per visit, and only for one standing in this line: a guest on its way back from a
  // table may cross the zone.
  if (!ai) return;
  const ws::Ref<AI> r = ai->ref<AI>();
  if (std::find(_AIs.begin(), _AIs.end(), r) == _AIs.end()) return;
  if (std::find(_AIsConected.begin(), _AIsConected.end(), r) != _AIsConected.end()) return;
  _AIsConected.push_back(r);
  ai->isCoffe = true;
}

void CoffeeShopManager::ResetPoses() { stations::MoveLineUp(*this); }

void CoffeeShopManager::CheckForAvalable() {
  TellSeatArea();
  stations::PruneGone(_AIs);
  stations::SendLongWaitsToSecurity(*this, kLongestLineWait);
  if (_AIs.size() >= StandPositions.size() || _TableControlles.empty()) return;
  // Only one who has not eaten yet: a fed passenger would stand in the line for good.
  if (AI* next = SeatAreaManager::Instance()->FirstHungry()) next->GOTOCoffeLine();
}

void CoffeeShopManager::AutoMathod() {
  if (_AIs.empty() || _AIsConected.empty() || _activeTables.empty()) return;
  CountVal += kServeStep / GD::pickUpTime;
  if (CountVal < GD::pickUpTime - stations::kMeterSlack) return;
  CountVal = 0.f;
  PassAis();
}

void CoffeeShopManager::PassAis() {
  stations::PruneGone(_AIs);
  stations::PruneGone(_AIsConected);
  std::erase_if(_activeTables, [](const ws::Ref<CTableController>& t) { return !t.get(); });
  if (_AIsConected.empty() || _activeTables.empty()) return;
  CTableController* table = _activeTables.front().get();
  CTableVO* seat = table->GetSeat();
  if (!seat) {
    ws::Log::Error("coffee table " + table->gameObject().name + " has no seats");
    _activeTables.erase(_activeTables.begin());
    return;
  }
  _activeTables.erase(_activeTables.begin());
  const ws::Ref<AI> guest = _AIsConected.front();
  guest->GOTOTable(seat);
  stations::LeaveLineServed(*this, guest);
}
