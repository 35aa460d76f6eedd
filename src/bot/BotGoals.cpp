// The bot's errands around the station. How much each is wanted is the ladder in BotWants.h;
// a goal here says which of its rows applies and how much work waits.
#include <algorithm>
#include <limits>

#include "bot/BotAds.h"
#include "bot/BotCoffee.h"
#include "bot/BotCounter.h"
#include "bot/BotGates.h"
#include "bot/BotGoal.h"
#include "bot/BotHiring.h"
#include "bot/BotKitchen.h"
#include "bot/BotNearest.h"
#include "bot/BotPurchases.h"
#include "bot/BotSorting.h"
#include "bot/BotUpgrades.h"
#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "core/Tags.h"
#include "minigames/CleaningGameManager.h"
#include "money/ListHolder.h"
#include "money/MoneyManager.h"
#include "passengers/PlatformSeatController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "stations/PaperMachine.h"
#include "stations/PaperPlacer.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "trains/TrainManager.h"
#include "trains/TrainOperationDetect.h"

namespace {

// Each goal here looks at the world afresh on every call and keeps nothing between calls, so its
// target can change from one call to the next as counts, zones or the player move. The supply
// errands form a chain: rolls go from the paper machine into the player's hands and on to a
// placer, and printed tickets go from the generator through the hands to a desk, which can then be
// served. The hands link the steps: fetching paper needs hands free of tickets, collecting tickets
// needs hands free of rolls, and neither starts unless the next station has room. DefaultGoals at
// the end joins these goals with the ones made in other files.
constexpr float kNone = 0.f;

// Signed on purpose: DropRolls and StockDesk negate the result, and an unsigned size would wrap
// round instead of going below zero.
int Count(const std::vector<ws::Ref<ws::GameObject>>& list) { return static_cast<int>(list.size()); }

// Only rolls and tickets count here; food in the hands does not keep the bot from small money
// piles.
bool Carrying(const PlayerController& p) { return !p.Rolls.empty() || !p.Tickets.empty(); }

// ---- the cleaning game ----

// Inside the train: sweep the vacuum over the nearest piece until the game hands the train back.
class SweepTheTrain : public BotGoal {
 public:
  const char* name() const override { return "sweep the train"; }
  float Want(const BotWorld& w) const override {
    // Both tests are needed: once no piece is left to sweep the want drops to nothing, even if the
    // game has not closed yet.
    return w.cleaning() && Piece(w) ? WantOf(BotWant::kSweepTheTrain) : kNone;
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    const ws::GameObject* piece = Piece(w);
    if (!piece) return std::nullopt;
    // A tighter radius than the other errands in these goals use, so the player is brought almost
    // on top of the piece.
    return BotAim{piece->transform().position(), 0.15f};
  }
  // The reading moves only when a piece is counted as collected, not while the player travels
  // towards it.
  double Progress(const BotWorld& w) const override {
    const CleaningGameManager* game = w.cleaningGame();
    return game ? game->collectCount : 0;
  }

 private:
  static const ws::GameObject* Piece(const BotWorld& w) {
    const CleaningGameManager* game = w.cleaningGame();
    if (!game) return nullptr;
    const ws::GameObject* best = nullptr;
    float best_d = std::numeric_limits<float>::max();
    for (const auto& piece : game->_CurrentObjects) {
      // Pieces may be gone or switched off while still listed, so both cases are passed over.
      if (!piece || !piece->activeInHierarchy()) continue;
      const ws::Collider* c = piece->GetComponent<ws::Collider>();
      // Only a collider that is present and disabled rules a piece out; a piece without a collider
      // remains a target.
      if (c && !c->isActiveAndEnabled()) continue;  // already swept, flying to the bag
      float d = FlatDistance(piece->transform().position(), w.playerPosition());
      if (d < best_d) {
        best_d = d;
        best = piece.get();
      }
    }
    return best;
  }
};

// A standing train whose zone asks for cleaning: stand in the zone until the game opens.
class CleanATrain : public BotGoal {
 public:
  const char* name() const override { return "clean a train"; }
  float Want(const BotWorld& w) const override {
    // During the cleaning game the player belongs to SweepTheTrain, so no zone is offered.
    if (w.cleaning()) return kNone;
    return Zone(w) ? WantOf(BotWant::kCleanATrain) : kNone;
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    return AimAt(w, Zone(w), "", 0.5f);
  }
  double Progress(const BotWorld& w) const override {
    TrainOperationDetect* zone = Zone(w);
    // The zone's fill image serves as the meter; with no zone or no image the reading is a flat 0.
    return zone && zone->fillImage ? zone->fillImage->fillAmount : 0.0;
  }

