#pragma once
// RunReport: what an autoplay run did, minute by minute. It looks at the scene after every frame,
// follows each passenger and each train by identity and counts every step once: a passenger
// seen for the first time, sold a ticket, passed security, sat down, gave up; a passenger
// counted into a train, a train leaving; an unlock pad bought. Each simulated minute closes with
// the player's coins and coins spent, stars, station level, pads bought, staff hired, each open
// station's upgrade level, upgrades bought and tutorial step as they stand. The run is written as JSON (for
// scripts) and as an SVG chart (for people).
//
// Counting is against an empty station: whatever is already past a step when the report first
// sees it counts for that step once. A report watches one scene; once Finish() has run, further
// frames are ignored.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bot/RunReportHistogram.h"
#include "platform/engine/Ref.h"

namespace ws {
class Scene;
}  // namespace ws
class AI;
class AI_Ticketer;
class DataManager;
class PlayerController;
class ShortingGamemanager;
class TrainManager;
class TutorialManager;
class UnlockCollecter;

class RunReport {
 public:
  static constexpr double kSecondsPerMinute = 60.0;
  // Read when no awake tutorial is in the scene (none placed, or asleep because it is done).
  static constexpr int kNoTutorial = -1;
  // Longer than this waiting on the coffee branch, a passenger counts as stuck.
  static constexpr float kStuckSeconds = 120.f;

  // Steps of the passengers' road and of the trains, counted once each.
  struct Counters {
    int spawned = 0, ticketed = 0, checked = 0, seated = 0, boarded = 0, gave_up = 0,
        trains_departed = 0;
    int double_arrivals = 0;    // a train rolling in again with no departure or model change between
    int runner_deliveries = 0;  // tickets the hired runners handed to desks
    int runner_paper_runs = 0;  // trips the hired runners made carrying paper rolls to a rack
    int sorting_won = 0;           // seat sorting games won
    int gate_passes = 0;           // passengers passed at the ticket gates
    double sorting_seconds = 0.0;  // time spent in the seat sorting game
    int ads_shown = 0, ads_rewarded = 0, ads_failed = 0;  // rewarded ads asked for (AdManager_Max)
    // Passengers who waited longer than kStuckSeconds in the seat area, the coffee line or a
    // gate line (each counted once, when it passes the mark).
    int stuck = 0;
    // The coffee shop: guests who sat at a table, meals handed to them, tables laid again.
    int guests_seated = 0, meals_served = 0, tables_reset = 0;
    Counters& operator+=(const Counters& other);
    bool operator==(const Counters&) const = default;
  };
  // Where the player stands at one moment. Missing objects read as 0 (and kNoTutorial).
  struct Standing {
    int coins = 0;
    int stars = 0;
    int level = 0;  // the station level the HUD shows (1-based); 0 without a save record
    int tutorial_step = kNoTutorial;
    int unlocks = 0;      // pads bought, as the save has them (earlier runs' count too)
    int coins_spent = 0;  // coins taken from the player since the scene loaded
    int atm_paid = 0;     // coins the cash machines paid out since the scene loaded
    std::string next_goal;  // the arrow's target after the tutorial ("" while there is none)
    // The player's speed and capacity levels as the save has them (bought at the upgrade kiosk).
    int player_speed_level = 0, player_capacity_level = 0;
    // Staff hired, by role, as the save has them (earlier runs' hires too).
    struct Hires {
      int cashier = 0, security_checker = 0, cleaner = 0, runner = 0, gate_checker = 0;
      bool operator==(const Hires&) const = default;
    } hires;
    // Each open station's upgrade level (its record's capacity level, 0 before any upgrade), by
    // the station's name, as the save has them.
    std::map<std::string, int> station_levels;
    // Station upgrades bought during the run, by payment.
    struct Upgrades {
      int money = 0, ad = 0;
      bool operator==(const Upgrades&) const = default;
    } upgrades;
    bool operator==(const Standing&) const = default;
  };
  // One closed minute: its steps, and the standing at its end.
  struct Minute {
    int minute = 0;           // 1-based
    double end_minute = 0.0;  // when it closed, in minutes of the run (short for the last one)
    Counters counts;
    Standing standing;
  };
  // A pad seen locked and then bought during the run.
  struct UnlockEvent {
    std::string name;
    double minute = 0.0;  // when it was seen bought, in minutes of the run
    int price = 0;        // its full price
    bool operator==(const UnlockEvent&) const = default;
  };
  // Per-frame cost of the simulation, in microseconds (median and p99 to within half a percent
  // above 1 ms, exact for whole microseconds below; max exact).
  struct FrameStats {
    double median = 0.0, p99 = 0.0, max = 0.0;
  };

  explicit RunReport(uint64_t seed);
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  // After every frame of the session: reads the scene's passengers, trains, player and tutorial,
  // and records what the simulation's frame cost (microseconds; a negative or non-finite value
  // counts as 0).
  void Observe(ws::Scene& scene, double frame_cost_us);
  // Every error line the log received. Safe from any thread (the log calls its sinks from the
  // thread that logged); must not itself log.
  void AddError(std::string line);
  // Takes a last look at the scene and closes the last, possibly partial, minute.
  void Finish(ws::Scene& scene);

