#pragma once
// OfflineEarnings: the staff keep working while the game is closed. While playing, it measures
// what the hired staff bring in (every coin a staffed desk or security machine puts on its
// pile), averaged over the minutes played with staff (the last hour of it); the rate and the wall-clock time of the
// last look are kept in the preference store (every few seconds, on pause and on quit). When
// the game starts again it owes rate × minutes away, at most two hours of it, and shows that
// in the "While you were away" popup once the gameplay screen is up; the popup pays it.
//
// The wall clock is read here and nowhere else in the game. A clock set backwards pays nothing,
// one set far forwards pays the cap, and nothing is owed without hired staff.
#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AwayPopUp;

namespace offline {

inline constexpr int kCapMinutes = 120;  // the most time away that pays

// Coins owed for the time from `last_seen` to `now` (seconds of the wall clock) at
// `coins_per_hour`, with `hires` staff at work: nothing without hires or with the clock behind.
int Owed(int64_t last_seen, int64_t now, int coins_per_hour, int hires);
// Whole minutes away that count (0 when the clock went back, at most kCapMinutes).
int MinutesAway(int64_t last_seen, int64_t now);

}  // namespace offline

class OfflineEarnings : public ws::Component {
 public:
  static constexpr double kMinMeasuredSeconds = 60.0;  // less staffed play says too little
  static constexpr double kRateMemoryMinutes = 60.0;   // the rate follows the last hour's work
  static constexpr int kMostCoinsPerHour = 1'000'000;  // a stored rate above it is damage
  static constexpr int kMostOwed = kMostCoinsPerHour * offline::kCapMinutes / 60;  // likewise a sum owed
  static constexpr double kStoreEverySeconds = 10.0;   // real seconds between stores
  static inline ws::Ref<OfflineEarnings> Instance;  // set when it wakes

  // Scene data.
  ws::Ref<AwayPopUp> popup;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // A staffed station put `coins` on its pile.
  static void StaffEarned(int coins);
  // The popup paid what it showed: nothing is owed any more.
  static void Collected();
  // The wall clock in seconds, moved by the simulated offset.
  static int64_t Now();
  // Moves the clock this game reads (--clock-offset-minutes): a person can see a return later.
  static void SetClockOffsetMinutes(int minutes) { clock_offset_minutes_ = minutes; }

  // The staff's rate in coins an hour: the stored measure and this session's, weighed by the
  // minutes of staffed play each covers (the stored one at most the last hour's); 0 while less
  // than a minute has been measured in all.
  int CoinsPerHour() const;
  // Minutes of staffed play the rate covers (at most kRateMemoryMinutes).
  double MeasuredMinutes() const;
  // Hired staff, as the save record has them.
  static int Hires();
  // Writes the rate and the last-seen time.
  void Store();

 private:
  void Offer();

  int64_t last_seen_ = 0;    // as stored by the last session, 0 when none was
  int64_t woke_at_ = 0;      // the wall clock when this session began
  int stored_rate_ = 0;      // coins an hour, as stored
  double stored_minutes_ = 0.0;  // and the minutes of play it covers
  int minutes_away_ = 0;    // the time away that pays, as this session began
  bool offered_ = false;
  int staff_coins_ = 0;           // this session, while staff were at work
  double staffed_seconds_ = 0.0;  // this session's play with staff hired
  double next_store_ = 0.0;       // unscaled time of the next store
  static inline int clock_offset_minutes_ = 0;
};
