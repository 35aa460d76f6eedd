// The run report: each passenger's steps and each train's boardings and departures counted
// once, minutes closed on the simulated clock, the frame-cost figures, error lines carried
// through, and a chart that is well-formed SVG for empty, short and ordinary runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <ostream>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "bot/RunReport.h"
#include "bot/RunReportHistogram.h"
#include "core/Tags.h"
#include "money/ATMMachine.h"
#include "passengers/AI.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/CharacterMover.h"
#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"
#include "player/PlayerController.h"
#include "progression/UnlockCollecter.h"
#include "stations/PaperPlacer.h"
#include "stations/StationRig.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "support/OpenStation.h"
#include "support/World.h"
#include "trains/TrainRig.h"

// Stays in the global namespace because gtest finds it by argument-dependent lookup through
// RunReport, which does not look inside the unnamed namespace below. With it, a failed comparison
// of totals prints named figures instead of raw bytes.
static void PrintTo(const RunReport::Counters& c, std::ostream* out) {
  *out << "{spawned " << c.spawned << ", ticketed " << c.ticketed << ", checked " << c.checked
       << ", seated " << c.seated << ", boarded " << c.boarded << ", gave_up " << c.gave_up
       << ", trains_departed " << c.trains_departed << ", runner_deliveries "
       << c.runner_deliveries << "}";
}
static void PrintTo(const RunReport::Standing& s, std::ostream* out) {
  *out << "{coins " << s.coins << ", stars " << s.stars << ", level " << s.level
       << ", tutorial_step " << s.tutorial_step << ", unlocks " << s.unlocks << ", coins_spent "
       << s.coins_spent << ", atm_paid " << s.atm_paid << "}";
}

namespace {

// The chart test spells this number out in its expected titles ("seed 7, ..."), so the two change
// together.
constexpr uint64_t kSeed = 7;
// A fixed figure handed in with each look in place of a measured one. The tests about frame cost
// pass their own costs instead.
constexpr double kFrameCostUs = 100.0;
// At the headless step of 1/60 s, 3600 frames are one simulated minute. The frame sums in the
// tests below all rest on this.
constexpr int kFramesPerMinute = 3600;

// The autoplay loop's shape: one frame, then the report looks.
struct Watch {
  // Held by reference, so the world must be declared before its Watch and outlive it.
  wstest::World& world;
  RunReport report{kSeed};

  // The look follows the frame, so whatever a test changes between two calls is first seen by the
  // report after one more frame has run.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.Frames(1);
      report.Observe(world.scene(), kFrameCostUs);
    }
  }
  // Rounds to the nearest whole frame, so a quotient that lands just under a whole number does not
  // lose one: 1.1 s gives 66 frames.
  void Step(double seconds) { Frames(static_cast<int>(std::llround(seconds / ws::kHeadlessFrame))); }
  // Asks before each frame and once more after the last. A condition that already holds costs no
  // frame, and one that comes true on the very last frame still counts. The limit is simulated
  // time, not wall time.
  bool Until(const std::function<bool()>& pred, double max_seconds) {
    for (double t = 0; t < max_seconds; t += ws::kHeadlessFrame) {
      if (pred()) return true;
      Frames(1);
    }
    return pred();
  }
  // Makes a bare passenger at the scene's root, with none of the station around it. The tests set
  // its flags by hand, and the report meets it at the next Frames call.
  AI* Passenger(const std::string& name) {
    return world.scene().CreateObject(name)->AddComponent<AI>();
  }
};

// Adds the minutes up again for comparison with the totals. They agree only if each counted step
// landed in exactly one minute, including the partial last one.
RunReport::Counters Sum(const std::vector<RunReport::Minute>& timeline) {
  RunReport::Counters sum;
  for (const auto& m : timeline) sum += m.counts;
  return sum;
}

