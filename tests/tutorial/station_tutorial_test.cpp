// The tutorial of the real station: the bot, steering as a player would, finishes it in the
// scene's order from an empty data folder, and a player who quits half-way comes back to the
// first unfinished step with the station as it was left and no second gift of money.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bot/AutoplayBot.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "player/PlayerController.h"
#include "support/World.h"
#include "tutorial/TutorialManager.h"

namespace {

using S = TutorialSteps;

constexpr double kTutorialSeconds = 12 * 60.0;  // a first-time player's first twelve minutes
constexpr int kHalfWay = 8;                       // steps done before the player quits
constexpr const char* kMoney = "Station/Stations/TutorialMoney";

const wstest::WorldOptions kOnDisk{.memory_preferences = false, .station = true};

// The steps in the order the scene lists them.
std::vector<S> ListOrder(const TutorialManager& t) {
  std::vector<S> order;
  for (const TutorialData& d : t.TutorialDataList) order.push_back(d.tut_step);
  return order;
}

// Plays with the bot until `done`, noting each step as it is finished.
bool Play(wstest::World& world, std::vector<S>& finished, const std::function<bool(TutorialManager&)>& done) {
  AutoplayBot bot(world.scene());
  const bool reached = world.StepUntil(
      [&] {
        bot.Tick();
        TutorialManager* t = TutorialManager::Active();
        if (!t || !t->started()) return false;
        for (const TutorialData& d : t->TutorialDataList)
          if (d.IsComplete && std::find(finished.begin(), finished.end(), d.tut_step) == finished.end())
            finished.push_back(d.tut_step);
        return done(*t);
      },
      kTutorialSeconds);
  bot.Release();
  return reached;
}

TEST(StationTutorial, TheBotFinishesItInTheScenesOrderFromAnEmptyFolder) {
  wstest::World world(kOnDisk);
  ws::ScopedLogCapture log;
  std::vector<S> finished;
  ASSERT_TRUE(Play(world, finished, [](TutorialManager&) { return pref::TutorialComplete(); }))
      << finished.size() << " steps done after 12 minutes";
  TutorialManager* t = TutorialManager::Instance.get();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->TutorialDataList.size(), 13u);
  EXPECT_EQ(finished, ListOrder(*t));
  EXPECT_TRUE(t->outOfOrder().empty());
  EXPECT_EQ(log.Count(ws::LogLevel::kError), 0u);
}

TEST(StationTutorial, AQuitHalfWayResumesAtTheFirstUnfinishedStepWithTheStationAsLeft) {
  wstest::TempDir dir;
  S resume_at{};
  {
    wstest::World world(dir.path(), kOnDisk);
    std::vector<S> finished;
    ASSERT_TRUE(Play(world, finished, [](TutorialManager& t) { return t.GetCompletedSteps() >= kHalfWay; }));
    TutorialManager* t = TutorialManager::Instance.get();
    world.Step(3.0);  // past the wait after the step
    resume_at = t->currentStep;
    ASSERT_FALSE(t->GetStepCompleteStatus(resume_at));
    world.session().Quit();
  }
  wstest::World world(dir.path(), kOnDisk);
  ASSERT_TRUE(world.StepUntil([] { return TutorialManager::Active() && TutorialManager::Active()->started(); }, 30));
  TutorialManager* t = TutorialManager::Active();
  EXPECT_EQ(t->currentStep, resume_at);
  EXPECT_EQ(t->GetCompletedSteps(), kHalfWay);
  for (const char* piece : {"Station/Stations/Desk1", "Station/Stations/TicketGenerator",
                            "Station/Stations/PaperMachine"}) {
    const ws::GameObject* o = world.scene().FindIncludingInactive(piece);
    ASSERT_NE(o, nullptr) << piece;
    EXPECT_TRUE(o->activeInHierarchy()) << piece << " bought before the quit is back";
  }
  // The first money was taken before the quit: it neither shows nor pays again.
  ws::GameObject* money = world.scene().FindIncludingInactive(kMoney);
  ASSERT_NE(money, nullptr);
  EXPECT_FALSE(money->activeInHierarchy());
  money->SetActive(true);  // even if something showed it
  PlayerController* player = PlayerController::Instance();
  const int coins = player->coin();
  player->transform().SetPosition(money->transform().position());
  world.Step(2.0);
  EXPECT_EQ(player->coin(), coins);
}

}  // namespace