 private:
  static TrainOperationDetect* Zone(const BotWorld& w) {
    return Nearest<TrainOperationDetect>(w, "", [&w](const TrainOperationDetect& z) {
      // Cleaning before the train has stopped is wasted: its arrival asks for it again.
      const TrainManager* train = z._TrainManager.get();
      // The order of the tests matters: the collider and the train are checked for null before
      // they are used, and the seat search, which walks a whole list, runs last and only for zones
      // that passed everything else.
      return !z.isAuto && !z.isTrainReady && z._CurrentOperation == TrainOperationDetect::kCleaning &&
             z.myCollider && z.myCollider->isActiveAndEnabled() && train &&
             train->phase() == TrainPhase::kAtPlatform && SeatsOpen(w, z);
    });
  }
  // Nobody boards from a platform whose seats are not bought yet: its train can wait.
  static bool SeatsOpen(const BotWorld& w, const TrainOperationDetect& zone) {
    // Seats are matched to the zone by identity through their TOD reference. A zone that no active
    // seat controller points to is refused as well, so a new platform needs that link before the
    // bot will clean its train.
    for (const ws::Ref<PlatformSeatController>& ref : ws::Registry<PlatformSeatController>::All(w.scene())) {
      const PlatformSeatController* seats = ref.get();
      if (seats && seats->TOD.get() == &zone && seats->isActiveAndEnabled()) return true;
    }
    return false;
  }
};

// ---- money ----

// The tutorial's first banknotes, picked up once.
class TutorialMoney : public BotGoal {
 public:
  const char* name() const override { return "pick up the first money"; }
  float Want(const BotWorld& w) const override { return Holder(w) ? WantOf(BotWant::kTutorialMoney) : kNone; }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    return AimAt(w, Holder(w), kTag, 0.4f);
  }
  double Progress(const BotWorld& w) const override { return w.coins(); }

 private:
  static constexpr const char* kTag = tags::kTutorialMoney;
  static ListHolder* Holder(const BotWorld& w) {
    const PlayerController* p = w.player();
    // Once this flag is set the goal has no target and its want stays at zero.
    if (!p || p->tutorialMOneyCOlection) return nullptr;
    // Takes the first holder in list order with a zone under the tag, not the nearest one.
    for (const ws::Ref<ListHolder>& h : w.All<ListHolder>())
      if (h && w.ZoneOf(h->gameObject(), kTag)) return h.get();
    return nullptr;
  }
};

// The richest pile nearby; wanted more the more it holds.
class CollectMoney : public BotGoal {
 public:
  const char* name() const override { return "collect money"; }
  float Want(const BotWorld& w) const override {
    const MoneyManager* pile = Pile(w);
    // A single roll or ticket is enough to count as carrying. The limit is applied to the one pile
    // that Pile chose: with a roll in hand, a chosen pile of 39 notes gives no want, and one of 40
    // does.
    if (!pile || (w.player() && Carrying(*w.player()) && pile->moneyCount2 < kWorthATrip)) return kNone;
    const float notes = static_cast<float>(pile->moneyCount2);
    // A pad waits for coins the player lacks: the piles come before printing and paper.
    const float for_a_pad = ShortOfAPad(w) ? WantOf(BotWant::kMoneyForAPad, notes) : kNone;
    // Taking the larger of the two means a waiting pad can raise the want but never lower it.
    return std::max(WantOf(BotWant::kCollectMoney, notes), for_a_pad);
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    return AimAt(w, Pile(w), kTag, 0.4f);
  }
  double Progress(const BotWorld& w) const override { return w.coins(); }

