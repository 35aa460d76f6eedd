/*
 * Picks what the player should do next and shows it with an arrow and a line of text. On a timer,
 * Update calls Choose, which has Options collect candidates from the live stations, lets
 * ChooseGoal reduce them to one and passes that to Show. The Add functions judge only whether a
 * station is usable; whether the player can pay for a pad is left to ChooseGoal. Nothing is kept
 * between passes but the current goal and whether the arrow is in use here, so each choice follows
 * the scene as it stands.
 */
#include "progression/NextGoal.h"

#include <algorithm>

#include "core/GD.h"
#include "money/MoneyManager.h"
#include "passengers/PlatformSeatController.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "progression/UnlockCollecter.h"
#include "staff/HirePad.h"
#include "stations/PaperMachine.h"
#include "stations/PaperPlacer.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "trains/TrainManager.h"
#include "trains/TrainOperationDetect.h"
#include "tutorial/ArowIndicator.h"
#include "ui/Strings.h"

namespace {

constexpr const char* kUnlockPrefix = "goal.unlock.";  // + the pad's object name
constexpr const char* kUnlockAnyKey = "goal.unlock";   // a pad without a text of its own
constexpr const char* kHirePrefix = "goal.hire.";      // + the role's name

bool IsPad(GoalKind kind) { return kind == GoalKind::kUnlockPad || kind == GoalKind::kHirePad; }

// A switched-on trigger on the object or below it: something the player can step into.
bool HasLiveTrigger(const ws::GameObject& object) {
  return object.VisitComponentsInChildren<ws::Collider>(
      [](const ws::Collider* c) { return c->isTrigger && c->isActiveAndEnabled(); });
}

// An amount left at 0 means the goal has no number, and LineFor then adds none to the text.
template <class T>
GoalOption At(T& station, GoalKind kind, std::string key, int amount = 0) {
  return GoalOption{kind, station.gameObject().ref(), std::move(key), amount};
}

// Scene order gives the options a steady order, so equal ones do not swap places between passes:
// ChooseGoal keeps the first.
template <class T>
const std::vector<ws::Ref<T>>& Live(const ws::Scene& scene) {
  return ws::Registry<T>::InSceneOrder(scene);
}

// Pads the player cannot afford are listed too. Bought pads and those with nothing left to pay are
// skipped.
void AddPads(const ws::Scene& scene, std::vector<GoalOption>& out) {
  for (const ws::Ref<UnlockCollecter>& ref : Live<UnlockCollecter>(scene)) {
    UnlockCollecter* pad = ref.get();
    if (!pad || !pad->isActiveAndEnabled() || pad->isUnlock || pad->Count() <= 0 ||
        !HasLiveTrigger(pad->gameObject()))
      continue;
    out.push_back(At(*pad, GoalKind::kUnlockPad, kUnlockPrefix + pad->name(), pad->Count()));
  }
  // Closed hiring ends only the hire pads' part; the unlock pads are already in the list.
  if (!HirePad::HiringOpen()) return;
  for (const ws::Ref<HirePad>& ref : Live<HirePad>(scene)) {
    HirePad* pad = ref.get();
    if (!pad || !pad->isActiveAndEnabled() || pad->IsBought() || pad->Count() <= 0 || !pad->CanServe() ||
        !pad->MyCollider || !pad->MyCollider->isActiveAndEnabled())
      continue;
    out.push_back(At(*pad, GoalKind::kHirePad, std::string(kHirePrefix) + pad->RoleName(), pad->Count()));
  }
}

// A train standing at its platform whose zone asks for cleaning, on a platform with its seats
// bought (nobody boards from one without).
void AddTrains(const ws::Scene& scene, std::vector<GoalOption>& out) {
  for (const ws::Ref<TrainOperationDetect>& ref : Live<TrainOperationDetect>(scene)) {
    TrainOperationDetect* zone = ref.get();
    if (!zone || !zone->isActiveAndEnabled() || zone->isAuto || zone->isTrainReady ||
        zone->_CurrentOperation != TrainOperationDetect::kCleaning || !zone->myCollider ||
        !zone->myCollider->isActiveAndEnabled())
      continue;
    const TrainManager* train = zone->_TrainManager.get();
    if (!train || train->phase() != TrainPhase::kAtPlatform) continue;
    // One active seat controller that names this zone is enough.
    const bool seats_open = std::any_of(
        Live<PlatformSeatController>(scene).begin(), Live<PlatformSeatController>(scene).end(),
        [zone](const ws::Ref<PlatformSeatController>& s) { return s && s->TOD.get() == zone && s->isActiveAndEnabled(); });
    if (seats_open) out.push_back(At(*zone, GoalKind::kCleanTrain, "goal.clean_train"));
  }
}

// The first two loops offer places to unload what is in hand and also note whether any active desk
// or printer is empty. Those notes then decide whether fetching more is offered.
void AddPaperAndTickets(const ws::Scene& scene, const PlayerController* player, std::vector<GoalOption>& out) {
  const bool tickets_in_hand = player && !player->Tickets.empty();
  const bool rolls_in_hand = player && !player->Rolls.empty();
  bool desk_dry = false;
  for (const ws::Ref<TicketMachine>& ref : Live<TicketMachine>(scene)) {
    TicketMachine* desk = ref.get();
    if (!desk || !desk->isActiveAndEnabled()) continue;
    // One empty desk is enough: with desks at 0 and 5 tickets, desk_dry is true. With tickets in
    // hand, both stocking and collecting can be offered, and ChooseGoal takes stocking because its
    // kind comes earlier.
    desk_dry = desk_dry || desk->currentTicketTemp == 0;
    if (tickets_in_hand && desk->currentTicketTemp < desk->maxTicketCount)
      out.push_back(At(*desk, GoalKind::kStockDesk, "goal.stock_desk"));
  }
  bool printer_dry = false;
  for (const ws::Ref<PaperPlacer>& ref : Live<PaperPlacer>(scene)) {
    PaperPlacer* placer = ref.get();
    if (!placer || !placer->isActiveAndEnabled()) continue;
    printer_dry = printer_dry || placer->currenRollCount == 0;
    if (rolls_in_hand && placer->currenRollCount < placer->maxRollCount)
      out.push_back(At(*placer, GoalKind::kLoadPrinter, "goal.load_printer"));
  }
  // Tickets and rolls do not share hands: a goal that needs the other kind waits.
  if (desk_dry && !rolls_in_hand)
    for (const ws::Ref<TicketGenerator>& ref : Live<TicketGenerator>(scene))
      if (TicketGenerator* g = ref.get(); g && g->isActiveAndEnabled() && !g->_tickets.empty())
        out.push_back(At(*g, GoalKind::kCollectTickets, "goal.collect_tickets"));
  if (printer_dry && !tickets_in_hand)
    for (const ws::Ref<PaperMachine>& ref : Live<PaperMachine>(scene))
      if (PaperMachine* m = ref.get(); m && m->isActiveAndEnabled() && m->currentCount > 0)
        out.push_back(At(*m, GoalKind::kFetchPaper, "goal.fetch_paper"));
}

// Only the largest pile is offered, as ChooseGoal does not compare amounts between piles. A pile
// of exactly kPileWorthAWalk counts, and of equal piles the first in scene order stays: 45, 60, 60
// gives the second.
void AddPiles(const ws::Scene& scene, std::vector<GoalOption>& out) {
  MoneyManager* richest = nullptr;
  for (const ws::Ref<MoneyManager>& ref : Live<MoneyManager>(scene)) {
    MoneyManager* pile = ref.get();
    if (!pile || !pile->isActiveAndEnabled() || pile->moneyCount2 < NextGoal::kPileWorthAWalk) continue;
    if (!richest || pile->moneyCount2 > richest->moneyCount2) richest = pile;
  }
  if (richest) out.push_back(At(*richest, GoalKind::kCollectMoney, "goal.collect_money", richest->moneyCount2));
}

}  // namespace

