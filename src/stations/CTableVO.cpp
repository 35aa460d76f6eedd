/*
 * Carries one guest through a visit to a seat. Trigger entry binds the guest, Request shows a kind
 * of food, and SetFood or the patience timer decides whether the visit ends in GoPlayer or GiveUp;
 * both finish in Leave, which frees the seat and tells the table. The steps are joined by named
 * timers and by _AI and FoodActive, which later steps test. PlayerIscomming must open the trigger
 * zone first, as Start shuts it.
 */
#include "stations/CTableVO.h"

#include "core/HapticManager.h"
#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/EmojiController.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/services/Random.h"
#include "platform/tween/Tweens.h"
#include "stations/CTableController.h"
#include "stations/CoffeeShopManager.h"
#include "stations/ItemType.h"
#include "ui/LocalizedText.h"

namespace {
// Invoke and CancelInvoke find a timer by its name, so both must use the same constant.
constexpr const char* kStoreTimer = "SetLocalData";
constexpr const char* kLeaveTimer = "GoPlayer";
constexpr const char* kRequestTimer = "AskForFood";
constexpr const char* kPatienceTimer = "GiveUpWaiting";
constexpr float kMealSeconds = 1.5f;  // food on the table until the guest gets up
// The food hops from the player's hands onto the table.
constexpr float kFoodJumpPower = 1.f;
// Shorter than the meal, so the food lands and lies there for 0.9 of the 1.5 seconds.
constexpr float kFoodJumpSeconds = 0.6f;
// The note lands beside the seat: this far to its side, and up to kMoneyAlong forward or back.
constexpr float kMoneySideMin = 1.5f;
constexpr float kMoneySideMax = 2.f;
constexpr float kMoneyAlong = 3.f;
constexpr float kMoneyFloorY = 0.03f;
constexpr float kMoneyJumpPower = 2.f;
constexpr float kMoneyJumpSeconds = 1.f;
// The chair is pushed back as the guest gets up: a small slide and a turn.
constexpr float kChairSlideMin = 0.05f;
constexpr float kChairSlideMax = 0.056f;
constexpr float kChairPushSeconds = 0.2f;
constexpr int kChairTurnMin = -25;  // whole degrees, the top excluded
constexpr int kChairTurnEnd = 25;
constexpr float kChairResetSeconds = 0.4f;
}  // namespace

void CTableVO::Start() {
  SetZone(false);
  if (ws::GameObject* bubble = Parent.get()) bubble->SetActive(false);
  // ResetChair returns the chair to this pose, so nothing may push the chair before it is stored.
  Invoke(kStoreTimer, kStoreChairDelay, [this] {
    if (ws::GameObject* c = chair.get()) {
      StartPose = c->transform().localPosition();
      startRotation = c->transform().localEulerAngles();
    }
  });
}

void CTableVO::SetZone(bool on) {
  if (ws::Collider* zone = GetComponent<ws::Collider>()) zone->SetEnabled(on);
}

void CTableVO::PlayerIscomming() { SetZone(true); }

void CTableVO::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(tags::kPassenger)) return;
  AI* ai = other.gameObject().GetComponentInParent<AI>();
  // Turns away a passenger bound for another seat, and any entry while a guest is still held, so
  // crossing the zone again does not restart the visit.
  if (!ai || ai->_CtableVO.get() != this || _AI) return;
  _AI = ai->ref<AI>();
  ai->SeatOnTable();
  isOcupied = true;
  isNotProper = false;
  if (CoffeeShopManager* shop = CoffeeShopManager::instance.get()) ++shop->tally.guests_seated;
  // Patience runs from sitting down, not from the request, so time spent retrying without a shelf
  // counts towards the 60 seconds.
  Invoke(kPatienceTimer, kFoodPatience, [this] { GiveUp(); });
  Request();
}

void CTableVO::Request() {
  CoffeeShopManager* shop = CoffeeShopManager::instance.get();
  // A missing shop is treated like a shop without shelves: both give -1 and lead to a retry.
  const int kind = shop ? shop->DrawRequest() : -1;
  if (kind < 0) {
    // Nobody sells anything yet: no request, and no table held for good either.
    Invoke(kRequestTimer, kRetryRequest, [this] {
      if (_AI && !FoodActive) Request();
    });
    return;
  }
  // The kind indexes both lists: kind 2 shows _SPrites[2] and _Labels[2]. A kind beyond the end of
  // a list leaves that icon or label as it was.
  id = kind;
  FoodActive = true;
  if (ws::Image* icon = DisplayImage.get()) {
    icon->shape = ws::Image::Shape::kIcon;
    if (id < static_cast<int>(_SPrites.size())) icon->icon = _SPrites[static_cast<size_t>(id)];
  }
  if (LocalizedText* label = DisplayLabel.get(); label && id < static_cast<int>(_Labels.size())) {
    label->key = _Labels[static_cast<size_t>(id)];
    label->Apply();
  }
  if (ws::GameObject* bubble = Parent.get()) bubble->SetActive(true);
}

