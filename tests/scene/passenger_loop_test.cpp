// The whole passenger loop on the real station: the player, moved by placing it
// on the station's zones (its own collider raises them), feeds paper to the
// generator, stocks a desk, serves at the desk and at security, and collects
// the piles; passengers walk the real walk mesh from the doors to a seat, and
// from the platform into the train once the player has cleaned it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "minigames/CleaningGameManager.h"
#include "minigames/VacumeController.h"
#include "money/MoneyManager.h"
#include "passengers/AI.h"
#include "passengers/PlatFormSeatControllerRight.h"
#include "passengers/PlatformSeatController.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "player/PlayerController.h"
#include "stations/PaperMachine.h"
#include "stations/PaperPlacer.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "support/StillWatch.h"
#include "support/OpenStation.h"
#include "support/World.h"
#include "trains/DoorAnim.h"
#include "trains/TrainCounter.h"
#include "trains/TrainManager.h"
#include "trains/TrainOperationDetect.h"

namespace {

using ws::Vec3;

constexpr const char* kStations = "Station/Stations/";
// Where the player stands to use each station: the zones' objects, under Station/Stations.
constexpr const char* kTutorialMoneySpot = "TutorialMoney";
constexpr const char* kPaperMachineSpot = "PaperMachine/PlateHolder";
constexpr const char* kPlacerSpot = "TicketGenerator/PaperPlacer/DropPlateHolder";
constexpr const char* kGeneratorSpot = "TicketGenerator/Pickup";
constexpr const char* kDeskDropSpot = "Desk1/DropZone";
constexpr const char* kDeskServeSpot = "Desk1/Spot";
constexpr const char* kSecurityServeSpot = "Security1/Spot";
constexpr const char* kDeskPileSpot = "Desk1/Money";
constexpr const char* kSecurityPileSpot = "Security1/Money";
constexpr const char* kSecurity2ServeSpot = "Security2/Spot";
constexpr const char* kSecurity2PileSpot = "Security2/Money";
const Vec3 kOutOfTheWay{24.f, 0.f, 4.f};  // the entrance, on no zone
constexpr const char* kLeftTrain = "Station/Trains/LeftTrain";
constexpr const char* kLeftZone = "Station/Trains/LeftOperationZone";
constexpr const char* kRightTrain = "Station/Trains/RightTrain";
constexpr const char* kRightZone = "Station/Trains/RightOperationZone";

// Capacity levels the station upgrades reach: 0 to 3.
constexpr size_t kCapacityLevels = 4;

// A passenger standing still this long outside a line or a seat is stuck.
constexpr double kStuckSeconds = 120.0;

struct Loop {
  // As the station stood before it was sold piece by piece: one desk, one platform.
  explicit Loop(std::set<std::string> leave_locked = {"UnlockDesk2", "UnlockRightPlatform"}) {
    world.Frames(1);
    wstest::OpenStation(world, {.leave_locked = std::move(leave_locked)});
    Find();
  }
  wstest::World world{wstest::WorldOptions{.station = true}};
  PlayerController* player = nullptr;
  TicketMachine* desk = nullptr;
  TicketGenerator* generator = nullptr;
  PaperMachine* paper = nullptr;
  PaperPlacer* placer = nullptr;
  SecurityMachine* security = nullptr;