// One pass keeps a pointer to the best option so far and returns a copy. With 100 coins, an unlock
// pad at 120, a hire pad at 80 and a train to clean, the first is skipped and the hire pad beats
// the train.
std::optional<GoalOption> ChooseGoal(const std::vector<GoalOption>& options, int coins) {
  const GoalOption* best = nullptr;
  for (const GoalOption& o : options) {
    // A pad priced at exactly the player's coins still qualifies.
    if (!o.target || (IsPad(o.kind) && o.amount > coins)) continue;
    if (!best) {
      best = &o;
      continue;
    }
    // Two pads compare by price, then by kind, so at 50 each the unlock pad wins because it is
    // declared first in GoalKind. Two stations compare by kind alone, which makes the order of
    // that enum part of the rule.
    const bool o_pad = IsPad(o.kind), best_pad = IsPad(best->kind);
    if (o_pad != best_pad) {
      if (o_pad) best = &o;  // a pad the player can pay comes before any station
    } else if (o_pad ? std::pair(o.amount, o.kind) < std::pair(best->amount, best->kind) : o.kind < best->kind) {
      best = &o;
    }
  }
  return best ? std::optional<GoalOption>(*best) : std::nullopt;
}

void NextGoal::Awake() { Instance = ref<NextGoal>(); }

