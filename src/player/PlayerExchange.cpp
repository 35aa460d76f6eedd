// The player's side of the exchange with stations: carried stacks, the zones
// the player reacts to by their tags, the max sign and the tutorial money.
#include <algorithm>

#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "core/Tags.h"
#include "money/ListHolder.h"
#include "money/MoneyAnimation.h"
#include "money/MoneyManager.h"
#include "money/TMonyANim.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr float kPlaceSeconds = 0.1f;  // scale, turn and jump of an item onto a stack
const ws::Vec3 kTicketScale{16.f, 48.f, 16.f};
constexpr float kTicketBack = -0.15f;
constexpr float kRollScale = 0.6f;
constexpr float kRollBack = -0.135f;

bool TutorialRunning() { return !pref::TutorialComplete(); }

void LightTick() { HapticManager::Instance()->lightImpact(); }

// Searches from the zone's object up through its parents, so a trigger can sit on a child of its
// station; null if there is no such station.
template <class T>
T* StationOf(ws::Collider& zone) {
  return zone.gameObject().GetComponentInParent<T>();
}
}  // namespace

// The zones the player reacts to, by tag: what entering and leaving each one does. A new
// station kind adds one row here.
struct PlayerController::ZoneHandler {
  const char* tag;
  void (*enter)(PlayerController& player, ws::Collider& zone);
  void (*exit)(PlayerController& player, ws::Collider& zone);
};

void PlayerController::EnterTicketPickUp(ws::Collider& zone) {
  auto* generator = StationOf<TicketGenerator>(zone);
  if (!generator) return;
  LightTick();
  generator->ScalePlate(true);
  if (static_cast<int>(Tickets.size()) < Capacity)
    StartRoutine(CollectTicket(generator->ref<TicketGenerator>()));
  else
    OnMaxText();
}

void PlayerController::ExitTicketPickUp(ws::Collider& zone) {
  IsTicketCollecting = false;
  auto* generator = StationOf<TicketGenerator>(zone);
  // Tickets the printer handed over after the run ended are struck off its stack now: left
  // listed, the next run would take them again, out of the hands of whoever has them by then.
  if (generator && !_temTickitsD.empty()) generator->RemoveObejcts(_temTickitsD);
  if (generator) generator->ScalePlate(false);
  OffMaxText();
}

void PlayerController::EnterTicketDrop(ws::Collider& zone) {
  auto* machine = StationOf<TicketMachine>(zone);
  if (!machine) return;
  LightTick();
  machine->ScalePlate(true);
  StartRoutine(ArrangeTicket(machine->ref<TicketMachine>()));
}

void PlayerController::ExitTicketDrop(ws::Collider& zone) {
  if (auto* machine = StationOf<TicketMachine>(zone)) machine->ScalePlate(false);
}

void PlayerController::EnterMoneyPile(ws::Collider& zone) {
  auto* pile = StationOf<MoneyManager>(zone);
  isPlayerOnMoney = true;
  if (pile) pile->PlayerEntered();
}

void PlayerController::ExitMoneyPile(ws::Collider& zone) {
  isPlayerOnMoney = false;  // shown only: each pile keeps its own presence
  if (auto* pile = StationOf<MoneyManager>(zone)) pile->PlayerLeft();
}

void PlayerController::EnterTutorialMoney(ws::Collider& zone) {
  if (tutorialMOneyCOlection) return;
  // The first money is a first launch's gift: once taken it never pays again.
  if (DataManager* record = DataManager::Find(); record && !record->data.isFirstLaunch) return;
  auto* holder = StationOf<ListHolder>(zone);
  if (!holder) return;
  // Set before the routine starts, so stepping out and back in during its wait cannot pay the
  // bonus twice.
  tutorialMOneyCOlection = true;
  StartRoutine(CollectTutorialMoney(holder->ref<ListHolder>(), zone.gameObject().ref()));
}

void PlayerController::EnterLooseNote(ws::Collider& zone) {
  if (auto* note = StationOf<MoneyAnimation>(zone)) note->CollectEMoney();
}