  nlohmann::json ToJson() const;
  std::string ToSvg() const;
  // Written atomically; a failure is logged and returns false. Neither may be called from a
  // log sink.
  bool WriteJson(const std::string& path) const;
  bool WriteSvg(const std::string& path) const;

  uint64_t seed() const { return seed_; }
  int64_t frames() const { return frames_; }
  // Simulated minutes observed so far.
  double minutes() const { return elapsed_seconds_ / kSecondsPerMinute; }
  const Counters& totals() const { return totals_; }
  const std::vector<Minute>& timeline() const { return timeline_; }
  // As read at the first frame observed, and at the latest one.
  const Standing& start_standing() const { return start_standing_; }
  // As of the last observed frame: read when first asked for after it (reading it every frame
  // would cost the run more than the rest of the report).
  const Standing& standing() const;
  const std::vector<UnlockEvent>& unlock_events() const { return unlock_events_; }
  // When "TC" became 1 during the run, in minutes of the run; nothing when it did not.
  std::optional<double> tutorial_done_minute() const { return tutorial_done_minute_; }
  // Tutorial steps finished while another step was current, by name, in the order they came.
  const std::vector<std::string>& tutorial_out_of_order() const { return tutorial_out_of_order_; }
  FrameStats frame_us() const;
  std::vector<std::string> errors() const;
  bool finished() const { return finished_; }

 private:
  struct PassengerSeen {
    bool ticketed = false, checked = false, seated = false, gave_up = false, stuck = false;
  };
  struct TrainSeen {
    ws::Ref<TrainManager> train;
    int boarded_count = 0;  // a new train starts from an empty carriage, away
    bool departing = false;
    bool standing = false;       // at the platform at the last look
    bool moved_on = true;        // left or changed its model since it last rolled in
  };
  // Keyed by owner, not address: a passenger made where a gone one lived is a new passenger.
  using Passengers = std::map<std::weak_ptr<AI>, PassengerSeen, std::owner_less<std::weak_ptr<AI>>>;

  // One look at the scene: counts the steps taken since the last look and reads the standing.
  // Every frame looks at the passengers at the root; `whole_scene` looks everywhere.
  void Look(ws::Scene& scene, bool whole_scene);
  void LookAtPassenger(AI& ai);
  void LookAtTrain(TrainSeen& seen);
  void FoundTrain(TrainManager& train);
  void LookAtPads(ws::Scene& scene);
  void LookAtRunners(ws::Scene& scene);
  void LookAtTutorial();
  Standing ReadStanding() const;
  void Count(int Counters::*step, int n = 1);
  void Count(double Counters::*step, double amount);
  // Counts what a tally that only grows has gained since `seen`, and remembers `now` there (a
  // tally that went back, a new scene's, counts from where it stands).
  void CountRise(int Counters::*step, int now, int& seen);
  void CloseMinute();

  uint64_t seed_;
  int64_t frames_ = 0;
  double origin_seconds_ = 0.0;   // scene time when the first observed frame began
  double elapsed_seconds_ = 0.0;  // scene time since then, at the latest frame
  bool finished_ = false;
  Counters minute_;  // steps of the minute still open
  Counters totals_;
  Standing start_standing_;
  mutable Standing standing_;
  mutable bool standing_stale_ = true;  // standing_ is older than the last observed frame
  std::vector<Minute> timeline_;
  FrameCostHistogram frame_costs_;  // fixed size: an hours-long run does not grow
  Passengers passengers_;
  std::vector<TrainSeen> trains_;
  // Every pad seen, by identity: whether it was bought when last looked at.
  std::map<std::weak_ptr<UnlockCollecter>, bool, std::owner_less<std::weak_ptr<UnlockCollecter>>> pads_;
  int unlocks_ = 0;  // pads bought at the latest look
  int atm_paid_ = 0;  // what the cash machines had paid out at the latest look
  // Upgrades bought before the report began (the counts live as long as the program).
  int upgrades_money_before_ = 0, upgrades_ad_before_ = 0;
  // The seat sorting game, and its games won and seconds played at the latest look.
  void LookAtSorting();
  void LookAtGates();
  ws::Ref<ShortingGamemanager> sorting_;
  int sorting_won_seen_ = 0;
  int gate_passes_seen_ = 0;  // the gates' pass total at the latest look
  double sorting_seconds_seen_ = 0.0;
  std::vector<UnlockEvent> unlock_events_;
  // The rewarded ads' tally at the latest look (shown, rewarded, failed).
  void LookAtAds();
  int ads_seen_[3] = {0, 0, 0};
  // The coffee shop's tally at the latest look (guests seated, meals served, tables reset).
  void LookAtCoffee();
  int coffee_seen_[3] = {0, 0, 0};
  // Each runner's hand-overs and paper runs at the latest look, by identity.
  struct RunnerSeen {
    int deliveries = 0;
    int paper_runs = 0;
  };
  std::map<std::weak_ptr<AI_Ticketer>, RunnerSeen, std::owner_less<std::weak_ptr<AI_Ticketer>>> runners_;
  bool tutorial_done_at_start_ = false;
  std::optional<double> tutorial_done_minute_;
  std::vector<std::string> tutorial_out_of_order_;
  ws::Ref<PlayerController> player_;
  ws::Ref<DataManager> data_;
  ws::Ref<TutorialManager> tutorial_;
  mutable std::mutex errors_mutex_;
  std::vector<std::string> errors_;
};
