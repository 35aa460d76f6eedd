#pragma once
// NextGoal: once the tutorial is done, the player's arrow and a line under the star bar always
// say what to do next. A few times a second it looks over the station: the cheapest pad on the
// floor (unlock or hire) the player's coins cover comes first; else the station that waits for
// the player (a standing train to clean, hands to empty, a dry desk, a printer out of paper, a
// fat money pile). Only what the player can reach is chosen: switched-on objects, shown pads.
// While the tutorial runs the arrow is the tutorial's and this stays out of its way; while a
// mini-game holds the camera there is no goal on the floor.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ws {
class Text;
}  // namespace ws

// What a goal asks of the player; stations are listed in the order they are worth a walk.
enum class GoalKind {
  kUnlockPad,       // pay an unlock pad
  kHirePad,         // pay a hire pad
  kCleanTrain,      // a standing train waits to be cleaned
  kStockDesk,       // tickets in hand: put them on a desk with room
  kLoadPrinter,     // rolls in hand: put them in the printer
  kCollectTickets,  // a desk is out of tickets and the printer has some
  kFetchPaper,      // the printer is out of paper and the paper machine has rolls
  kCollectMoney,    // a pile holds enough to be worth the walk
};

// One thing the player could do now, as the station stands.
struct GoalOption {
  GoalKind kind = GoalKind::kCollectMoney;
  ws::Ref<ws::GameObject> target;  // where the arrow points
  std::string text_key;            // the goal line's text, in assets/strings/goal.json
  int amount = 0;                  // pads: the price left; piles: the coins on them
};

// The option to point at: the cheapest pad `coins` cover (unlock pads before hire pads at one
// price), else the first station option in GoalKind order; nothing when neither.
std::optional<GoalOption> ChooseGoal(const std::vector<GoalOption>& options, int coins);

class NextGoal : public ws::Component {
 public:
  static constexpr float kChooseEverySeconds = 0.25f;  // re-choosing faster only makes it flicker
  static constexpr int kPileWorthAWalk = 30;           // coins on a pile that make it a goal
  static inline ws::Ref<NextGoal> Instance;            // set when it wakes

  // Scene data.
  ws::Ref<ws::GameObject> Arrow;     // the player's arrow, carrying an ArowIndicator
  ws::Ref<ws::GameObject> GoalLine;  // the line under the star bar, hidden while there is no goal
  ws::Ref<ws::Text> GoalText;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Looks the station over and points at the goal now (tests call it at once).
  void Choose();
  // Every option the station offers now, in no order.
  std::vector<GoalOption> Options() const;
  // The current goal, or nothing (the tutorial runs, or nothing waits).
  const std::optional<GoalOption>& current() const { return current_; }
  // The arrow's target's name, "" while there is none: what the run report records.
  std::string TargetName() const;
  // The goal line's text for `goal` in the player's language ("Unlock the second desk: 180").
  static std::string LineFor(const GoalOption& goal);

 private:
  void Show(const std::optional<GoalOption>& goal);

  std::optional<GoalOption> current_;
  float since_choice_ = kChooseEverySeconds;  // the first frame chooses at once
  bool showing_ = false;                      // the arrow and line are ours
};
