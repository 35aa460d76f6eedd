/*
 * Adds a fixed bonus to an errand's want while the tutorial shows a step that errand serves,
 * pairing steps with goals through a table of names.
 */
#include "bot/BotTutorial.h"

#include <array>
#include <string_view>

#include "bot/BotGoal.h"
#include "bot/BotWants.h"
#include "tutorial/TutorialManager.h"

namespace {

using S = TutorialSteps;

// Which errands finish which step, by the goals' names.
struct StepErrand {
  S step;
  // Has to equal the goal's name() letter for letter; a mismatch raises no error, the errand just
  // gets no bonus.
  std::string_view goal;
};
constexpr std::array kStepErrands{
    StepErrand{S::collect_first_money, "pick up the first money"},
    StepErrand{S::unlock_station, "pay a pad"},
    StepErrand{S::unlock_ticket_machine, "pay a pad"},
    StepErrand{S::unlock_ticket_generator, "pay a pad"},
    StepErrand{S::unlock_paper, "pay a pad"},
    StepErrand{S::unlock_check_in, "pay a pad"},
    StepErrand{S::unlock_chairs, "pay a pad"},
    StepErrand{S::collect_ticket, "collect tickets"},
    StepErrand{S::collect_paper, "fetch paper"},
    StepErrand{S::drop_paper, "drop rolls"},
    StepErrand{S::fill_ticket_machine, "stock a desk"},
    StepErrand{S::fill_ticket_machine, "serve a desk"},
    StepErrand{S::board_passange, "serve security"},
    StepErrand{S::clean_train, "clean a train"},
};

}  // namespace

float WithTutorialFavour(const BotWorld& world, const BotGoal& goal, float want) {
  (void)world;  // the tutorial is the scene's one awake instance
  // Without this an errand with nothing to do would rise from 0 to 25 and could be chosen.
  if (want <= 0.f) return want;
  TutorialManager* tutorial = TutorialManager::Active();
  if (!tutorial || !tutorial->started()) return want;
  const TutorialData* shown = tutorial->GetCurrentData();
  if (!shown || shown->IsComplete) return want;  // between steps: nothing is shown
  // A step may have several rows, as fill_ticket_machine does. The first match returns, so the
  // bonus is added once: 72 becomes 97.
  for (const StepErrand& e : kStepErrands)
    if (e.step == tutorial->currentStep && e.goal == goal.name()) return want + WantOf(BotWant::kFollowTheArrow);
  return want;
}