// Takes the names at the top level only. Comparing sets ignores order and fails on a missing key
// as well as on an extra one.
std::set<std::string> Keys(const nlohmann::json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

TEST(RunReport, EachPassengerStepCountsOnceHoweverLongItsFlagsStay) {
  wstest::World world;
  Watch w{world};
  AI* a = w.Passenger("A");
  // The report first sees the passenger with no step taken, so each flag set from here on is a
  // change it has to notice.
  w.Frames(3);

  a->isTicketCOllected = true;  // registered at the desk's line front, not sold yet
  a->currentZOne = AI::kZoneTicketLine;
  w.Frames(2);
  EXPECT_EQ(w.report.totals().ticketed, 0) << "a passenger at the line front has bought nothing";
  // The flag is unchanged; only the zone moves on. A ticket counts when the flag is set and the
  // passenger has got as far as security, the same condition the tally in the station test uses.
  a->currentZOne = AI::kZoneSecurity;
  w.Frames(2);

  for (bool passed : {true, false, true}) {  // a flag that flickers is still one check-in
    a->isChekInPass = passed;
    w.Frames(2);
  }
  a->isSeat = true;  // walking to a seat is not sitting on it
  w.Frames(2);
  EXPECT_EQ(w.report.totals().seated, 0);
  for (bool reached : {true, false, true}) {
    a->isReched = reached;
    w.Frames(2);
  }
  // Giving up shows as a tag on the object, not as a flag on the passenger. Five looks at the same
  // tag must still make one count.
  a->gameObject().tag = tags::kGaveUp;
  w.Frames(5);
  // Fields not named keep their defaults, so this equality also checks that nothing was counted as
  // boarded, departed or delivered.
  EXPECT_EQ(w.report.totals(), (RunReport::Counters{.spawned = 1, .ticketed = 1, .checked = 1,
                                                    .seated = 1, .gave_up = 1}));

  // Passengers come and go; a new one where an old one lived in memory is someone new.
  constexpr int kComers = 20;
  // Each round destroys one passenger and makes the next, with a frame between so that the old one
  // is gone first. The allocator may then hand out the same address again, which is the case the
  // message below speaks of.
  for (int i = 0; i < kComers; ++i) {
    world.scene().Destroy(&a->gameObject());
    w.Frames(1);
    a = w.Passenger(std::string("P").append(std::to_string(i)));
    w.Frames(1);
  }
  EXPECT_EQ(w.report.totals().spawned, 1 + kComers)
      << "passengers are told apart by address, not identity";

  // First seen already past every step: each step counts for it once.
  AI* late = w.Passenger("Late");
  // All flags are set before the report's first look, so it never sees any of them change. The
  // expected 2 for each step is one from A and one from Late; the twenty comers add only to
  // spawned, 1 + 20 + 1 = 22.
  late->isTicketCOllected = late->isChekInPass = late->isSeat = late->isReched = true;
  late->currentZOne = AI::kZoneSeats;
  late->gameObject().tag = tags::kGaveUp;
  w.Frames(3);
  EXPECT_EQ(w.report.totals(), (RunReport::Counters{.spawned = 2 + kComers, .ticketed = 2,
                                                    .checked = 2, .seated = 2, .gave_up = 2}));

  // Passengers are looked for at the root every frame; one kept under another object is found
  // by the whole-scene look within a second.
  ws::GameObject* holder = world.scene().CreateObject("Holder");
  world.scene().CreateObject("Nested", &holder->transform())->AddComponent<AI>();
  // 66 frames, a little over the one second between whole-scene looks, so one such look surely
  // falls inside. The nested passenger brings spawned to 23.
  w.Step(1.1);
  EXPECT_EQ(w.report.totals().spawned, 3 + kComers);
}

TEST(RunReport, TrainsCountEveryBoardingAcrossArrivalsAndEachDepartureOnce) {
  traintest::TrainRig rig;
  Watch w{rig.world};
  auto departing = [&] { return rig.train->phase() == TrainPhase::kDeparting; };
  auto arrived = [&] { return rig.train->phase() == TrainPhase::kAtPlatform; };
  constexpr int kTrips = 2;
  for (int trip = 0; trip < kTrips; ++trip) {
    ASSERT_TRUE(w.Until(arrived, 40)) << "the rig's train never came in";
    // Boarding goes in two batches with looks between them, so the report sees the count rise
    // twice within one stop and has to add both rises.
    rig.Board(3);
    w.Frames(2);
    rig.Board(rig.train->maxCount - 3);  // the quota sends it off
    ASSERT_TRUE(w.Until(departing, 3));
    w.Step(2);  // many frames of one departure
  }
  // Two full trains. The last value seen would give only one train's worth, and adding the value
  // at every look would give far too many.
  EXPECT_EQ(w.report.totals().boarded, kTrips * rig.train->maxCount)
      << "the boarded count starts again at each arrival: count its rises, not its value";
  EXPECT_EQ(w.report.totals().trains_departed, kTrips);

  // A model change while away arrives once; a train sent in again while it stands is counted.
  ASSERT_TRUE(w.Until(arrived, 40));
  // The train has now come in three times, each return following a departure, and none of these
  // may count as double.
  EXPECT_EQ(w.report.totals().double_arrivals, 0);
  rig.Board(rig.train->maxCount);
  ASSERT_TRUE(w.Until([&] { return rig.train->phase() == TrainPhase::kAway; }, 8));
  // The model is changed while the train is out of sight. The extra second after it arrives gives
  // the report many looks at the standing train, so a late second arrival would show.
  rig.train->SetTrains(TrainVO{}, true);
  ASSERT_TRUE(w.Until(arrived, 40));
  w.Step(1);
  EXPECT_EQ(w.report.totals().double_arrivals, 0);
  // Sent in with no departure since the last arrival. The wait covers the whole roll-in and half a
  // second more.
  rig.train->comeBack();
  w.Step(TrainManager::kArriveSeconds + 0.5);
  EXPECT_EQ(w.report.totals().double_arrivals, 1);
}

// What a scene without a player, a save record or a tutorial reads as, and that looking at it
// makes none of them (a singleton's Instance() would).
TEST(RunReport, StandingReadsTheFrameAndAnEmptySceneReadsAsNothing) {
  wstest::World frame;
  Watch w{frame};
  w.Frames(2);
  PlayerController* player = PlayerController::Instance();
  ASSERT_NE(player, nullptr);
  // With an argument, coin sets the purse to that amount instead of adding to it. The extra frame
  // after it lets the report see the new figure.
  player->coin(123);
  w.Frames(1);
  EXPECT_EQ(w.report.standing(),
            (RunReport::Standing{.coins = 123, .stars = 0, .level = 1,
                                 .tutorial_step = RunReport::kNoTutorial}))
      << "the frame holds the player and the save record (level shown 1-based), no tutorial";

  // The first world is still in scope with its 123 coins, so reading 0 here also shows that the
  // figures come from the scene handed to the report.
  wstest::World empty{wstest::WorldOptions{.load = false}};
  Watch e{empty};
  // Counted before the first look and compared after Finish, so neither Observe nor Finish may add
  // an object.
  const size_t objects = empty.scene().objects().size();
  e.Frames(3);
  e.report.Finish(empty.scene());
  EXPECT_EQ(empty.scene().objects().size(), objects) << "the report made objects in the scene";
  // Level 0 means there is no save record at all; a fresh record reads as level 1, as in the check
  // above.
  EXPECT_EQ(e.report.standing(), (RunReport::Standing{.coins = 0, .stars = 0, .level = 0,
                                                      .tutorial_step = RunReport::kNoTutorial}));
}

TEST(RunReport, MinutesCloseOnTheSimulatedClockAndTheJsonCarriesThem) {
  wstest::World world;
  Watch w{world};
  PlayerController* player = PlayerController::Instance();
  w.Frames(1800);
  w.Passenger("Early");
  // 1800 + 1799 = 3599 frames, one short of the minute. The next passenger is therefore first seen
  // on frame 3600, which closes minute 1, and the one after it on frame 3601, in minute 2.
  w.Frames(kFramesPerMinute - 1800 - 1);
  w.Passenger("OnTheMinute");  // seen after the frame that reaches 60 s: still minute 1
  w.Frames(1);
  w.Passenger("JustAfter");
  w.Frames(1);
  player->coin(120);
  // 3601 + 3599 = 7200 frames, exactly two minutes, so the purse of 120 is what minute 2 closes
  // with.
  w.Frames(kFramesPerMinute - 1);  // minute 2 ends
  w.Frames(600);
  w.Passenger("Third");
  player->coin(200);
  w.Frames(1200);  // 150 s: half of minute 3
  // Closes the minute still running. Without it the timeline would hold only the two whole
  // minutes.
  w.report.Finish(world.scene());
  w.Frames(10);  // a finished report takes no more frames

  const auto& timeline = w.report.timeline();
  ASSERT_EQ(timeline.size(), 3u);
  EXPECT_EQ(timeline[0].counts.spawned, 2);
  EXPECT_EQ(timeline[1].counts.spawned, 1);
  EXPECT_EQ(timeline[2].counts.spawned, 1);
  EXPECT_EQ(timeline[1].standing.coins, 120);
  EXPECT_EQ(timeline[2].standing.coins, 200);
  EXPECT_NEAR(timeline[2].end_minute, 2.5, 1e-6) << "the last minute is a partial one";
  EXPECT_EQ(Sum(timeline), w.report.totals());

  const nlohmann::json j = w.report.ToJson();
  // The key sets are compared whole, so a field added to the report's JSON has to be added here
  // too.
  EXPECT_EQ(Keys(j), (std::set<std::string>{"seed", "minutes", "frames", "timeline", "totals",
                                            "frame_us", "errors", "unlock_events",
                                            "tutorial_out_of_order"}));
  const std::set<std::string> counters{"spawned", "ticketed", "checked", "seated",
                                       "boarded", "gave_up", "trains_departed", "double_arrivals",
                                       "runner_deliveries", "runner_paper_runs", "sorting_won", "gate_passes",
                                       "sorting_seconds", "ads_shown", "ads_rewarded",
                                       "ads_failed", "stuck", "guests_seated", "meals_served",
                                       "tables_reset"};
  std::set<std::string> totals_keys = counters;
  totals_keys.insert(
      {"coins", "stars", "level", "tutorial_step", "unlocks", "coins_spent", "atm_paid", "hires",
       "next_goal", "station_levels", "upgrades"});
  totals_keys.insert({"player_speed_level", "player_capacity_level"});
  // Copied at this point on purpose: the minutes share the counters and the standing with the
  // totals, then each set gets one key of its own. Adding tutorial_done_minute before the copy
  // would demand it of every minute.
  std::set<std::string> minute_keys = totals_keys;
  minute_keys.insert("minute");
  totals_keys.insert("tutorial_done_minute");  // the totals only: when "TC" became 1
  EXPECT_EQ(Keys(j["totals"]), totals_keys);
  EXPECT_TRUE(j["totals"]["tutorial_done_minute"].is_null()) << "no tutorial was finished";
  EXPECT_EQ(Keys(j["frame_us"]), (std::set<std::string>{"median", "p99", "max"}));
  ASSERT_EQ(j["timeline"].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Keys(j["timeline"][i]), minute_keys);
    // The number is the minute's place in the run, so the partial last one is 3 here although it
    // ended at 2.5.
    EXPECT_EQ(j["timeline"][i]["minute"], i + 1);
  }
  EXPECT_EQ(j["seed"], kSeed);
  EXPECT_EQ(j["minutes"], 2.5);
  // 7200 + 1800 = 9000; the ten frames run after Finish must not be in it.
  EXPECT_EQ(j["frames"], 2 * kFramesPerMinute + 1800);
  EXPECT_EQ(j["timeline"][0]["spawned"], 2);
  EXPECT_EQ(j["timeline"][2]["coins"], 200);
  EXPECT_EQ(j["totals"]["spawned"], 4);
  EXPECT_EQ(j["totals"]["coins"], 200);
  EXPECT_TRUE(j["errors"].is_array() && j["errors"].empty());
}

