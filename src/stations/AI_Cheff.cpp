/*
 * Drives the chef round an endless loop of walking to a source, taking items, walking to a shelf
 * and laying them down. state_ says which step is running and so which arrival may count. An
 * arrival can be noticed by a trigger zone, by the agent's remaining distance, by standing still
 * close by, or by the straight walk used without a mesh; they all end in ArriveAtSource or
 * ArriveAtShelf. Those start the TakeItems and LayItems routines, and LayItems closes the loop by
 * choosing the next source. Items outlives a round, so goods that found no place travel on.
 */
#include "stations/AI_Cheff.h"

#include <algorithm>
#include <cmath>

#include "core/Tags.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "stations/CoffeeShopManager.h"
#include "stations/ItemTemplateBank.h"
#include "stations/ItemType.h"
#include "stations/ObjectGenerator.h"

namespace {
ws::Vec3 StandPointOf(const ObjectGenerator& place) {
  const ws::GameObject* point = place.ChefPoint.get();
  return point ? point->transform().position() : place.transform().position();
}

// A Ref goes empty when its item is gone. Clearing those first lets later code use Items.back()
// and the ids without checking each one.
void DropGone(std::vector<ws::Ref<ItemType>>& items) {
  items.erase(std::remove_if(items.begin(), items.end(), [](const ws::Ref<ItemType>& r) { return !r; }),
              items.end());
}
}  // namespace

void AI_Cheff::Start() {
  state_ = ChefState::kWaitingToStart;
  Value = 0.f;
  if (ws::NavAgent* a = agent.get()) a->SetEnabled(false);
  // The two delays run one after the other, so the first trip starts 5 + 2 = 7 seconds in. The
  // agent stays off for the first five.
  Invoke(kStartTimer, kStartDelay, [this] {
    if (ws::Animator* a = anim.get()) a->SetFloat(kInput, kStartInput);
    if (ws::NavAgent* a = agent.get()) a->SetEnabled(true);
    Invoke(kStartTimer, kFirstTripDelay, [this] { StartRound(); });
  });
}

void AI_Cheff::StartRound() {
  const CoffeeShopManager* counter = Counter();
  if (!counter || counter->_ItemInventoryPOint.empty()) {
    Invoke(kStartTimer, kRetrySeconds, [this] { StartRound(); });  // the sources are not in yet
    return;
  }
  PoseIn = 0;
  SetBagCollcetionPos();
}

CoffeeShopManager* AI_Cheff::Counter() const { return CoffeeShopManager::instance.get(); }

void AI_Cheff::SetBagCollcetionPos() {
  CoffeeShopManager* counter = Counter();
  if (!counter || counter->_ItemInventoryPOint.empty()) return;
  if (ws::Collider* c = myCollider.get()) c->SetEnabled(true);
  Value = 1.f;
  isPickItem = false;
  const int sources = static_cast<int>(counter->_ItemInventoryPOint.size());
  // Advances before use and wraps at the end: with three sources index 0 leads to 1, then 2, then
  // 0. With a single source the test 0 < 0 fails and it stays at 0.
  PoseIn = PoseIn < sources - 1 ? PoseIn + 1 : 0;
  ObjectGenerator* source = counter->_ItemInventoryPOint[static_cast<size_t>(PoseIn)].get();
  if (!source) return;
  _InventoryPoint = source->ref<ObjectGenerator>();
  // The kind picked here also decides which zones OnTriggerEnter accepts and which shelf
  // WalkToShelf looks up.
  id = source->id;
  state_ = ChefState::kWalkingToSource;
  WalkTo(*source);
}

void AI_Cheff::WalkTo(ObjectGenerator& place) {
  // Time spent standing at the last stop must not count toward being held up on this walk.
  still_seconds_ = 0.f;
  destination = place.ChefPoint ? place.ChefPoint : place.gameObject().ref();
  ws::NavAgent* a = agent.get();
  if (!a) return;
  // Arriving switches the agent off, so it has to be on again before it is given a destination.
  a->SetEnabled(true);
  a->isStopped = false;
  a->SetDestination(StandPointOf(place));
}

void AI_Cheff::OnTriggerEnter(ws::Collider& other) {
  auto* place = other.gameObject().GetComponentInParent<ObjectGenerator>();
  // Matching the kind is not enough, as another place may share it; the branches below also
  // compare the place itself and the tag, so zones passed on the way are ignored.
  if (!place || place->id != id) return;
  if (state_ == ChefState::kWalkingToSource && other.CompareTag(tags::kFoodSource) &&
      place == _InventoryPoint.get())
    ArriveAtSource();
  else if (state_ == ChefState::kWalkingToShelf && other.CompareTag(tags::kShelf) &&
           place == tempInventoryPoint.get())
    ArriveAtShelf();
}

