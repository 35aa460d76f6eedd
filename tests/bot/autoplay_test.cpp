// The autoplay player on the real station: it runs the station by the stick alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bot/AutoplayBot.h"
#include "bot/RunReport.h"
#include "passengers/AI.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "persistence/DataManager.h"
#include "player/PlayerController.h"
#include "stations/CTableVO.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketMachine.h"
#include "support/StillWatch.h"
#include "support/World.h"
#include "trains/TrainManager.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

// Runs the bot on the real station and keeps an eye on the passengers: how many are about,
// and how long each has stood still outside a line or a seat.
struct BotRun {
  wstest::World world{wstest::WorldOptions{.seed = 99, .station = true}};
  std::unique_ptr<AutoplayBot> bot;
  RunReport report{99};
  PlayerController* player = nullptr;
  int most_passengers = 0;
  double worst_still = 0;
  std::string worst_name;
  std::vector<int> coins_by_minute;  // coins earned by the end of each minute

  BotRun() {
    world.Frames(1);
    bot = std::make_unique<AutoplayBot>(world.scene());
    player = PlayerController::Instance();
  }

  bool InALine(const AI* ai) {
    auto in = [ai](const std::vector<ws::Ref<AI>>& line) {
      for (const auto& a : line)
        if (a.get() == ai) return true;
      return false;
    };
    for (TicketMachine* d : world.scene().FindObjectsOfType<TicketMachine>())
      if (in(d->_AIs)) return true;
    for (SecurityMachine* s : world.scene().FindObjectsOfType<SecurityMachine>())
      if (in(s->_AIs)) return true;
    return false;
  }

  void Play(int minutes) {
    // Waiting on the coffee branch (seat area, coffee or gate line) is the report's `stuck`; a
    // guest at a coffee table waits there for its food.
    wstest::StillWatch still([this](const AI& ai) {
      const CTableVO* table = ai._CtableVO.get();
      return ai.isSeat || ai.isWaiting || InALine(&ai) || ai.BranchWait() >= 0.f ||
             (table && table->_AI.get() == &ai);
    });
    constexpr int kLookEvery = 30;  // frames: half a second
    for (int frame = 0; frame < minutes * kFramesPerMinute; ++frame) {
      bot->Tick();
      world.Frames(1);
      report.Observe(world.scene(), 0.0);
      // Earned so far: held and spent (the upgrade kiosk keeps selling levels late in a run).
      if ((frame + 1) % kFramesPerMinute == 0) coins_by_minute.push_back(player->coin() + player->coinsSpent());
      if (frame % kLookEvery != 0) continue;
      std::vector<AI*> passengers = world.scene().FindObjectsOfType<AI>();
      most_passengers = std::max(most_passengers, static_cast<int>(passengers.size()));
      still.Look(passengers, kLookEvery / 60.0);
    }
    worst_still = still.worst;
    worst_name = still.worst_name;
    bot->Release();
    report.Finish(world.scene());
  }
};

TEST(Autoplay, TenMinutesByTheStickAloneServeEveryStageAndSendTrainsOff) {
  BotRun run;
  ASSERT_NE(run.player, nullptr);
  const int start = run.player->coin();
  run.Play(10);
  const RunReport::Counters& t = run.report.totals();
  EXPECT_GT(t.ticketed, 10) << "the desk sold little: paper, rolls, tickets or serving fail";
  EXPECT_GT(t.checked, 10) << "security passed few";
  EXPECT_GE(t.trains_departed, 2) << "trains did not leave: cleaning or boarding fails";
  EXPECT_GE(t.boarded, 20);
  EXPECT_GT(run.player->coin() + run.player->coinsSpent(), start + 100) << "the piles are not collected";
  // From an empty folder the bot buys the station open, pad by pad, and its stars bring out the
  // star sequence's first pad.
  EXPECT_GE(run.report.standing().unlocks, 6) << "the bot did not buy the first pads";
  EXPECT_GT(run.report.standing().coins_spent, 0);
  EXPECT_GE(DataManager::Instance()->data.currentUnlock, 1) << "the star sequence never moved";
  EXPECT_LT(run.worst_still, 120.0) << run.worst_name << " stood still outside a line or a seat";
  EXPECT_EQ(ws::Input::StickAxes(), ws::Vec2(0.f)) << "the bot let go of the stick at the end";
}

// The bare frame has no stations and no screens: the bot stands still and makes nothing (a
// singleton looked up the usual way would be made on the spot).
TEST(Autoplay, WithNothingToDoTheBotStandsStillAndChangesNothing) {
  wstest::World world;
  world.Frames(1);
  const size_t objects = world.scene().objects().size();
  AutoplayBot bot(world.scene());
  for (int frame = 0; frame < 120; ++frame) {
    bot.Tick();
    world.Frames(1);
    EXPECT_EQ(ws::Input::StickAxes(), ws::Vec2(0.f));
  }
  EXPECT_EQ(bot.currentGoal(), "");
  EXPECT_EQ(world.scene().objects().size(), objects);
}

// Two simulated hours: runs as the ctest entry bot_soak (WS_SOAK=1), not in the quick suite.
TEST(Autoplay, SoakTwoHoursWithoutErrorsOrStuckPassengers) {
  if (!std::getenv("WS_SOAK")) GTEST_SKIP() << "runs as the ctest entry bot_soak";
  BotRun run;
  ws::ScopedLogCapture log;  // after the load: a first start's missing-save notice is not a fault
  constexpr int kMinutes = 120;
  run.Play(kMinutes);
  EXPECT_EQ(log.Lines(ws::LogLevel::kError), std::vector<std::string>{});
  EXPECT_LE(run.most_passengers, 150) << "passengers pile up without bound";
  ASSERT_EQ(run.coins_by_minute.size(), static_cast<size_t>(kMinutes));
  EXPECT_GT(run.coins_by_minute.back(), run.coins_by_minute[kMinutes - 11])
      << "no money came in during the last ten minutes";
  EXPECT_LT(run.worst_still, 120.0) << run.worst_name << " stood still outside a line or a seat";
  const RunReport::Counters& t = run.report.totals();
  EXPECT_GT(t.trains_departed, 20);
  EXPECT_EQ(t.double_arrivals, 0) << "a train rolled in twice for one trip";
  EXPECT_GT(t.boarded, 200);
  // The east wing opens and keeps moving: meals served, passes at the gates, nobody left
  // waiting on the coffee branch for two minutes.
  EXPECT_GT(t.meals_served, 0) << "the coffee shop served nobody";
  EXPECT_GT(t.gate_passes, 0) << "the gates passed nobody";
  EXPECT_EQ(t.stuck, 0) << "passengers waited over two minutes in the seat area or a coffee or gate line";
}

}  // namespace