// A pad the star sequence wakes after the start, on a folder where it was bought before: it wakes
// locked-looking and shows its reveal again a frame later; the save said bought all along.
TEST(RunReport, APadRestoredAsItWakesMidRunIsABoughtPieceNotAPurchase) {
  wstest::World world;
  Watch w{world};
  // The save's word that the pad was bought, with the same text as key and value. It has to be in
  // place before the pad wakes, since that is when the pad restores itself.
  world.prefs().SetString(pref::PadUnlocked("LaterPad"), pref::PadUnlocked("LaterPad"));
  w.Frames(60);
  ws::GameObject* later = world.scene().CreateObject("LaterPad");
  // Switched off before the component is added, so the pad sleeps while the report already watches
  // and first wakes in the middle of the run.
  later->SetActive(false);
  later->AddComponent<UnlockCollecter>()->UnlockCount = 150;
  w.Frames(60);
  later->SetActive(true);  // its turn in the star sequence comes
  w.Frames(60);
  w.report.Finish(world.scene());
  EXPECT_TRUE(later->GetComponent<UnlockCollecter>()->isUnlock) << "the pad restores its reveal";
  // The pad goes from locked to bought under the report's eyes, just as a purchase would. It must
  // add to the bought pieces without becoming an event.
  EXPECT_TRUE(w.report.unlock_events().empty());
  EXPECT_EQ(w.report.standing().unlocks, 1);
}