void AI_Cheff::Update() {
  if (ws::Animator* a = anim.get()) {
    // Clear lost items before choosing the walk, or the chef would keep the bag walk with nothing
    // in hand.
    DropGone(Items);
    a->SetAnimationSet(Items.empty() ? normalWalk : bagWalk);
    a->SetFloat(kInput, Value);
  }
  const bool walking = state_ == ChefState::kWalkingToSource || state_ == ChefState::kWalkingToShelf;
  // The other states move on through timers and routines, not from here.
  if (!walking) return;
  const ws::NavAgent* a = agent.get();
  if (!a || !a->isActiveAndEnabled() || !a->onCrowd()) {
    WalkWithoutMesh();
    return;
  }
  // The zone usually says it first; a walk that ends at the stand point counts as well, and so
  // does standing still close by (someone stands on the point itself).
  const bool there = a->hasDestination() && a->remainingDistance() <= kArrivedWithin;
  if (!there && !HeldUpNearby()) return;
  if (state_ == ChefState::kWalkingToSource)
    ArriveAtSource();
  else
    ArriveAtShelf();
}

bool AI_Cheff::HeldUpNearby() {
  const ws::Vec3 here = transform().position();
  // The distance is measured from a fixed spot, not from the last frame, so slow creeping still
  // counts as moving: at 0.02 a frame the third frame reaches 0.06, passes 0.05 and restarts the
  // clock.
  if (ws::Distance(here, last_spot_) > kStillWithin) {
    last_spot_ = here;
    still_seconds_ = 0.f;
    return false;
  }
  still_seconds_ += ws::Time::deltaTime();
  const ws::NavAgent* a = agent.get();
  // Both conditions are needed: a chef stuck farther off than kCloseEnough has not arrived,
  // however long it stands.
  return still_seconds_ >= kHeldUpSeconds && a && a->remainingDistance() <= kCloseEnough;
}

// A room without a walk mesh (a small test scene, or before the mesh is baked): walk straight.
void AI_Cheff::WalkWithoutMesh() {
  if (!destination) return;
  ObjectGenerator* place = state_ == ChefState::kWalkingToSource ? _InventoryPoint.get()
                                                                : tempInventoryPoint.get();
  const ws::Vec3 goal = place ? StandPointOf(*place) : destination->transform().position();
  ws::Vec3 here = transform().position();
  ws::Vec3 ahead = goal - here;
  ahead.y = 0.f;
  const float left = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
  const float step = walkSpeed * ws::Time::deltaTime();
  // Taking the larger of the two stops a long frame from overshooting the goal. It also keeps left
  // above 0.35 for the division below.
  if (left <= std::max(step, kArrivedWithin)) {
    transform().SetPosition({goal.x, here.y, goal.z});
    if (state_ == ChefState::kWalkingToSource)
      ArriveAtSource();
    else if (state_ == ChefState::kWalkingToShelf)
      ArriveAtShelf();
    return;
  }
  // Scales the whole remaining way down to one step: with 2 metres left and a step of 0.1, the
  // chef covers 0.05 of it. Height is left out, so it stays at its own level.
  transform().SetPosition(here + ahead * (step / left));
}

void AI_Cheff::ArriveAtSource() {
  // The zone and the distance check can both report the same arrival; the first one changes state_
  // and the second stops here, so only one TakeItems starts.
  if (state_ != ChefState::kWalkingToSource) return;
  Value = 0.f;
  if (ws::NavAgent* a = agent.get()) a->SetEnabled(false);
  TempObjectGenerator = _InventoryPoint;
  if (SourceShelfHasRoom()) {
    state_ = ChefState::kTakingItems;
    StartRoutine(TakeItems(_InventoryPoint));
    return;
  }
  state_ = ChefState::kWaitingForRoom;
  Invoke(kRoomTimer, kRoomWait, [this] { TestRoom(); });
}

void AI_Cheff::TestRoom() {
  if (state_ != ChefState::kWaitingForRoom) return;
  if (SourceShelfHasRoom()) {
    state_ = ChefState::kTakingItems;
    StartRoutine(TakeItems(_InventoryPoint));
    return;
  }
  const CoffeeShopManager* counter = Counter();
  // Still full: with other sources to serve the chef moves on, and with only this one it keeps
  // asking every kRoomWait seconds.
  if (counter && counter->_ItemInventoryPOint.size() > 1) {
    SetBagCollcetionPos();
    return;
  }
  Invoke(kRoomTimer, kRoomWait, [this] { TestRoom(); });
}

ObjectGenerator* AI_Cheff::ShelfOfKind(int kind) const {
  const CoffeeShopManager* counter = Counter();
  return counter ? counter->ShelfFor(kind) : nullptr;
}

