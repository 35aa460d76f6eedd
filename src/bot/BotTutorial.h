#pragma once
// The bot follows the tutorial's arrow: while the tutorial runs, the errands that finish the
// step being shown are wanted more (the kFollowTheArrow row of the ladder, BotWants.h), so a
// fresh station is played in the tutorial's order by the stick alone.
class BotGoal;
class BotWorld;

// `want` as the goal wants it, raised when the goal does the tutorial's current step. An
// errand with nothing to do (want 0 or less) stays so.
float WithTutorialFavour(const BotWorld& world, const BotGoal& goal, float want);
