/*
 * Runs two kinds of stock for the coffee shop's food places: a source counts display models in
 * IndCount, while a shelf holds real objects in Items. On a source, a timer calls GenerateObject,
 * which flies one unit to the next slot; StockArrived then shows that slot and raises the count,
 * and RemoveObejctStack lowers it. On a shelf, AddFood fills the slots from the bottom, and
 * FixedUpdate fills a meter that hands items to the player once IsPickUpStart has switched it on.
 * Both paths index ShelfPOsitions, which Start completes for a shelf, so Start has to run before
 * food is laid.
 */
#include "stations/ObjectGenerator.h"

#include <algorithm>

#include "core/Tags.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "stations/CoffeeShopManager.h"
#include "stations/StationKit.h"

namespace {
constexpr float kFirstStock = 1.f;       // a source's first unit, after it starts
constexpr float kStockPeriod = 3.f;      // then one unit this often
constexpr float kStockMoveSeconds = 0.8f;
constexpr float kLayItemSeconds = 0.5f;  // an item laid on a shelf slides into its slot
constexpr float kMeterStep = 0.02f;      // meter gain per physics step, over PickTime
constexpr float kRegisterRetry = 0.25f;  // the counter has not woken yet: ask again this often
constexpr const char* kGenerateTimer = "GenerateObject";
constexpr const char* kRegisterTimer = "RegisterWithCounter";

template <class T>
void AddOnce(std::vector<ws::Ref<T>>& list, T* item) {
  for (const auto& r : list)
    if (r.get() == item) return;
  list.push_back(item->template ref<T>());
}
}  // namespace

void ObjectGenerator::Start() {
  PickTime = kPickTime;
  const bool shelf = gameObject().CompareTag(tags::kShelf);
  // Children are appended in hierarchy order, so the first child becomes the bottom slot.
  if (shelf && !isCOffeeTable && ShelfPoseParent) {
    ws::Transform& parent = ShelfPoseParent->transform();
    for (int i = 0; i < parent.childCount(); ++i)
      ShelfPOsitions.push_back(parent.GetChild(i)->gameObject().ref());
  }
  // A source shows only the stock it holds.
  if (gameObject().CompareTag(tags::kFoodSource))
    for (size_t i = 0; i < ShelfPOsitions.size(); ++i)
      stations::SetActive(ShelfPOsitions[i], static_cast<int>(i) < IndCount);
  stations::SetActive(UiComponent, false);
  stations::SetActive(refObject, false);

  // The counter may wake after its shelves (or in another file's object); keep asking until it
  // is there, so the order the shop's pieces start in does not matter.
  if (!RegisterWithCounter())
    InvokeRepeating(kRegisterTimer, kRegisterRetry, kRegisterRetry, [this] {
      if (RegisterWithCounter()) CancelInvoke(kRegisterTimer);
    });
  if (isgeneratorMachine)
    InvokeRepeating(kGenerateTimer, kFirstStock, kStockPeriod, [this] { GenerateObject(); });
}

// True means a counter was found, even when neither tag matches, so a place that belongs in no
// list also stops asking. AddOnce keeps a repeated call from listing the place twice.
bool ObjectGenerator::RegisterWithCounter() {
  CoffeeShopManager* counter = CoffeeShopManager::instance.get();
  if (!counter) return false;
  if (gameObject().CompareTag(tags::kShelf) && isCoffeStack) AddOnce(counter->_InventoryPoints, this);
  if (gameObject().CompareTag(tags::kFoodSource)) AddOnce(counter->_ItemInventoryPOint, this);
  return true;
}

void ObjectGenerator::GenerateObject() {
  // There is only one refObject model to animate, so stocking_ holds back a new unit until the
  // last one has landed.
  if (IndCount >= static_cast<int>(ShelfPOsitions.size()) || stocking_) return;
  ws::GameObject* unit = refObject.get();
  if (!unit) {  // no model to animate: the unit appears at once
    StockArrived();
    return;
  }
  if (RefTrans) unit->transform().SetPosition(RefTrans->transform().position());
  unit->SetActive(true);
  stocking_ = true;
  // With IndCount 2, slots 0 and 1 are shown and the unit flies to slot 2; the count becomes 3
  // only on arrival.
  const ws::GameObject* slot = ShelfPOsitions[static_cast<size_t>(IndCount)].get();
  const ws::Vec3 to = slot ? slot->transform().position() : unit->transform().position();
  ws::Ref<ObjectGenerator> self = ref<ObjectGenerator>();
  ws::tw::Move(*unit, to, kStockMoveSeconds).OnComplete([self] {
    if (self) self->StockArrived();
  });
}