// What the cash machine pays out is counted as it pays, once per payout.
TEST(RunReport, TheCashMachinesPayoutsAreCountedInTheStanding) {
  constexpr int kAmount = 25;
  wstest::World world;
  Watch w{world};
  PlayerController* player = PlayerController::Instance();
  auto* mover = player->gameObject().AddComponent<ws::CharacterMover>();
  player->characterController = mover->ref<ws::CharacterMover>();
  // Ten metres off the machine, clear of its plate, so the first half second shows that an open
  // machine nobody stands at pays nothing.
  player->transform().SetPosition({0.f, 0.f, -10.f});
  ATMMachine* atm = stationtest::MakeAtm(world.scene(), "Atm", {0.f, 0.f, 0.f}, kAmount,
                                         stationtest::NoteTemplate());
  w.Frames(1);
  // Opens the machine after its start step has run; the purchases test's Atm helper keeps the same
  // order.
  atm->OnATm();
  w.Frames(30);
  EXPECT_EQ(w.report.standing().atm_paid, 0);
  player->transform().SetPosition({0.f, 0.f, 0.f});  // onto the plate until the meter fills
  w.Frames(60 * 3);
  player->transform().SetPosition({0.f, 0.f, -10.f});
  w.Frames(30);
  w.report.Finish(world.scene());
  // The player stood there for three seconds, yet the figure is exactly one payout of 25.
  EXPECT_EQ(w.report.standing().atm_paid, kAmount);
  EXPECT_EQ(w.report.ToJson()["totals"]["atm_paid"], kAmount);
}

// Pads bought come from the pads' own state, so a run on an older data folder starts with what
// was bought before; only a pad seen going from locked to bought is an event of this run. Coins
// spent follow every fall of the purse, not its rises.
TEST(RunReport, PadsBoughtCountFromTheStartAndEachPurchaseIsOneEventWithItsMinuteAndPrice) {
  wstest::World world;
  Watch w{world};
  auto pad = [&](const std::string& name, int price) {
    auto* p = world.scene().CreateObject(name)->AddComponent<UnlockCollecter>();
    p->UnlockCount = price;
    return p;
  };
  // Changes the pad's state directly and takes no coins, so the test moves pads and purse
  // independently. Being switched off, a bought pad can only be counted by a look that includes
  // inactive objects.
  auto buy = [](UnlockCollecter* p) {
    p->isUnlock = true;
    p->gameObject().SetActive(false);  // a bought pad switches itself off
  };
  UnlockCollecter* earlier = pad("EarlierPad", 30);
  UnlockCollecter* entrance = pad("EntrancePad", 30);
  UnlockCollecter* desk = pad("DeskPad", 60);
  PlayerController* player = PlayerController::Instance();
  // Runs the world without the report looking. Through the Watch, EarlierPad would first be seen
  // locked and its purchase would wrongly become an event of this run.
  world.Frames(1);  // the pads' start step, then the save's word: one was bought before
  buy(earlier);
  player->coin(100);
  w.Frames(kFramesPerMinute / 2);
  EXPECT_EQ(w.report.start_standing().unlocks, 1) << "a pad bought before the run counts from the start";
  // Both changes fall between two looks. Comparing the purse from look to look would show 100 to
  // 80 and give 20, but the expected figure is the whole fall of 40.
  player->coin(60);
  player->coin(80);  // a rise spends nothing
  // 1800 + 1800 + 600 = 4200 frames, or 70 s, so the purchase below falls at minute 1 1/6.
  w.Frames(kFramesPerMinute / 2 + kFramesPerMinute / 6);  // 1 min 10 s
  buy(entrance);
  player->coin(50);
  // Ends at 7800 frames, and the ten below make 7810, a little over two minutes. That is why the
  // timeline has three entries, the last a very short one.
  w.Frames(kFramesPerMinute);
  desk->isUnlock = false;  // still locked: nothing happens
  w.Frames(10);
  w.report.Finish(world.scene());

  ASSERT_EQ(w.report.unlock_events().size(), 1u) << "counted once, and not the pad bought before";
  const RunReport::UnlockEvent& e = w.report.unlock_events()[0];
  EXPECT_EQ(e.name, "EntrancePad");
  // A hundredth of a minute is 36 frames, ample room for the purchase being seen one frame after
  // it was made.
  EXPECT_NEAR(e.minute, 1.0 + 1.0 / 6, 0.01);
  EXPECT_EQ(e.price, 30);
  const auto& timeline = w.report.timeline();
  ASSERT_EQ(timeline.size(), 3u);
  EXPECT_EQ(timeline[0].standing.unlocks, 1);
  EXPECT_EQ(timeline[0].standing.coins_spent, 40);
  EXPECT_EQ(timeline[1].standing.unlocks, 2);
  // The 40 from before plus the fall from 80 to 50.
  EXPECT_EQ(timeline[1].standing.coins_spent, 70);
  EXPECT_EQ(w.report.standing().unlocks, 2);

  const nlohmann::json j = w.report.ToJson();
  ASSERT_EQ(j["unlock_events"].size(), 1u);
  EXPECT_EQ(Keys(j["unlock_events"][0]), (std::set<std::string>{"name", "minute", "price"}));
  EXPECT_EQ(j["unlock_events"][0]["name"], "EntrancePad");
  EXPECT_NEAR(j["unlock_events"][0]["minute"].get<double>(), e.minute, 1e-4);
  EXPECT_EQ(j["unlock_events"][0]["price"], 30);
  EXPECT_EQ(j["totals"]["unlocks"], 2);
  EXPECT_EQ(j["totals"]["coins_spent"], 70);
  EXPECT_EQ(j["timeline"][0]["coins_spent"], 40);
  EXPECT_NE(w.report.ToSvg().find(">EntrancePad 30<"), std::string::npos) << "the chart labels the purchase";
}