 private:
  static constexpr const char* kTag = tags::kMoneyPile;
  static constexpr int kWorthATrip = 40;  // with full hands, only a fat pile is worth the detour
  static MoneyManager* Pile(const BotWorld& w) {
    MoneyManager* best = nullptr;
    float best_score = 0.f;
    for (const ws::Ref<MoneyManager>& ref : w.All<MoneyManager>()) {
      MoneyManager* m = ref.get();
      if (!m || m->moneyCount2 <= 0) continue;
      std::optional<ws::Vec3> at = w.ZoneOf(m->gameObject(), kTag);
      if (!at) continue;
      // Notes are weighed against distance: 40 notes 6 m away score 40 / 10 = 4, which beats 15
      // notes 1 m away at 15 / 5 = 3. The added 4 keeps the divisor above zero when the player
      // stands on the pile, and stops a few notes underfoot from outweighing everything else.
      float score = m->moneyCount2 / (4.f + FlatDistance(*at, w.playerPosition()));
      if (score > best_score) {
        best_score = score;
        best = m;
      }
    }
    return best;
  }
};

// ---- paper and rolls ----

PaperPlacer* PlacerWithRoom(const BotWorld& w) {
  // Shared by FetchPaper and DropRolls, so paper is fetched only while there is somewhere to put
  // it. A placer at its maximum is passed over even if it is the closest.
  return Nearest<PaperPlacer>(w, "", [](const PaperPlacer& p) { return p.currenRollCount < p.maxRollCount; });
}

bool RollsWaiting(const BotWorld& w) {
  // Looks at the counts alone, without asking for a zone or a distance as FetchPaper's own search
  // does.
  for (const ws::Ref<PaperMachine>& m : w.All<PaperMachine>())
    if (m && m->currentCount > 0) return true;
  return false;
}

bool TicketsWaiting(const BotWorld& w) {
  // Tells FetchPaper whether the printed stock has run out, and StockDesk whether waiting for more
  // tickets is pointless.
  for (const ws::Ref<TicketGenerator>& g : w.All<TicketGenerator>())
    if (g && !g->_tickets.empty()) return true;
  return false;
}

// Fill the hands at the paper machine, while a placer has room for rolls.
class FetchPaper : public BotGoal {
 public:
  const char* name() const override { return "fetch paper"; }
  float Want(const BotWorld& w) const override {
    // Tickets in hand rule paper out, so the two loads are not mixed by this errand.
    // GetRollCapacityStaus is read as true while more rolls fit.
    const PlayerController* p = w.player();
    if (!p || !p->Tickets.empty() || !p->GetRollCapacityStaus() || !PlacerWithRoom(w) || !Machine(w))
      return kNone;
    if (!p->Rolls.empty()) return WantOf(BotWant::kFillUpOnRolls);  // fill up before dropping
    // Starving means no generator holds a ticket and every placer is empty. One roll in one
    // placer, or one ticket at one generator, is enough to fall back to the ordinary row. Missing
    // placers do not count against it.
    bool starving = !TicketsWaiting(w);
    for (const ws::Ref<PaperPlacer>& pl : w.All<PaperPlacer>())
      starving = starving && (!pl || pl->currenRollCount == 0);
    return WantOf(starving ? BotWant::kPaperForDryPlacers : BotWant::kFetchPaper);
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    return AimAt(w, Machine(w), "", 0.5f);
  }
  double Progress(const BotWorld& w) const override { return w.player() ? Count(w.player()->Rolls) : 0; }

 private:
  static PaperMachine* Machine(const BotWorld& w) {
    return Nearest<PaperMachine>(w, "", [](const PaperMachine& m) { return m.currentCount > 0; });
  }
};

// Carry the rolls to a placer with room.
class DropRolls : public BotGoal {
 public:
  const char* name() const override { return "drop rolls"; }
  float Want(const BotWorld& w) const override {
    const PlayerController* p = w.player();
    if (!p || p->Rolls.empty() || !PlacerWithRoom(w)) return kNone;
    // The trip is due when the hands take no more rolls or no machine has any left. Otherwise the
    // early row applies and competes with FetchPaper's fill-up row, so the relative height of
    // those two rows decides whether the player tops up first.
    const bool done_here = !p->GetRollCapacityStaus() || !RollsWaiting(w);
    return WantOf(done_here ? BotWant::kDropRollsFull : BotWant::kDropRollsEarly);
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    return AimAt(w, PlacerWithRoom(w), "", 0.5f);
  }
  // Negated so that the reading rises as the hands empty: three rolls read -3, and -2 after one is
  // dropped.
  double Progress(const BotWorld& w) const override { return w.player() ? -Count(w.player()->Rolls) : 0; }
};

