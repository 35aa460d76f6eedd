// The player's food stack: handing a coffee table's guest the kind it asks for.
#include "core/HapticManager.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "player/PlayerController.h"
#include "stations/CTableVO.h"
#include "stations/ItemType.h"

// Serves at most one item per call: the lowest live one in the stack whose id equals the table's.
// Without a match the stack stays as it is.
void PlayerController::CheckFoodAValabel(CTableVO& table) {
  if (!table.FoodActive) return;
  auto it = std::find_if(_itemTypes.begin(), _itemTypes.end(), [&](const ws::Ref<ItemType>& r) {
    const ItemType* item = r.get();
    return item && item->id == table.id;
  });
  if (it == _itemTypes.end()) {
    ws::Log::Info("Food is not avalabel");
    return;
  }
  // The reference is copied first because erase invalidates the iterator.
  ws::Ref<ItemType> served = *it;
  _itemTypes.erase(it);
  table.SetFood(served.get());
  // The rest close up at once, bottom first.
  std::erase_if(_itemTypes, [](const ws::Ref<ItemType>& r) { return !r.get(); });
  // The sweep above left only live references, so they are used unchecked. Heights are counted
  // anew from the bottom: index 2 lies at kFirstHeight plus two layers.
  for (size_t n = 0; n < _itemTypes.size(); ++n) {
    const float y = foodstack::kFirstHeight + static_cast<float>(n) * foodstack::kLayer;
    _itemTypes[n]->transform().SetLocalPosition({0.f, y, foodstack::kForward});
  }
}

void PlayerController::EnterCoffeeSeat(ws::Collider& zone) {
  CTableVO* seat = zone.gameObject().GetComponentInParent<CTableVO>();
  if (!seat || !seat->FoodActive) return;
  HapticManager::Instance()->mediumImpect();
  CheckFoodAValabel(*seat);
}