bool AI_Cheff::SourceShelfHasRoom() const {
  const ObjectGenerator* source = _InventoryPoint.get();
  if (!source) return false;
  const ObjectGenerator* shelf = source->TargetObjectGenerator.get();
  // A shelf set on the source itself comes before the counter's shelf for that kind.
  if (!shelf) shelf = ShelfOfKind(source->id);
  return shelf && shelf->ChekForEmptySpace();
}

ws::Routine AI_Cheff::TakeItems(ws::Ref<ObjectGenerator> source) {
  int taken = 0;
  const ItemTemplateBank* bank = ItemTemplateBank::Find();
  // Everything is checked again after each pause, since the source, its stock and the shelf's room
  // can change meanwhile. taken counts this visit only, so items kept from earlier rounds do not
  // use up capacity.
  while (source && taken < capacity && SourceShelfHasRoom() && source->IndCount > 0) {
    const ws::ObjectTemplate* made = bank ? bank->TemplateFor(source->id) : nullptr;
    if (!made) break;  // no item of this kind can be made: carry what there is
    // Stock may exceed the display slots: 12 in stock with 9 slots gives index 8, the last slot.
    // With no slots it gives -1, and the item starts from the source's reference point.
    const int top = std::min(source->IndCount, static_cast<int>(source->ShelfPOsitions.size())) - 1;
    const ws::GameObject* slot = top >= 0 ? source->ShelfPOsitions[static_cast<size_t>(top)].get() : nullptr;
    const ws::Transform& from = source->RefTrans ? source->RefTrans->transform() : source->transform();
    ws::GameObject* item = scene().Instantiate(*made, from.position(), from.rotation());
    if (!item) break;
    item->transform().SetLocalScale(ws::Vec3(kItemTakeScale));
    if (slot) item->transform().SetPosition(slot->transform().position());
    auto* kind = item->GetComponent<ItemType>();
    if (!kind) kind = item->AddComponent<ItemType>();
    DropGone(Items);
    // Each item goes one layer above the one before, read from that item's current height. This
    // relies on kCarryMoveSeconds (0.3) being shorter than kTakeStep (0.5), so the previous item
    // has finished moving; a shorter step would read a height from mid-move.
    const float height = Items.empty() ? foodstack::kFirstHeight
                                       : Items.back()->transform().localPosition().y + foodstack::kLayer;
    Items.push_back(kind->ref<ItemType>());
    // Keeps the world position, so the item glides from its slot to the stack. The local scale is
    // set afterwards because changing parents this way can alter it.
    if (ItemParent) item->transform().SetParent(&ItemParent->transform(), true);
    item->transform().SetLocalScale(kind->LocalScale);
    source->RemoveObejctStack();
    item->transform().SetLocalEulerAngles({0.f, foodstack::kTurnY, 0.f});
    ws::tw::LocalMove(*item, {0.f, height, foodstack::kForward}, kCarryMoveSeconds);
    ++taken;
    co_await ws::WaitForSeconds{kTakeStep};
  }
  // Reached even when nothing was taken; the chef then still visits the shelf with whatever it
  // carries.
  isPickItem = true;
  co_await ws::WaitForSeconds{kLeaveDelay};
  WalkToShelf();
}

void AI_Cheff::WalkToShelf() {
  ObjectGenerator* shelf = ShelfOfKind(id);
  if (!shelf) {  // nowhere to put this kind: on to the next source
    SetBagCollcetionPos();
    return;
  }
  tempInventoryPoint = shelf->ref<ObjectGenerator>();
  if (ws::Collider* c = myCollider.get()) c->SetEnabled(true);
  Value = 1.f;
  state_ = ChefState::kWalkingToShelf;
  WalkTo(*shelf);
}

void AI_Cheff::ArriveAtShelf() {
  if (state_ != ChefState::kWalkingToShelf) return;
  Value = 0.f;
  if (ws::NavAgent* a = agent.get()) a->SetEnabled(false);
  state_ = ChefState::kUnloading;
  StartRoutine(LayItems(tempInventoryPoint));
}

ws::Routine AI_Cheff::LayItems(ws::Ref<ObjectGenerator> shelf) {
  while (shelf && shelf->ChekForEmptySpace()) {
    DropGone(Items);
    // Only items of the shelf's kind go on it; carrying none of them is carrying nothing here,
    // so the chef goes on with its round and keeps the others for their own shelf.
    auto match = std::find_if(Items.begin(), Items.end(),
                              [&](const ws::Ref<ItemType>& item) { return item->id == shelf->id; });
    if (match == Items.end()) break;
    // Fetch the item before the erase, which invalidates match; the item itself lives on and goes
    // to the shelf.
    ItemType* item = match->get();
    Items.erase(match);
    shelf->AddFood(&item->gameObject());
    co_await ws::WaitForSeconds{kLayStep};
  }
  // Leftovers do not hold up the round. Carrying kinds 2, 5, 2 to a shelf of kind 2 with room for
  // both lays the first and third, and the 5 goes along to the next source.
  SetBagCollcetionPos();
}