// Returns the first row whose tag matches, or null for a zone the player ignores. The lambdas
// capture nothing, which lets them convert to the plain function pointers of ZoneHandler.
const PlayerController::ZoneHandler* PlayerController::HandlerFor(const ws::Collider& zone) {
  using P = PlayerController;
  using C = ws::Collider;
  static constexpr ZoneHandler kZones[] = {
      {tags::kTicketPickUp, [](P& p, C& z) { p.EnterTicketPickUp(z); },
       [](P& p, C& z) { p.ExitTicketPickUp(z); }},
      {tags::kTicketDrop, [](P& p, C& z) { p.EnterTicketDrop(z); },
       [](P& p, C& z) { p.ExitTicketDrop(z); }},
      {tags::kMoneyPile, [](P& p, C& z) { p.EnterMoneyPile(z); },
       [](P& p, C& z) { p.ExitMoneyPile(z); }},
      {tags::kTutorialMoney, [](P& p, C& z) { p.EnterTutorialMoney(z); }, nullptr},
      {tags::kLooseNote, [](P& p, C& z) { p.EnterLooseNote(z); }, nullptr},
      {tags::kShelf, [](P& p, C& z) { p.EnterShelf(z); }, [](P& p, C& z) { p.ExitShelf(z); }},
      {tags::kCoffeeSeat, [](P& p, C& z) { p.EnterCoffeeSeat(z); }, nullptr},
  };
  for (const ZoneHandler& h : kZones)
    if (zone.CompareTag(h.tag)) return &h;
  return nullptr;
}

void PlayerController::OnTriggerEnter(ws::Collider& other) {
  if (const ZoneHandler* h = HandlerFor(other); h && h->enter) h->enter(*this, other);
}

void PlayerController::OnTriggerExit(ws::Collider& other) {
  if (const ZoneHandler* h = HandlerFor(other); h && h->exit) h->exit(*this, other);
}

// Shown at 0 and again at 1 second, the sign goes at 1.5, when the first hide fires; the second
// hide at 2.5 then finds it already off.
void PlayerController::OnMaxText() {
  if (auto* sign = maxText.get()) sign->SetActive(true);
  // Hides are never cancelled: a sign shown again goes at the first scheduled hide.
  Invoke("OffMaxText", kMaxSignSeconds, [this] { OffMaxText(); });
}

void PlayerController::OffMaxText() {
  if (auto* sign = maxText.get()) sign->SetActive(false);
}

// Puts a ticket on top of the carried stack without testing Capacity; that is left to the callers.
// The height comes from the count before the push: the first ticket lies at 0, the fourth at 3
// times 0.08, or 0.24.
void PlayerController::PlaceTicket(ws::GameObject& ticket) {
  float n = static_cast<float>(Tickets.size());
  ticket.transform().SetParent(TicketTrans ? &TicketTrans->transform() : &transform(), true);
  ticket.transform().SetLocalRotation(ws::QuatIdentity());
  ws::tw::Engine().Scale(&ticket, kTicketScale, kPlaceSeconds);
  ws::tw::LocalJump(&ticket, {0.f, n * kTicketLayer, kTicketBack}, 1.f, 1, kPlaceSeconds);
  Tickets.push_back(ticket.ref());
  // Tickets is what the player carries; this second list is what the printer is later told to
  // strike off its own stack.
  _temTickitsD.push_back(ticket.ref());
  SoundManager::Cue(&SoundManager::playPickUp);
}

bool PlayerController::Carries(const ws::GameObject& ticket) const {
  return std::any_of(Tickets.begin(), Tickets.end(),
                     [&ticket](const ws::Ref<ws::GameObject>& t) { return t.get() == &ticket; });
}

void PlayerController::AddTicketDirect(ws::Transform& t) {
  PlaceTicket(t.gameObject());
  if (static_cast<int>(Tickets.size()) >= Capacity) OnMaxText();
  LightTick();
}

// Takes tickets one per step until the player is full or the pile, as counted at the start, is
// used up. Carrying 3 of 5 with six in the pile, it takes indexes 5 and 4, then stops. The
// printer's list is struck after the loop, so the run does not shift its own indexes.
ws::Routine PlayerController::CollectTicket(ws::Ref<TicketGenerator> generator) {
  IsTicketCollecting = true;
  int i = generator ? static_cast<int>(generator->_tickets.size()) : 0;
  // From the top of the pile down; tickets landing meanwhile are not taken.
  while (--i >= 0) {
    if (static_cast<int>(Tickets.size()) >= Capacity) {
      OnMaxText();
      break;
    }
    TicketGenerator* g = generator.get();
    if (!g) co_return;
    // The list can shrink during a wait, so the index is checked again on each pass.
    ws::GameObject* t =
        static_cast<size_t>(i) < g->_tickets.size() ? g->_tickets[static_cast<size_t>(i)].get() : nullptr;
    // The printer may already have handed this one over (it stays listed until the strike).
    if (!t || Carries(*t)) continue;
    PlaceTicket(*t);
    co_await ws::WaitForSeconds{kTicketStep};
    if (static_cast<int>(Tickets.size()) >= Capacity) OnMaxText();
    LightTick();
  }
  if (TicketGenerator* g = generator.get(); g && !_temTickitsD.empty()) g->RemoveObejcts(_temTickitsD);
  if (TutorialRunning())
    if (auto* tutorial = TutorialManager::Active())
      tutorial->New_FinishStep(TutorialSteps::collect_ticket, 0);
}