  template <class T>
  T* Station(const std::string& name) {
    ws::GameObject* o = world.scene().FindIncludingInactive(kStations + name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  void Find() {
    player = PlayerController::Instance();
    desk = Station<TicketMachine>("Desk1");
    generator = Station<TicketGenerator>("TicketGenerator");
    paper = Station<PaperMachine>("PaperMachine");
    placer = Station<PaperPlacer>("TicketGenerator/PaperPlacer");
    security = Station<SecurityMachine>("Security1");
  }

  bool Ready() const { return player && desk && generator && paper && placer && security; }

  void Place(const Vec3& at) { player->transform().SetPosition(at); }
  void Place(const char* spot) {
    ws::GameObject* o = world.scene().FindIncludingInactive(std::string(kStations) + spot);
    ASSERT_NE(o, nullptr) << "no " << spot << " in the station";
    Place(o->transform().position());
  }

  std::vector<AI*> Passengers() { return world.scene().FindObjectsOfType<AI>(); }
  int Count(bool (*pred)(const AI&)) {
    int n = 0;
    for (AI* ai : Passengers()) n += pred(*ai) ? 1 : 0;
    return n;
  }

  // Paper machine → placer → (printing) → generator → desk, one round.
  void FetchPaperAndStockDesk(double wait_per_step) {
    Place(kPaperMachineSpot);
    world.StepUntil([&] { return static_cast<int>(player->Rolls.size()) >= player->PaperCapacity; },
                    wait_per_step);
    Place(kPlacerSpot);
    world.StepUntil([&] { return player->Rolls.empty(); }, wait_per_step);
    Place(kOutOfTheWay);
    world.StepUntil([&] { return static_cast<int>(generator->_tickets.size()) >= generator->maxTicketCount; },
                    wait_per_step);
    Place(kGeneratorSpot);
    world.StepUntil([&] { return static_cast<int>(player->Tickets.size()) >= player->Capacity ||
                                 generator->_tickets.empty(); },
                    wait_per_step);
    world.Step(0.5);
    Place(kDeskDropSpot);
    world.StepUntil([&] { return player->Tickets.empty() || desk->currentTicket >= desk->maxTicketCount; },
                    wait_per_step);
    world.Step(0.5);
  }

  // Where every passenger is and is headed, for failure messages.
  std::string Describe() {
    std::string out;
    for (AI* ai : Passengers()) {
      const Vec3 p = ai->transform().position();
      char line[200];
      std::snprintf(line, sizeof line, "\n  %s at (%.1f, %.1f) to %s%s%s%s%s", ai->gameObject().name.c_str(), p.x, p.z,
                    ai->end ? ai->end->name.c_str() : "-", ai->isTicketCOllected ? " ticket" : "",
                    ai->isChekInPass ? " passed" : "", ai->isWaiting ? " waiting" : "", ai->isSeat ? " seat" : "");
      out += line;
    }
    return out;
  }

  int PileValue(const char* pile) { return Station<MoneyManager>(pile)->moneyCount2; }

  template <class T>
  T* Find(const char* path) {
    ws::GameObject* o = world.scene().FindIncludingInactive(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  TrainManager* Train(bool left = true) { return Find<TrainManager>(left ? kLeftTrain : kRightTrain); }
  TrainOperationDetect* Zone(bool left = true) {
    return Find<TrainOperationDetect>(left ? kLeftZone : kRightZone);
  }

  // Buys the right platform: its pad switches on its seats, train, zone and the train's pad,
  // and sends the second security machine's passengers to its seats.
  void UnlockRightPlatform() { wstest::OpenStation(world, {.leave_locked = {"UnlockDesk2"}}); }

  // The standing train waits for its cleaning: the zone is on and asks for it.
  bool NeedsCleaning(bool left = true) {
    TrainManager* train = Train(left);
    TrainOperationDetect* zone = Zone(left);
    return train && zone && train->phase() == TrainPhase::kAtPlatform &&
           zone->_CurrentOperation == TrainOperationDetect::kCleaning && !zone->isTrainReady;
  }

  // Stands in the operation zone until the cleaning game opens, then sweeps the vacuum onto
  // every piece of garbage until the game hands the train back. Returns whether it did.
  bool CleanTheTrain(std::string* why, bool left = true) {
    TrainOperationDetect* zone = Zone(left);
    CleaningGameManager* game = CleaningGameManager::Instance();
    ws::GameObject* vacuum = player->Vacume.get();
    if (!game || !vacuum) {
      *why = "no cleaning game or no vacuum on the player";
      return false;
    }
    Place(zone->transform().position());
    if (!world.StepUntil([&] { return !game->_CurrentObjects.empty(); }, 10)) {
      *why = "standing in the operation zone never opened the cleaning game: its trigger, or the fill";
      return false;
    }
    const bool done = world.StepUntil(
        [&] {
          for (const auto& piece : game->_CurrentObjects)
            if (piece) {
              vacuum->transform().SetPosition(piece->transform().position());
              break;
            }
          return zone->isTrainReady;
        },
        60);
    vacuum->transform().SetLocalPosition(Vec3(0.f));
    if (!done) {
      *why = game->_CurrentObjects.empty()
                 ? "the floor is clean but the game never handed the train back"
                 : "the vacuum does not pick garbage up: its trigger or the garbage's tag";
      return false;
    }
    Place(kOutOfTheWay);
    return true;
  }
};

// Sold a ticket: on the way to security or past it (isTicketCOllected alone only means
// registered at the front of a desk's line).
bool Served(const AI& ai) { return ai.isTicketCOllected && ai.currentZOne >= AI::kZoneSecurity; }
bool Passed(const AI& ai) { return ai.isChekInPass; }
bool Seated(const AI& ai) { return ai.isSeat && ai.isReched; }

TEST(PassengerLoop, OneWholeCycleSeatsAPassengerAndPaysThePlayer) {
  Loop loop({"UnlockDesk2", "UnlockSecurity2", "UnlockRightPlatform"});  // one of each
  ASSERT_TRUE(loop.Ready()) << "a station is missing from Station/Stations or lost its component";
  EXPECT_EQ(loop.desk->maxTicketCount, 10) << "the desk's pad did not hand it its level";
  EXPECT_EQ(loop.generator->maxTicketCount, 5) << "the generator's pad did not hand it its level";
  PlayerController& player = *loop.player;

  // The first money is a first launch's gift: a player past the tutorial finds none.
  const int start_coins = player.coin();
  loop.Place(kTutorialMoneySpot);
  loop.world.Step(2.0);
  EXPECT_EQ(player.coin(), start_coins) << "the tutorial money paid after the tutorial";

  loop.Place(kPaperMachineSpot);
  ASSERT_TRUE(loop.world.StepUntil([&] { return !player.Rolls.empty(); }, 15))
      << "the paper machine hands no rolls: its trigger or shelf slots";
  loop.world.StepUntil([&] { return static_cast<int>(player.Rolls.size()) >= player.PaperCapacity; }, 20);

  loop.Place(kPlacerSpot);
  ASSERT_TRUE(loop.world.StepUntil([&] { return player.Rolls.empty(); }, 5))
      << "the paper placer took no rolls: its trigger";
  loop.Place(kOutOfTheWay);
  ASSERT_TRUE(loop.world.StepUntil([&] { return loop.generator->_tickets.size() >= 5; }, 30))
      << "the generator prints nothing: no paper fed, or no level from its pad";

  loop.Place(kGeneratorSpot);
  ASSERT_TRUE(loop.world.StepUntil([&] { return player.Tickets.size() >= 5; }, 5))
      << "the generator's \"GetTc\" zone handed no tickets";
  loop.world.Step(0.5);

  loop.Place(kDeskDropSpot);
  ASSERT_TRUE(loop.world.StepUntil([&] { return loop.desk->currentTicket >= 5; }, 6))
      << "the desk's \"SetTc\" plate took no tickets";
  EXPECT_EQ(loop.desk->_countText->text, "5/10");

  loop.Place(kDeskServeSpot);
  ASSERT_TRUE(loop.world.StepUntil([&] { return loop.Count(Served) > 0; }, 90))
      << "nobody was sold a ticket: passengers never reached the line's front zone, or the "
         "serving spot does not see the player";
  const int desk_pay = loop.PileValue("Desk1/Money");
  EXPECT_GT(desk_pay, 0) << "the sale paid nothing into the desk's pile";

  loop.Place(kSecurityServeSpot);
  ASSERT_TRUE(loop.world.StepUntil([&] { return loop.Count(Passed) > 0; }, 90))
      << "nobody passed security: passengers never reached its front zone, or the serving "
         "spot does not see the player" << loop.Describe();
  ASSERT_TRUE(loop.world.StepUntil([&] { return loop.Count(Seated) > 0; }, 60))
      << "a passed passenger never sat: a seat point too close to a collider, or no seats "
         "registered to the platform" << loop.Describe();

  loop.Place(kOutOfTheWay);
  loop.world.Step(1);
  const int paid = loop.PileValue("Desk1/Money") + loop.PileValue("Security1/Money");
  const int before = player.coin();
  loop.Place(kDeskPileSpot);
  loop.world.StepUntil([&] { return loop.PileValue("Desk1/Money") == 0; }, 5);
  loop.world.Step(1);
  loop.Place(kSecurityPileSpot);
  loop.world.StepUntil([&] { return loop.PileValue("Security1/Money") == 0; }, 5);
  loop.Place(kOutOfTheWay);
  // Nobody serves while the player is away from the spots, so the piles held all there was.
  ASSERT_TRUE(loop.world.StepUntil([&] { return player.coin() >= before + paid; }, 10))
      << "the piles' notes did not reach the player's coins";
  loop.world.Step(2);
  EXPECT_EQ(player.coin(), before + paid) << "collecting paid other than what the piles showed";
  EXPECT_EQ(loop.PileValue("Desk1/Money"), 0);
  EXPECT_EQ(loop.PileValue("Security1/Money"), 0);

  for (const char* pile : {"Desk1/Money", "Security1/Money"}) {
    MoneyManager* m = loop.Station<MoneyManager>(pile);
    EXPECT_TRUE(loop.world.prefs().HasKey(m->ValueKey())) << pile;
    EXPECT_TRUE(loop.world.prefs().HasKey(m->CountKey())) << pile;
  }
}

// Both platforms' trains, zones and seats are paired with each other (that each reference is
// set at all, the station test's required fields check), stand where their passengers can reach
// them, and leave the scene where nobody sees them vanish.
TEST(PassengerLoop, BothPlatformsWireTheirTrainZoneAndSeatsAndTheCleaningGame) {
  ws::ScopedLogCapture log;
  Loop loop;
  for (const std::string& line : log.Lines(ws::LogLevel::kError))
    EXPECT_NE(line.find("Path,,,,,,,,,,,11111"), std::string::npos) << line;
  EXPECT_FALSE(loop.Find<TrainManager>(kRightTrain)->gameObject().activeSelf())
      << "the right platform opens later: its train waits switched off";
  loop.UnlockRightPlatform();

  struct Side {
    bool left;
    const char* seats;
    float edge_x0, edge_x1, edge_z0, edge_z1;  // the platform floor its boarding points stand on
  };
  for (const Side& side : {Side{true, "LeftPlatformSeats", 0, 24, 40, 50},
                           Side{false, "RightPlatformSeats", 24, 48, 40, 50}}) {
    SCOPED_TRACE(side.left ? "left" : "right");
    TrainManager* train = loop.Train(side.left);
    TrainOperationDetect* zone = loop.Zone(side.left);
    PlatformSeatController* seats = loop.Station<PlatformSeatController>(side.seats);
    ASSERT_TRUE(train && zone && seats);
    EXPECT_EQ(train->isleft, side.left);
    EXPECT_EQ(zone->isLeft, side.left);
    EXPECT_EQ(train->_TrainOperationDetect.get(), zone);
    EXPECT_EQ(zone->_TrainManager.get(), train);
    EXPECT_EQ(train->_platformSeatController.get(), seats);
    EXPECT_EQ(seats->isLeft, side.left);
    // A model for every capacity level the upgrades reach (0..3), normal and premium, each with
    // its boarding points.
    ASSERT_EQ(train->_noramalTrains.size(), kCapacityLevels);
    ASSERT_EQ(train->_PremiumTrains.size(), kCapacityLevels);
    for (const auto* list : {&train->_noramalTrains, &train->_PremiumTrains})
      for (const auto& m : *list) {
        ASSERT_TRUE(m);
        const DoorAnim* doors = m->GetComponent<DoorAnim>();
        EXPECT_TRUE(doors && !doors->positions.empty()) << m->name << " has no boarding points";
      }
    if (!side.left) {
      PlatFormSeatControllerRight* boarder =
          loop.Station<PlatFormSeatControllerRight>(side.seats);
      ASSERT_NE(boarder, nullptr) << "nobody boards the right platform's passengers";
      EXPECT_EQ(boarder->_PSC.get(), seats);
      EXPECT_EQ(boarder->_trainManager.get(), train);
      EXPECT_EQ(train->_platformSeatControllerRight.get(), boarder);
      EXPECT_TRUE(train->door) << "the right platform's sign";
    }

    ASSERT_TRUE(loop.world.StepUntil([&] { return train->phase() == TrainPhase::kAtPlatform; }, 10))
        << "the train never rolled in: the zone's Start starts the cycle";
    ASSERT_FALSE(train->TrainPositions.empty()) << "no boarding points: passengers cannot board";
    for (const auto& point : train->TrainPositions) {
      const Vec3 p = point->transform().position();
      EXPECT_TRUE(p.x > side.edge_x0 && p.x < side.edge_x1 && p.z > side.edge_z0 && p.z < side.edge_z1)
          << point->name << " at (" << p.x << ", " << p.z << ") is off the platform";
    }
    // Where a departing train ends up and where it waits: not on the other platform's track.
    ws::GameObject* main = train->_MainTrains.front().get();
    const Vec3 standing = main->transform().position();
    ws::Vec3 local = main->transform().localPosition();
    local.x = TrainManager::kDepartedX;
    main->transform().SetLocalPosition(local);
    const Vec3 gone = main->transform().position();
    local.x = TrainManager::kPlatformX;
    main->transform().SetLocalPosition(local);
    if (side.left) {
      EXPECT_GT(gone.x - 10, 25.f) << "the left train must end inside the goods shed";
      EXPECT_LT(gone.x + 10, 48.2f);
    } else {
      EXPECT_NEAR(standing.x, 50.2f, 0.01f) << "the right train stands by the platform's east edge";
      EXPECT_GT(gone.z - 10, 3.8f) << "the right train must end inside the depot";
      EXPECT_LT(gone.z + 10, 31.2f);
    }
  }
  CleaningGameManager* game = CleaningGameManager::Instance();
  ASSERT_NE(game, nullptr) << "no CleaningGameManager in the station";
  EXPECT_GE(game->_positions.size(), static_cast<size_t>(CleaningGameManager::kMaxPieces));
  EXPECT_FALSE(game->Garbadge.empty()) << "no garbage template";
  EXPECT_EQ(game->_chairSetUpNormal.size(), kCapacityLevels) << "a seat layout per level";
  EXPECT_EQ(game->_chairSetUpPremium.size(), kCapacityLevels);
  EXPECT_EQ(game->_TrainOuterNormal.size(), kCapacityLevels) << "an outer texture per level";
  EXPECT_EQ(game->_TrainOuterPremium.size(), kCapacityLevels);
  EXPECT_TRUE(game->TrainOuterMat);
  ASSERT_TRUE(loop.player->Vacume);
  EXPECT_NE(loop.player->Vacume->GetComponent<VacumeController>(), nullptr);
  EXPECT_NE(loop.player->Vacume->GetComponent<ws::Collider>(), nullptr) << "the vacuum has no trigger";
}

// Both platforms open: the player serves both security machines and cleans both trains.
TEST(PassengerLoop, TenMinutesOfPlayKeepEveryStageMovingAndBothTrainsLeavingFull) {
  Loop loop;
  ASSERT_TRUE(loop.Ready());
  loop.UnlockRightPlatform();
  PlayerController& player = *loop.player;
  const int start_coins = player.coin();

  SecurityMachine* security2 = loop.Station<SecurityMachine>("Security2");
  auto in = [](const std::vector<ws::Ref<AI>>& line, const AI* ai) {
    for (const auto& a : line)
      if (a.get() == ai) return true;
    return false;
  };
  auto InLine = [&](const AI* ai) {
    return in(loop.desk->_AIs, ai) || in(loop.security->_AIs, ai) ||
           (security2 && in(security2->_AIs, ai));
  };
  wstest::StillWatch still([&](const AI& ai) { return ai.isSeat || ai.isWaiting || InLine(&ai); });
  // Everyone who reached each stage during the run, by name (passengers are destroyed on leaving).
  std::set<std::string> served, passed, seated;
  auto observe = [&](double dt) {
    const std::vector<AI*> passengers = loop.Passengers();
    for (AI* ai : passengers) {
      if (Served(*ai)) served.insert(ai->gameObject().name);
      if (Passed(*ai)) passed.insert(ai->gameObject().name);
      if (Seated(*ai)) seated.insert(ai->gameObject().name);
    }
    still.Look(passengers, dt);
  };

  constexpr double kRun = 600.0;
  constexpr double kServeSeconds = 20.0;
  constexpr double kTick = 0.5;
  PlatformSeatController* platform = loop.Station<PlatformSeatController>("LeftPlatformSeats");
  PlatformSeatController* right_platform = loop.Station<PlatformSeatController>("RightPlatformSeats");
  ASSERT_TRUE(platform && right_platform);
  // What each train did over the run.
  struct Log {
    bool left;
    TrainManager* train;
    int departures = 0, boarded = 0, cleanings = 0;
    TrainPhase last_phase = TrainPhase::kAway;
    int last_count = 0;
  };
  Log trains[] = {{true, loop.Train(true)}, {false, loop.Train(false)}};
  for (Log& t : trains) ASSERT_NE(t.train, nullptr);
  auto watch_train = [&] {
    for (Log& t : trains) {
      if (t.train->phase() == TrainPhase::kDeparting && t.last_phase != TrainPhase::kDeparting) {
        ++t.departures;
        EXPECT_GE(t.train->RecheAIsCount, t.train->maxCount)
            << (t.left ? "left" : "right") << " train left before it was full";
      }
      if (t.train->RecheAIsCount > t.last_count) t.boarded += t.train->RecheAIsCount - t.last_count;
      t.last_phase = t.train->phase();
      t.last_count = t.train->RecheAIsCount;
    }
  };
  auto clean_if_waiting = [&] {
    for (Log& t : trains) {
      if (!loop.NeedsCleaning(t.left)) continue;
      std::string why;
      ASSERT_TRUE(loop.CleanTheTrain(&why, t.left)) << why;
      ++t.cleanings;
    }
  };
  constexpr double kLastStretch = 180.0;  // the coins must still rise over the run's end
  int coins_at_last_stretch = -1;
  auto hold = [&](const char* at, double seconds) {
    loop.Place(at);
    for (double t = 0; t < seconds; t += kTick) {
      loop.world.Step(kTick);
      observe(kTick);
      watch_train();
    }
  };
  int served_rounds = 0;
  int open_rounds = 0;
  int rounds_with_pay = 0;
  while (loop.world.scene().clock().time < kRun) {
    if (coins_at_last_stretch < 0 && loop.world.scene().clock().time >= kRun - kLastStretch)
      coins_at_last_stretch = player.coin();
    clean_if_waiting();
    if (::testing::Test::HasFatalFailure()) return;
    const int coins_before = player.coin();
    const bool open = platform->ChekAreaSpace() || right_platform->ChekAreaSpace();
    // Two trains take more passengers than one carried stack of tickets sells.
    for (int trip = 0; trip < 2; ++trip) {
      loop.FetchPaperAndStockDesk(20.0);
      watch_train();
      observe(0);
    }
    hold(kDeskServeSpot, kServeSeconds);
    hold(kSecurityServeSpot, kServeSeconds);
    hold(kSecurity2ServeSpot, kServeSeconds);
    clean_if_waiting();
    if (::testing::Test::HasFatalFailure()) return;
    hold(kDeskPileSpot, 2);
    hold(kSecurityPileSpot, 2);
    hold(kSecurity2PileSpot, 2);
    ++served_rounds;
    if (open) {
      ++open_rounds;
      rounds_with_pay += player.coin() > coins_before ? 1 : 0;
    }
  }
  EXPECT_GT(served_rounds, 3);
  EXPECT_GE(served.size(), 5u) << "the desk sold to few passengers";
  EXPECT_GE(passed.size(), 5u) << "security passed few passengers";
  EXPECT_GE(seated.size(), 5u) << "few passengers found a seat";
  // Seats are seen only between errands (a seated passenger may board unseen while the player
  // fetches paper); what boarded went through a seat.
  EXPECT_GE(trains[0].boarded + trains[1].boarded, platform->_passangerCount)
      << "the platform never filled: passengers are lost between security and the seats";
  EXPECT_EQ(rounds_with_pay, open_rounds) << "a round paid nothing while the platform had room";
  EXPECT_GT(player.coin(), start_coins + 50) << "ten minutes of serving earned next to nothing";
  EXPECT_LT(still.worst, kStuckSeconds) << still.worst_name << " stood still outside a line or seat";
  for (const Log& t : trains) {
    SCOPED_TRACE(t.left ? "left train" : "right train");
    EXPECT_GE(t.cleanings, 2) << "the train was never back for cleaning: it does not leave or return";
    EXPECT_GE(t.departures, 2) << "trains did not leave full: boarding stalls (the seats' link to the "
                                  "train, the boarding points or the doors' \"TDD\" zones)";
    EXPECT_GE(t.boarded, 2 * t.train->maxCount) << "few passengers were counted into trains: they do "
                                                   "not reach the doors' \"TDD\" zones";
  }
  EXPECT_GT(player.coin(), coins_at_last_stretch)
      << "no coins in the last three minutes: the loop stalled (full platform, no train?)";
}

}  // namespace