// IndCount is read afresh because stock may be taken during the flight: if it fell from 2 to 1,
// slot 1 is shown on landing, and the shown slots stay without a gap.
void ObjectGenerator::StockArrived() {
  stocking_ = false;
  stations::SetActive(refObject, false);
  if (IndCount >= static_cast<int>(ShelfPOsitions.size())) return;
  stations::SetActive(ShelfPOsitions[static_cast<size_t>(IndCount)], true);
  ++IndCount;
}

void ObjectGenerator::RemoveObejctStack() {
  // The clamp keeps IndCount - 1 a valid index even if the public count was set above the number
  // of slots.
  IndCount = std::min(IndCount, static_cast<int>(ShelfPOsitions.size()));
  if (IndCount <= 0) return;
  stations::SetActive(ShelfPOsitions[static_cast<size_t>(IndCount - 1)], false);
  --IndCount;
}

bool ObjectGenerator::ChekForEmptySpace() const { return Items.size() < ShelfPOsitions.size(); }

void ObjectGenerator::AddFood(ws::GameObject* item) {
  if (!item || Items.size() >= ShelfPOsitions.size()) return;
  Items.push_back(item->ref());
  ws::GameObject* slot = ShelfPOsitions[Items.size() - 1].get();
  if (slot) item->transform().SetParent(&slot->transform(), true);
  // A tween still running from before would pull against the slide, so it is stopped first. The
  // local target of zero is the slot's own origin, which is why the parent is set beforehand.
  ws::tw::KillTweensOf(*item);
  ws::tw::LocalMove(*item, ws::Vec3(0.f), kLayItemSeconds);
  item->transform().SetLocalEulerAngles(ws::Vec3(0.f));
}

void ObjectGenerator::RemoveItems(ws::GameObject* item) {
  auto it = std::find_if(Items.begin(), Items.end(),
                         [item](const ws::Ref<ws::GameObject>& r) { return r.get() == item; });
  if (it != Items.end()) Items.erase(it);
}

// Only destroyed entries at the end are dropped here; ItemCount skips those further down without
// removing them.
ws::GameObject* ObjectGenerator::TopItem() {
  while (!Items.empty() && !Items.back()) Items.pop_back();  // destroyed meanwhile
  return Items.empty() ? nullptr : Items.back().get();
}

int ObjectGenerator::ItemCount() const {
  return static_cast<int>(std::count_if(Items.begin(), Items.end(),
                                        [](const ws::Ref<ws::GameObject>& r) { return bool(r); }));
}

void ObjectGenerator::IsPickUpStart(bool isVal) {
  isPickUp = isVal;
  // Starting and stopping both empty the meter, so a visit cut short leaves no progress behind.
  fill_ = 0.f;
  if (ws::Image* image = FillImage.get()) image->fillAmount = 0.f;
  stations::SetActive(UiComponent, isVal);
}

void ObjectGenerator::colorCHnage(bool isCOlor) {
  stations::SetPlateColor(Plate.get(), isCOlor ? stations::kPlateGreen : stations::kPlateWhite);
}

void ObjectGenerator::FixedUpdate() {
  if (!isPickUp) return;
  PlayerController* player = PlayerController::Instance();
  if (!player || ItemCount() == 0 || static_cast<int>(player->_itemTypes.size()) >= player->Capacity)
    return;
  // With PickTime 0.8 a step adds 0.02 / 0.8 = 0.025, so 40 steps fill the meter. The returns
  // above hold the meter where it is while the shelf is empty or the player is full.
  fill_ += kMeterStep / PickTime;
  if (ws::Image* image = FillImage.get()) image->fillAmount = fill_;
  if (!stations::MeterFull(fill_)) return;
  fill_ = 0.f;
  if (ws::Image* image = FillImage.get()) image->fillAmount = 0.f;
  player->AddItems(*this);
}