TEST(RunReport, FrameCostFiguresAreMedianNearestRankP99AndMax) {
  std::vector<double> hundred(100), thousand(1000);
  std::iota(hundred.begin(), hundred.end(), 1.0);
  std::iota(thousand.begin(), thousand.end(), 1.0);
  // Shuffled with a fixed seed: the figures must not depend on the order the costs arrive in, and
  // every run of the test feeds the same order.
  std::shuffle(hundred.begin(), hundred.end(), std::mt19937(3));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An even count takes the mean of the middle two, so 1..100 gives 50.5. Nearest rank rounds the
  // position up: 99 of 100 values, 990 of 1000, and for three values 2.97 becomes the third, the
  // largest.
  struct Case {
    const char* what;
    std::vector<double> costs;
    double median, p99, max;
  } cases[] = {
      {"no frames", {}, 0, 0, 0},
      {"one frame", {7}, 7, 7, 7},
      {"odd count", {3, 1, 2}, 2, 3, 3},
      {"1..100 shuffled", hundred, 50.5, 99, 100},
      {"1..1000", thousand, 500.5, 990, 1000},
      {"bad costs count as 0", {nan, -5, 4}, 0, 4, 4},
  };
  wstest::World world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunReport report(kSeed);
    // One world serves all the cases and no frame runs between looks, so only the costs differ. A
    // fresh report per case keeps them apart.
    for (double cost : c.costs) report.Observe(world.scene(), cost);
    const RunReport::FrameStats s = report.frame_us();
    EXPECT_DOUBLE_EQ(s.median, c.median);
    EXPECT_DOUBLE_EQ(s.p99, c.p99);
    EXPECT_DOUBLE_EQ(s.max, c.max);
    const nlohmann::json j = report.ToJson()["frame_us"];
    EXPECT_DOUBLE_EQ(j["p99"].get<double>(), c.p99);
    // Costs that are not a number or below zero still count as frames; only their figure is taken
    // as 0.
    EXPECT_EQ(report.ToJson()["frames"], c.costs.size());
  }
}