void CTableVO::SetFood(ItemType* item) {
  // FoodActive drops once a meal is accepted, so a second item is refused.
  if (!FoodActive || !item) return;
  if (ws::GameObject* bubble = Parent.get()) bubble->SetActive(false);
  SetZone(false);
  ws::GameObject& food = item->gameObject();
  ws::Transform* spot = refT ? &refT->transform() : &transform();
  // A tween still running on the food would pull against the hop.
  ws::tw::KillTweensOf(food);
  food.transform().SetParent(spot, true);
  ws::tw::LocalJump(food, ws::Vec3(0.f), kFoodJumpPower, 1, kFoodJumpSeconds);
  food.transform().SetLocalEulerAngles(ws::Vec3(0.f));
  FoodActive = false;
  // The guest stays bound while eating, so GiveUp's own test would not stop it: served at second
  // 59, the guest would storm off at 60 instead of paying at 60.5.
  CancelInvoke(kPatienceTimer);
  CancelInvoke(kRequestTimer);
  if (CoffeeShopManager* shop = CoffeeShopManager::instance.get()) ++shop->tally.meals_served;
  Invoke(kLeaveTimer, kMealSeconds, [this] { GoPlayer(); });
}

void CTableVO::GoPlayer() {
  // Paying is the one step GiveUp leaves out; the chair and the leaving are shared.
  ThrowMoney();
  PushChair();
  Leave();
}

void CTableVO::GiveUp() {
  if (!_AI || !isOcupied) return;
  CancelInvoke(kRequestTimer);
  FoodActive = false;
  SetZone(false);
  if (ws::GameObject* bubble = Parent.get()) bubble->SetActive(false);
  if (AI* guest = _AI.get(); guest && guest->emojiController) guest->emojiController->AngryParticle();
  PushChair();
  Leave();
}

void CTableVO::Leave() {
  if (AI* guest = _AI.get()) {
    // OnTriggerEnter compares this link with the seat, so clearing it keeps a departing guest from
    // being seated again.
    guest->_CtableVO.reset();
    guest->GOTOSatArea();  // served at the counter (isCoffe): the seat area sends it on
  }
  // An empty _AI is what lets OnTriggerEnter accept the next guest.
  _AI.reset();
  isOcupied = false;
  if (CTableController* table = _CtableCOntroller.get()) table->UpdateData();
  if (ws::GameObject* spot = refT.get()) {
    // The child list is copied first, so destroying children cannot disturb the walk.
    for (ws::Transform* child : std::vector<ws::Transform*>(spot->transform().children()))
      scene().Destroy(&child->gameObject());
  }
}

void CTableVO::ThrowMoney() {
  if (!Money) return;
  const ws::Vec3 at = transform().position();
  ws::GameObject* note = scene().Instantiate(*Money, at, ws::QuatIdentity());
  if (!note) return;
  note->tag = tags::kLooseNote;
  // Listed at once, so the shop's LooseNotes can report it until it is picked up.
  if (CoffeeShopManager* shop = CoffeeShopManager::instance.get()) shop->looseNotes.push_back(note->ref());
  const float side = ws::Random::Range(kMoneySideMin, kMoneySideMax);
  const float along = ws::Random::Range(-kMoneyAlong, kMoneyAlong);
  // For a left seat at x 4 and a side of 1.75 the note lands at x 2.25, otherwise at 5.75; z
  // shifts by up to 3 either way.
  const ws::Vec3 land{isLeft ? at.x - side : at.x + side, kMoneyFloorY, at.z + along};
  ws::tw::Jump(*note, land, kMoneyJumpPower, 1, kMoneyJumpSeconds);
}

void CTableVO::PushChair() {
  ws::GameObject* c = chair.get();
  if (!c) return;
  const float slide = ws::Random::Range(kChairSlideMin, kChairSlideMax);
  ws::tw::LocalMoveX(*c, isLeft ? slide : -slide, kChairPushSeconds);
  // A turn about the chair's upright axis, keeping its tilt as it is.
  const ws::Vec3 now = c->transform().localEulerAngles();
  // Whole degrees from -25 to 24. The draw replaces the current y angle instead of adding to it,
  // so turns do not pile up over visits.
  const float turn = static_cast<float>(ws::Random::Range(kChairTurnMin, kChairTurnEnd));
  ws::tw::LocalRotate(*c, ws::Vec3(now.x, turn, now.z), kChairPushSeconds);
}

void CTableVO::ResetChair() {
  ws::GameObject* c = chair.get();
  if (!c) {
    // With no chair there is no tween to wait for, so the flags clear at once.
    isOcupied = false;
    isNotProper = false;
    return;
  }
  ws::tw::LocalMove(*c, StartPose, kChairResetSeconds);
  // The seat may be gone before the 0.4 seconds are over, so the callback holds a reference it can
  // test.
  ws::Ref<CTableVO> self = ref<CTableVO>();
  ws::tw::LocalRotate(*c, startRotation, kChairResetSeconds).OnComplete([self] {
    if (CTableVO* seat = self.get()) {
      seat->isOcupied = false;
      seat->isNotProper = false;
    }
  });
}