// ---- tickets and desks ----

TicketMachine* DeskWithRoom(const BotWorld& w) {
  TicketMachine* best = nullptr;
  int lowest = std::numeric_limits<int>::max();
  for (const ws::Ref<TicketMachine>& ref : w.All<TicketMachine>()) {
    TicketMachine* d = ref.get();
    // Besides being full, a desk is skipped when it has no ticket drop zone, since AimAt would
    // then have nowhere to send the player.
    if (!d || d->currentTicketTemp >= d->maxTicketCount || !w.ZoneOf(d->gameObject(), tags::kTicketDrop)) continue;
    // Fewest tickets wins, whatever the distance, and the strict comparison keeps the earlier desk
    // on a tie: with desks at 3, 1 and 1, the second is chosen.
    if (d->currentTicketTemp < lowest) {
      lowest = d->currentTicketTemp;
      best = d;
    }
  }
  return best;
}

// Pick up printed tickets at the generator, while a desk has room for them.
class CollectTickets : public BotGoal {
 public:
  const char* name() const override { return "collect tickets"; }
  float Want(const BotWorld& w) const override {
    const PlayerController* p = w.player();
    // The desk test keeps the player from loading up on tickets that could not be put down
    // anywhere.
    if (!p || !p->Rolls.empty() || static_cast<int>(p->Tickets.size()) >= p->Capacity || !Generator(w) ||
        !DeskWithRoom(w))
      return kNone;
    if (!p->Tickets.empty()) return WantOf(BotWant::kFillUpOnTickets);
    // Starts true and is cleared by the first desk that has a ticket, so it holds only when all
    // the desks are empty.
    bool desks_dry = true;
    for (const ws::Ref<TicketMachine>& d : w.All<TicketMachine>())
      desks_dry = desks_dry && (!d || d->currentTicketTemp == 0);
    // The generator is looked up again without a null check because the test at the top of this
    // method has already found one. Its ticket count scales the ordinary row.
    return desks_dry ? WantOf(BotWant::kTicketsForDryDesks)
                     : WantOf(BotWant::kCollectTickets, static_cast<float>(Generator(w)->_tickets.size()));
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    return AimAt(w, Generator(w), kTag, 0.4f);
  }
  double Progress(const BotWorld& w) const override { return w.player() ? Count(w.player()->Tickets) : 0; }

 private:
  static constexpr const char* kTag = tags::kTicketPickUp;
  static TicketGenerator* Generator(const BotWorld& w) {
    return Nearest<TicketGenerator>(w, kTag, [](const TicketGenerator& g) { return !g._tickets.empty(); });
  }
};

// Put the carried tickets on the desk that has fewest.
class StockDesk : public BotGoal {
 public:
  const char* name() const override { return "stock a desk"; }
  float Want(const BotWorld& w) const override {
    const PlayerController* p = w.player();
    if (!p || p->Tickets.empty() || !DeskWithRoom(w)) return kNone;
    // Mirrors DropRolls: a full load, or no tickets left to collect, makes the delivery due.
    const bool done_here = static_cast<int>(p->Tickets.size()) >= p->Capacity || !TicketsWaiting(w);
    return WantOf(done_here ? BotWant::kStockDeskFull : BotWant::kStockDeskEarly);
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    // The desk is chosen again on each call, so while tickets are being put down the aim can move
    // to another desk that now holds fewer.
    return AimAt(w, DeskWithRoom(w), tags::kTicketDrop, 0.4f);
  }
  double Progress(const BotWorld& w) const override { return w.player() ? -Count(w.player()->Tickets) : 0; }
};