// Above a millisecond the figures come from log-spaced buckets: within half a percent, the
// max exact, a tail figure never above the max however large a cost is.
TEST(RunReport, LongFrameCostsAreFiguredWithinHalfAPercent) {
  struct Case {
    const char* what;
    std::vector<double> costs;
    double median, p99, max;
  } cases[] = {
      {"milliseconds", {1500, 2500, 40000}, 2500, 40000, 40000},
      {"a frame of an hour and more", {3000, 5e9, 5e9}, 5e9, 5e9, 5e9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Asks the histogram directly, without a report or a world around it. 5e9 microseconds are
    // about 83 minutes, which checks the far end of the range.
    FrameCostHistogram h;
    for (double cost : c.costs) h.Add(cost);
    EXPECT_NEAR(h.Median(), c.median, c.median * 0.005);
    EXPECT_NEAR(h.Percentile(99), c.p99, c.p99 * 0.005);
    // A bucket stands for a span of costs, so its figure could lie above the largest one seen; the
    // result has to be held to the exact max.
    EXPECT_LE(h.Percentile(99), h.max());
    EXPECT_DOUBLE_EQ(h.max(), c.max);
  }
}

// A small well-formedness check: tags nest and close, attribute values are quoted, every '&'
// starts an entity. Returns what is wrong, or nothing.
std::string XmlProblem(const std::string& s) {
  // The names of tags opened and not yet closed, innermost last.
  std::vector<std::string> open;
  // True if a whole entity starts at this place: one of XML's five named ones, or a decimal or hex
  // character number. The pattern is anchored to the start of the range, so an entity further on
  // does not excuse a bare '&' here.
  auto entity_at = [&](size_t i) {
    static const std::regex kEntity("^&(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9a-fA-F]+);");
    return std::regex_search(s.begin() + static_cast<long>(i), s.end(), kEntity);
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '&') {
      if (!entity_at(i)) return "a bare '&' at " + std::to_string(i);
      ++i;
      continue;
    }
    // Stricter than XML, which allows '>' in plain text; the chart is expected to escape it.
    if (s[i] == '>') return "a bare '>' at " + std::to_string(i);
    if (s[i] != '<') {
      ++i;
      continue;
    }
    // Skips the XML declaration. Comments and CDATA have no such branch and would be read as
    // opening tags, so the checker suits only text without them.
    if (s.compare(i, 2, "<?") == 0) {
      size_t end = s.find("?>", i);
      if (end == std::string::npos) return "an unclosed <?";
      i = end + 2;
      continue;
    }
    const bool closing = s.compare(i, 2, "</") == 0;
    size_t j = i + (closing ? 2 : 1);
    size_t name_end = s.find_first_of(" \t\n/>", j);
    // Catches "<>" and "< g>", where no name follows directly, and text that ends before the name
    // does.
    if (name_end == std::string::npos || name_end == j) return "a tag without a name at " + std::to_string(i);
    const std::string name = s.substr(j, name_end - j);
    // Up to the tag's '>', skipping quoted attribute values.
    size_t k = name_end;
    // Jumping over quoted values as a whole keeps a '>' inside one from ending the tag early.
    while (k < s.size() && s[k] != '>') {
      if (s[k] == '"') {
        size_t q = s.find('"', k + 1);
        if (q == std::string::npos) return "an unclosed attribute in <" + name;
        for (size_t v = k + 1; v < q; ++v) {
          if (s[v] == '<') return "a '<' inside an attribute of <" + name;
          if (s[v] == '&' && !entity_at(v)) return "a bare '&' inside an attribute of <" + name;
        }
        k = q + 1;
      } else if (s[k] == '<') {
        return "a '<' inside <" + name;
      } else {
        ++k;
      }
    }
    if (k >= s.size()) return "an unclosed <" + name;
    // Looks at the character just before '>'. A quoted value ending in a slash does not mislead
    // it, as the closing quote comes between.
    const bool self_closing = s[k - 1] == '/';
    // A closing tag must match the innermost open one: for "<g><a></g>" the answer is "</g> closes
    // <a>".
    if (closing) {
      if (open.empty() || open.back() != name)
        return "</" + name + "> closes " + (open.empty() ? std::string("nothing") : "<" + open.back() + ">");
      open.pop_back();
    } else if (!self_closing) {
      open.push_back(name);
    }
    i = k + 1;
  }
  if (!open.empty()) return "<" + open.back() + "> is never closed";
  return "";
}

TEST(RunReport, TheChartIsWellFormedForEmptyOneMinuteAndOrdinaryRuns) {
  struct Case {
    const char* what;
    std::function<void(Watch&)> run;
    const char* title;
  } cases[] = {
      {"nothing observed", [](Watch&) {}, "seed 7, 0 minutes"},
      {"one frame", [](Watch& w) { w.Frames(1); }, "seed 7, 0 minutes"},
      {"one quiet minute", [](Watch& w) { w.Frames(kFramesPerMinute); }, "seed 7, 1 minute"},
      {"an ordinary run",
       [](Watch& w) {
         // Makes 1, 2, 3 and 4 passengers in turn, every other one past security, and sets the
         // purse to 0, 50, 200 and 450, so the chart has rising and uneven figures to draw.
         for (int minute = 0; minute < 4; ++minute) {
           for (int i = 0; i <= minute; ++i) {
             AI* ai = w.Passenger(std::to_string(minute).append("-").append(std::to_string(i)));
             ai->isChekInPass = i % 2 == 0;
           }
           PlayerController::Instance()->coin(50 * minute * minute);
           w.Frames(kFramesPerMinute);
         }
         // Twenty seconds more, a third of a minute, hence 4.333 in the title.
         w.Frames(kFramesPerMinute / 3);
         w.report.AddError("save <failed> & \"retried\"");
       },
       "seed 7, 4.333 minutes"},
      {"a long run, drawn as lines",
       [](Watch& w) {
         w.Frames(1);
         for (int minute = 1; minute <= 90; ++minute) {  // a minute per look keeps it quick
           w.Passenger(std::string("L").append(std::to_string(minute)));
           // Moves the clock by hand and looks without running a frame: 90 looks stand in for
           // 324,000 frames, and each closes a minute.
           w.world.scene().clock().time += RunReport::kSecondsPerMinute;
           w.report.Observe(w.world.scene(), kFrameCostUs);
         }
       },
       "seed 7, 90 minutes"},
  };
  // Matches whole words only, so "info" in a label does not trip it.
  static const std::regex kNotANumber("\\b-?(nan|inf)\\b", std::regex::icase);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wstest::World world;
    Watch w{world};
    c.run(w);
    w.report.Finish(world.scene());
    const std::string svg = w.report.ToSvg();
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(XmlProblem(svg), "");
    EXPECT_FALSE(std::regex_search(svg, kNotANumber)) << "a division by zero reached the chart";
    EXPECT_NE(svg.find(c.title), std::string::npos) << "title";
    // The brackets tie each label to the whole text of an element, so a word inside a longer text
    // does not pass for the legend.
    for (const char* label : {">spawned<", ">ticketed<", ">checked<", ">seated<", ">boarded<", ">gave up<"})
      EXPECT_NE(svg.find(label), std::string::npos) << label << " in the legend";
    EXPECT_EQ(svg.find("<script"), std::string::npos);
  }
}