// Removes from the carried stack the tickets given to a machine, then forgets them. Until this
// runs, a handed ticket still counts as carried and takes up Capacity.
void PlayerController::StrikeHandedTickets() {
  for (const auto& handed : tTickets)
    std::erase_if(Tickets, [&](const ws::Ref<ws::GameObject>& t) { return t == handed; });
  tTickets.clear();
}

// Hands the carried stack to a machine. Tickets stay listed until StrikeHandedTickets, which keeps
// the indexes steady while the loop counts down; tickets added on top in the meantime are not
// handed over, as i only falls. Three tickets go as 2, 1, 0 and take 0.6 seconds.
ws::Routine PlayerController::ArrangeTicket(ws::Ref<TicketMachine> machine) {
  // One hand-over at a time: a second run would walk the same stack and give the same tickets
  // again.
  if (arrangingTicket) co_return;
  TicketMachine* m = machine.get();
  if (!m || Tickets.empty() || m->currentTicket >= m->maxTicketCount) {
    StrikeHandedTickets();
    co_return;
  }
  arrangingTicket = true;
  // From the top of the stack down, one ticket per step; leaving the zone does not stop it.
  for (int i = static_cast<int>(Tickets.size()) - 1;; ) {
    m = machine.get();
    // Read afresh on each step: the machine can fill up or vanish during the wait, and the rest of
    // the stack then stays with the player.
    if (!m || m->currentTicketTemp >= m->maxTicketCount) break;
    if (static_cast<size_t>(i) < Tickets.size())
      if (ws::GameObject* t = Tickets[static_cast<size_t>(i)].get()) {
        m->AddTicket(&t->transform(), true);
        tTickets.push_back(t->ref());
        SoundManager::Cue(&SoundManager::playDrop);
      }
    LightTick();
    co_await ws::WaitForSeconds{kHandOverStep};
    if (--i < 0) break;
  }
  // Every way out of the loop passes here. A co_return inside it would leave the flag set and
  // block later hand-overs.
  arrangingTicket = false;
  StrikeHandedTickets();
}

// Rolls have a limit of their own, PaperCapacity, and a roll over it is refused before anything
// moves. The third roll lands at 2 times 0.24, or 0.48.
void PlayerController::AddRoll(ws::Transform& t) {
  if (!GetRollCapacityStaus()) {
    OnMaxText();
    return;
  }
  float n = static_cast<float>(Rolls.size());
  ws::GameObject& roll = t.gameObject();
  roll.transform().SetParent(RollTrans ? &RollTrans->transform() : &transform(), true);
  ws::tw::Engine().Scale(&roll, ws::Vec3(kRollScale), kPlaceSeconds);
  ws::tw::LocalRotate(&roll, ws::Vec3(0.f), kPlaceSeconds);
  ws::tw::LocalJump(&roll, {0.f, n * kRollLayer, kRollBack}, 1.f, 1, kPlaceSeconds);
  Rolls.push_back(roll.ref());
  SoundManager::Cue(&SoundManager::playPickUp);
  if (!GetRollCapacityStaus()) OnMaxText();
  LightTick();
}

// Pays the first-money bonus and sends the notes flying. The money is added in one sum before the
// wait, whatever the number of notes, and the tutorial moves on a second later.
ws::Routine PlayerController::CollectTutorialMoney(ws::Ref<ListHolder> holder,
                                                   ws::Ref<ws::GameObject> zone) {
  HapticManager::Instance()->HeavyImpect();
  if (ListHolder* h = holder.get()) {
    for (auto& note : h->childs) {
      ws::GameObject* n = note.get();
      if (!n) continue;
      // Colliders go off before the flight begins, so the notes raise no triggers on the way.
      for (ws::Collider* c : n->GetComponents<ws::Collider>()) c->SetEnabled(false);
      if (auto* flight = n->GetComponent<TMonyANim>())
        flight->aniateCoin2(zone ? &zone->transform() : nullptr);
    }
  }
  coin(coin() + kTutorialMoneyBonus);
  SoundManager::Cue(&SoundManager::playMoneCollectionSound);
  LightTick();
  co_await ws::WaitForSeconds{kTutorialMoneyWait};
  // The step is read after the wait, as it may have changed by then. Clearing isFirstLaunch is
  // what makes EnterTutorialMoney refuse from then on.
  if (auto* tutorial = TutorialManager::Active();
      tutorial && tutorial->currentStep == TutorialSteps::collect_first_money) {
    DataManager::Instance()->data.isFirstLaunch = false;
    tutorial->New_FinishStep(TutorialSteps::collect_first_money, 0);
  }
}
