// The player's food stack: taking items from a coffee shop shelf.
#include "core/HapticManager.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "stations/ItemType.h"
#include "stations/ObjectGenerator.h"

namespace {
constexpr float kFoodJumpHeight = 0.2f;
constexpr float kFoodJumpSeconds = 0.2f;

// Looks from the touched zone up through its parents, and gives null unless the generator found is
// marked isCoffeStack, so entering or leaving other generators does nothing.
ObjectGenerator* ShelfOf(ws::Collider& zone) {
  auto* shelf = zone.gameObject().GetComponentInParent<ObjectGenerator>();
  return shelf && shelf->isCoffeStack ? shelf : nullptr;
}
}  // namespace

void PlayerController::AddItems(ObjectGenerator& shelf) {
  // A full stack returns before the shelf is asked for its top item, so the shelf is left
  // untouched.
  if (static_cast<int>(_itemTypes.size()) >= Capacity) return;
  ws::GameObject* item = shelf.TopItem();
  if (!item) return;
  auto* kind = item->GetComponent<ItemType>();
  if (!kind) {  // not food: leave it where it lies rather than carry something nobody asks for
    shelf.RemoveItems(item);
    return;
  }
  while (!_itemTypes.empty() && !_itemTypes.back()) _itemTypes.pop_back();  // eaten meanwhile
  // The height comes from the top item's local y, not from the count, since dead references below
  // the top may still be in the list.
  const float height = _itemTypes.empty()
                           ? foodstack::kFirstHeight
                           : _itemTypes.back()->transform().localPosition().y + foodstack::kLayer;
  _itemTypes.push_back(kind->ref<ItemType>());
  // A tween still running on the item would go on moving it against the jump started below.
  ws::tw::KillTweensOf(*item);
  // The parent must be set before the scale and the jump: both are given in local coordinates, so
  // they have to be measured against the player's stack.
  if (ItemParent) item->transform().SetParent(&ItemParent->transform(), true);
  item->transform().SetLocalScale(kind->LocalScale);
  shelf.RemoveItems(item);
  HapticManager::Instance()->mediumImpect();
  item->transform().SetLocalEulerAngles({0.f, foodstack::kTurnY, 0.f});
  ws::tw::LocalJump(*item, {0.f, height, foodstack::kForward}, kFoodJumpHeight, 1, kFoodJumpSeconds);
}

void PlayerController::EnterShelf(ws::Collider& zone) {
  ObjectGenerator* shelf = ShelfOf(zone);
  if (!shelf) return;
  shelf->colorCHnage(true);
  HapticManager::Instance()->mediumImpect();
  shelf->IsPickUpStart(true);
}

void PlayerController::ExitShelf(ws::Collider& zone) {
  ObjectGenerator* shelf = ShelfOf(zone);
  if (!shelf) return;
  shelf->IsPickUpStart(false);
  shelf->colorCHnage(false);
}