// Many pads bought close together: a tick each, labels only where they have room.
TEST(RunReport, TheChartLabelsCloseUnlocksSparingly) {
  wstest::World world;
  Watch w{world};
  constexpr int kPads = 20;
  std::vector<UnlockCollecter*> pads;
  for (int i = 0; i < kPads; ++i) {
    pads.push_back(world.scene().CreateObject("Bulk" + std::to_string(i))->AddComponent<UnlockCollecter>());
    pads.back()->UnlockCount = 10;
  }
  w.Frames(kFramesPerMinute);
  // One pad a frame, so the twenty purchases fall within a third of a second yet are seen one by
  // one. The quiet minutes before and after put them mid-chart, where nearly no width separates
  // them.
  for (UnlockCollecter* p : pads) {
    p->isUnlock = true;
    w.Frames(1);
  }
  w.Frames(kFramesPerMinute);
  w.report.Finish(world.scene());
  ASSERT_EQ(w.report.unlock_events().size(), static_cast<size_t>(kPads));
  const std::string svg = w.report.ToSvg();
  EXPECT_EQ(XmlProblem(svg), "");
  size_t labels = 0;
  // Moves on by one character after each find, or the search would return the same place for ever.
  for (size_t at = svg.find(">Bulk"); at != std::string::npos; at = svg.find(">Bulk", at + 1)) ++labels;
  EXPECT_EQ(labels, 1u) << "twenty purchases within a second share one label";
}

TEST(RunReport, ErrorLinesFromTheLogReachTheJsonTheChartAndTheFiles) {
  wstest::World world;
  Watch w{world};
  // The sink holds a reference to the Watch and is removed as soon as the lines are logged, so it
  // never outlives what it writes to. The level check keeps the info line out.
  const ws::Log::SinkId sink = ws::Log::AddSink([&](ws::LogLevel level, std::string_view line) {
    if (level == ws::LogLevel::kError) w.report.AddError(std::string(line));
  });
  ws::Log::Error("pile <Desk1/Money> & \"notes\" lost");
  ws::Log::Info("an info line is not an error");
  // The first byte opens a two-byte UTF-8 sequence that the next, a plain "(", does not continue,
  // so only the first is replaced and the bracket stays. 0xFF can never occur in UTF-8.
  ws::Log::Error("bad bytes \xC3\x28 and \xFF end");
  ws::Log::Error("a control\x01 character");
  ws::Log::RemoveSink(sink);
  w.Frames(kFramesPerMinute);
  w.report.Finish(world.scene());

  const nlohmann::json j = w.report.ToJson();
  ASSERT_EQ(j["errors"].size(), 3u);
  EXPECT_EQ(j["errors"][0], "pile <Desk1/Money> & \"notes\" lost");
  EXPECT_EQ(j["errors"][1], "bad bytes \xEF\xBF\xBD( and \xEF\xBF\xBD end")
      << "invalid UTF-8 is replaced, so the report still dumps";
  // The JSON library's dump throws on invalid UTF-8 by default, so one bad log line left as it was
  // would cost the whole report.
  EXPECT_NO_THROW((void)j.dump());

  const std::string svg = w.report.ToSvg();
  EXPECT_NE(svg.find("first error: pile &lt;Desk1/Money&gt; &amp; &quot;notes&quot; lost"),
            std::string::npos);
  EXPECT_NE(svg.find("3 errors"), std::string::npos);
  EXPECT_EQ(XmlProblem(svg), "");

  wstest::TempDir dir;
  ASSERT_TRUE(w.report.WriteJson(dir.File("run.json")));
  ASSERT_TRUE(w.report.WriteSvg(dir.File("run.svg")));
  const auto json_text = ws::ReadTextFile(dir.File("run.json"));
  ASSERT_TRUE(json_text);
  EXPECT_EQ(nlohmann::json::parse(*json_text), j);
  EXPECT_EQ(ws::ReadTextFile(dir.File("run.svg")).value_or(""), svg);

  // Catches the error lines the two failed writes below produce, so the test can check that the
  // path is named.
  ws::ScopedLogCapture log;
  const std::string nowhere = dir.File("no/such/folder/run.json");
  EXPECT_FALSE(w.report.WriteJson(nowhere));
  EXPECT_FALSE(w.report.WriteSvg(dir.File("no/such/folder/run.svg")));
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, nowhere)) << "a failed write says where";
}

