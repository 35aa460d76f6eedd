#pragma once
// ServingSpot: the spot in front of a station where the player stands to serve, and what a
// hired member of staff takes over from the player there. While the player is on the spot (or
// on the staff's tick) it fills the serve meter once per physics step and shows it; it colours
// the floor plate, snaps the player onto the spot, switches the station to its staff when hired,
// swaps the level model in with a grow and confetti, pays the station's pile for a serve and
// counts serves towards the tutorial. The fields it works on are the station's own
// (ServingStation), named as the scene file names them; what differs between stations comes
// from the station's answers (SpotSetup, ServingState, Serve).
#include "platform/engine/Math.h"
#include "platform/ui/Ui.h"

class ServingStation;
namespace ws {
class Collider;
}

// What a station could do with a full meter right now.
enum class ServeState {
  kNobody,  // nobody to serve (or nothing to serve them with): the meter rests
  kNoRoom,  // someone waits, but the next stage is full: the player on the spot is told
  kReady,
};

// Where one serve leaves the tutorial's count.
enum class TutorialGoal { kOpen, kReachedAtStep, kReachedElsewhere };

class ServingSpot {
 public:
  static constexpr const char* kStaffTimer = "AutoMathod";
  static constexpr float kStaffFirst = 1.f;     // the staff's first tick after being hired
  static constexpr float kStaffPeriod = 0.02f;  // then one tick per physics step
  static constexpr float kMeterStep = 0.02f;    // meter gain per step, over pickUpTime
  static constexpr float kGrowSeconds = 0.7f;   // a new level model grows in

  // The hired staff's animator trigger, set `delay` seconds after hiring on a named timer
  // (at once when the delay is 0).
  struct StaffCue {
    const char* timer = "";
    float delay = 0.f;
    const char* trigger = "";
  };

  // What differs between serving stations (and between two gates of one kind).
  struct Setup {
    float facing_y = 0.f;                     // the player on the spot turns to face the line
    ws::Vec4 idle_plate{1.f, 1.f, 1.f, 1.f};  // the plate while nobody serves
    bool hired_hides_display = false;         // staff hide the progress display's parent
    StaffCue staff;
    bool shrink_before_grow = false;   // a new level model grows from nothing
    bool empty_fill_on_serve = false;  // the fill drops to 0 at a serve, not on the next step
  };

  explicit ServingSpot(ServingStation& station) : station_(station) {}
  ServingSpot(const ServingSpot&) = delete;
  ServingSpot& operator=(const ServingSpot&) = delete;

  // The spot's trigger zone; only the player counts, and only while no staff is hired.
  void PlayerEnters(const ws::Collider& other);
  void PlayerStays(const ws::Collider& other);
  void PlayerLeaves(const ws::Collider& other);
  // The staff's tick (timer kStaffTimer).
  void StaffTick();

  // The staff switch from a hire record: staff serve from then on, or the player does.
  void Hire(bool bought);
  // At start: the staff hired before the station started begin their ticks.
  void ResumeStaff();
  // Plate at its idle colour, progress display off.
  void ShowIdle();
  // Hides every level model, shows the one of `level` (premium when `special`) and grows the
  // station's body in, with confetti when it is done.
  void ShowLevel(int level, bool special);
  // The station's money per serve into its pile, at the station.
  void PayForServe() const;
  // One serve counted towards a tutorial goal of `goal` serves (the station's valCount marks it
  // done). While the station's step is on, the instruction popup shows the count.
  TutorialGoal CountTowardsTutorial(int& count, int goal, bool at_step) const;

 private:
  bool FromPlayer(const ws::Collider& other) const;
  // One step of the meter; true when it filled and a serve is due.
  bool FillMeter(const Setup& setup);
  void ShowProgress(bool on);
  void StartStaff();

  ServingStation& station_;  // the station this spot is a member of
};

namespace stations {
// One step of a serve meter (`CountVal` by pickUpTime, shown on `fill` if any): true when it
// has filled, and it is back at 0. Also for a counter that serves on its own tick alone.
bool FillServeMeter(float& CountVal, ws::Image* fill);
}  // namespace stations