// Serving: stand at the station while its line's front waits. Progress is what its pile earns.
template <class Station>
double Earned(const Station& s) {
  // Adds both counters of the station's money manager, so a rise in either one alone moves the
  // reading. A station without a manager reads 0.
  return s.MM ? s.MM->moneyCount2 + s.MM->MonyCount : 0;
}

// Stand at the station's serving spot while its line has passengers.
template <class Station>
class Serve : public BotGoal {
 public:
  // The name is kept as a bare pointer, not copied, so it must outlive the goal; a string literal
  // does.
  Serve(const char* name, BotWant want, bool (*ready)(const Station&))
      : name_(name), want_(want), ready_(ready) {}

  const char* name() const override { return name_; }
  float Want(const BotWorld& w) const override {
    Station* s = Pick(w);
    // The size of _AIs scales the want, but the ready tests also accept a line that has people
    // only in _AIsConected. The amount passed is then 0, and the row has to give a positive want
    // by itself for the goal to be taken up.
    return s ? WantOf(want_, static_cast<float>(s->_AIs.size())) : kNone;
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    return AimAt(w, Pick(w), "", 0.3f);
  }
  double Progress(const BotWorld& w) const override {
    Station* s = Pick(w);
    // The earnings belong to the station picked at this moment, so the reading also jumps when the
    // pick moves to another station.
    return s ? Earned(*s) : 0;
  }

 private:
  Station* Pick(const BotWorld& w) const { return Nearest<Station>(w, "", ready_); }

  const char* name_;
  BotWant want_;
  bool (*ready_)(const Station&);
};

// A line still walking up counts too: leaving between two passengers wastes the walk.
bool DeskReady(const TicketMachine& d) {
  // Serving depends on currentTicket, while the stocking errands go by currentTicketTemp; a change
  // to one of these counts has to be checked against both uses.
  return !d.isAuto && (!d._AIsConected.empty() || !d._AIs.empty()) && d.currentTicket > 0;
}

// Security serves only while the platform beyond it has a free seat.
bool SecurityReady(const SecurityMachine& s) {
  const PlatformSeatController* seats = s._platFormSeatController.get();
  // A station with no seat controller is never ready, and the null test must stay ahead of the two
  // calls made through the pointer.
  return !s.isAuto && (!s._AIsConected.empty() || !s._AIs.empty()) && seats && seats->ChekChairsUnlock() &&
         seats->ChekAreaSpace();
}

}  // namespace

// The caller owns the goals, and each call builds a new set. That matters for a goal with a
// memory, such as the cash machine's, which starts again with no machines marked as resting.
std::vector<std::unique_ptr<BotGoal>> DefaultGoals() {
  std::vector<std::unique_ptr<BotGoal>> goals;
  goals.push_back(MakeWatchTheAd());
  goals.push_back(std::make_unique<SweepTheTrain>());
  goals.push_back(MakeSortTheSeats());
  goals.push_back(std::make_unique<TutorialMoney>());
  goals.push_back(std::make_unique<CleanATrain>());
  goals.push_back(MakeStartSorting());
  goals.push_back(std::make_unique<FetchPaper>());
  goals.push_back(std::make_unique<DropRolls>());
  goals.push_back(std::make_unique<CollectTickets>());
  goals.push_back(std::make_unique<StockDesk>());
  // Serve is one class for both kinds of station; the station type, the row of the wants table and
  // the ready test are what set security apart from the desks.
  goals.push_back(
      std::make_unique<Serve<SecurityMachine>>("serve security", BotWant::kServeSecurity, &SecurityReady));
  goals.push_back(MakeServeAGate());
  goals.push_back(MakeStockFood());
  goals.push_back(std::make_unique<Serve<TicketMachine>>("serve a desk", BotWant::kServeDesk, &DeskReady));
  goals.push_back(std::make_unique<CollectMoney>());
  goals.push_back(MakePayAPad());
  goals.push_back(MakeUseTheAtm());
  goals.push_back(MakeHireStaff());
  goals.push_back(MakeTryTheTestAd());
  goals.push_back(MakeBuyAnUpgrade());
  goals.push_back(MakeUpgradeAtTheCounter());
  goals.push_back(MakeServeTheGuest());
  goals.push_back(MakeResetATable());
  goals.push_back(MakePickUpLooseNotes());
  return goals;
}