// The real station, the player doing one round of the passenger loop: passengers come in, buy
// tickets, pass security and sit. The report's counts match a tally kept beside it by passenger
// name (the game names every passenger it makes apart).
TEST(RunReport, OnTheRealStationEveryStageCountsWhatItsPassengersDid) {
  wstest::World world{wstest::WorldOptions{.station = true}};
  Watch w{world};
  // The report has to look once before the station is opened: this is where it records the
  // tutorial awake at step 0, which the last check reads back.
  w.Frames(1);
  wstest::OpenStation(world, {.leave_locked = {"UnlockDesk2", "UnlockRightPlatform"}});
  PlayerController* player = PlayerController::Instance();
  ASSERT_NE(player, nullptr);
  auto station = [&](const char* path) {
    return world.scene().FindIncludingInactive(std::string("Station/Stations/") + path);
  };
  // An ASSERT inside a lambda leaves only the lambda, not the test. A missing spot fails the test,
  // but the round goes on with the player where it was.
  auto place = [&](const char* spot) {
    ws::GameObject* o = station(spot);
    ASSERT_NE(o, nullptr) << spot;
    player->transform().SetPosition(o->transform().position());
  };
  const ws::Vec3 kByTheDoors{24.f, 0.f, 4.f};  // on no zone
  ws::GameObject* generator_object = station("TicketGenerator");
  ws::GameObject* desk_object = station("Desk1");
  ASSERT_TRUE(generator_object && desk_object);
  auto* generator = generator_object->GetComponent<TicketGenerator>();
  auto* desk = desk_object->GetComponent<TicketMachine>();
  ASSERT_TRUE(generator && desk);

  std::set<std::string> seen, ticketed, checked, seated, gave_up;
  // Applies the report's conditions afresh on each call and remembers names in sets, so a flag
  // that drops later changes nothing. It searches the whole scene each frame and keeps no state of
  // its own about passengers.
  auto tally = [&] {
    for (AI* ai : world.scene().FindObjectsOfType<AI>()) {
      const std::string& name = ai->gameObject().name;
      seen.insert(name);
      if (ai->isTicketCOllected && ai->currentZOne >= AI::kZoneSecurity) ticketed.insert(name);
      if (ai->isChekInPass) checked.insert(name);
      if (ai->isSeat && ai->isReched) seated.insert(name);
      if (ai->gameObject().CompareTag(tags::kGaveUp)) gave_up.insert(name);
    }
  };
  // Stands where the player is for `seconds`, or until `done`, keeping the tally every frame.
  auto hold = [&](double seconds, const std::function<bool()>& done = {}) {
    // Uses Until's condition as a hook that runs once per frame, after the report's look, so both
    // see the same states. The last call comes after the last frame, which leaves no frame
    // untallied.
    w.Until(
        [&] {
          tally();
          // An empty function tests as false and is not called, so a hold without a condition
          // lasts its full time.
          return done && done();
        },
        seconds);
  };
  place("PaperMachine/PlateHolder");
  // Ends early once the player carries all the rolls it can. Running out of time here or in the
  // holds below fails nothing by itself; the check that somebody was seated catches a broken
  // round.
  hold(20, [&] { return static_cast<int>(player->Rolls.size()) >= player->PaperCapacity; });
  {  // the placer is wherever the station keeps it: its own plate says where to stand
    std::vector<PaperPlacer*> placers = world.scene().FindObjectsOfType<PaperPlacer>(true);
    ASSERT_FALSE(placers.empty());
    ASSERT_TRUE(placers.front()->plate);
    player->transform().SetPosition(placers.front()->plate->transform().position());
  }
  hold(5, [&] { return player->Rolls.empty(); });
  player->transform().SetPosition(kByTheDoors);
  // The player waits away from every zone while the generator turns the rolls into tickets, so
  // none are picked up before five lie ready.
  hold(30, [&] { return generator->_tickets.size() >= 5; });
  place("TicketGenerator/Pickup");
  hold(5, [&] { return player->Tickets.size() >= 5; });
  hold(0.5);
  place("Desk1/DropZone");
  hold(6, [&] { return desk->currentTicket >= 5; });
  place("Desk1/Spot");
  // A full minute at the desk, then forty seconds at security, with no condition to end them:
  // passengers need time to walk, queue and sit.
  hold(60);
  place("Security1/Spot");
  hold(40);
  w.report.Finish(world.scene());

  const RunReport::Counters& t = w.report.totals();
  EXPECT_EQ(t.spawned, static_cast<int>(seen.size()));
  EXPECT_EQ(t.ticketed, static_cast<int>(ticketed.size()));
  EXPECT_EQ(t.checked, static_cast<int>(checked.size()));
  EXPECT_EQ(t.seated, static_cast<int>(seated.size()));
  EXPECT_EQ(t.gave_up, static_cast<int>(gave_up.size()));
  EXPECT_GT(t.seated, 0) << "the round seated nobody: the loop itself is broken, see PassengerLoop";
  EXPECT_EQ(Sum(w.report.timeline()), t);
  EXPECT_EQ(w.report.standing().tutorial_step, RunReport::kNoTutorial)
      << "a station opened whole is past its tutorial, which sleeps";
  EXPECT_EQ(w.report.start_standing().tutorial_step, 0) << "the station's tutorial was awake at first";
}

}  // namespace