void NextGoal::OnDestroy() {
  // Cleared only if it still points here, so a newer instance that has already woken stays
  // registered.
  if (Instance.get() == this) Instance.reset();
}

void NextGoal::Update() {
  since_choice_ += ws::Time::deltaTime();
  if (since_choice_ < kChooseEverySeconds) return;
  // The timer restarts from zero and drops any excess, so a long frame leads to one choice, not
  // several.
  since_choice_ = 0.f;
  Choose();
}

void NextGoal::Choose() {
  // The tutorial points the arrow until it is done.
  if (!pref::TutorialComplete()) {
    // The arrow is cleared just once when the tutorial takes over. Clearing it on each pass would
    // wipe out the target the tutorial sets.
    if (showing_) Show(std::nullopt);
    showing_ = false;
    current_.reset();
    return;
  }
  // Without a player the coins count as 0, which rules out every listed pad, since their prices
  // are above zero.
  const PlayerController* player = PlayerController::Find();
  // A mini-game has the camera and the player: nothing on the station floor is the goal then.
  current_ = GD::isStadyCam ? std::nullopt : ChooseGoal(Options(), player ? player->coin() : 0);
  showing_ = true;
  Show(current_);
}

std::vector<GoalOption> NextGoal::Options() const {
  std::vector<GoalOption> out;
  const ws::Scene& s = scene();
  AddPads(s, out);
  AddTrains(s, out);
  AddPaperAndTickets(s, PlayerController::Find(), out);
  AddPiles(s, out);
  return out;
}

std::string NextGoal::TargetName() const {
  // The target may have been destroyed since the last choice, so the reference is checked again
  // here.
  const ws::GameObject* target = current_ ? current_->target.get() : nullptr;
  return target ? target->name : "";
}

std::string NextGoal::LineFor(const GoalOption& goal) {
  // Only unlock pads fall back to the general text. The conditional yields a temporary string,
  // which the reference keeps alive until the function ends.
  const std::string& key =
      goal.kind == GoalKind::kUnlockPad && !strings::Has(goal.text_key) ? std::string(kUnlockAnyKey) : goal.text_key;
  std::string line = strings::Tr(key);
  if (goal.amount > 0) line += ": " + std::to_string(goal.amount);
  return line;
}

void NextGoal::Show(const std::optional<GoalOption>& goal) {
  if (ws::GameObject* arrow = Arrow.get()) {
    // The target is set before the arrow is switched on, so it does not appear with the previous
    // one.
    if (auto* indicator = arrow->GetComponent<ArowIndicator>()) indicator->Target = goal ? goal->target : ws::Ref<ws::GameObject>();
    arrow->SetActive(goal.has_value());
  }
  if (ws::GameObject* line = GoalLine.get()) line->SetActive(goal.has_value());
  // Without a goal the old text stays, as its line is hidden.
  if (ws::Text* text = GoalText.get(); text && goal) text->text = LineFor(*goal);
}
