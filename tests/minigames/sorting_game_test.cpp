// The seat sorting game in the real station, played by taps on the coach as a player would:
// each standing passenger, then its seat, until everyone sits where they belong.
#include <gtest/gtest.h>

#include "bot/AutoplayBot.h"
#include "core/GD.h"
#include "minigames/BoardView.h"
#include "minigames/ShortingGamemanager.h"
#include "minigames/character.h"
#include "minigames/grid_manager.h"
#include "minigames/tile.h"
#include "persistence/PrefKeys.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "support/World.h"
#include "trains/TrainManager.h"
#include "trains/TrainOperationDetect.h"

namespace {

constexpr double kSetUpSeconds = 1.0;  // the set-up's pauses and the camera's switch
constexpr double kWalkSeconds = 5.0;   // the longest walk down the coach
constexpr float kHeadHeight = 1.6f;    // metres above a passenger's feet

struct Coach {
  wstest::World world{wstest::WorldOptions{.station = true}};
  ShortingGamemanager* game = nullptr;
  grid_manager* board = nullptr;
  ~Coach() { ws::Input::Reset(); }

  void Open(bool tutorial_done) {
    world.Frames(1);
    world.prefs().SetInt(pref::kTutorialComplete, tutorial_done ? 1 : 0);
    game = ShortingGamemanager::Find();
    board = grid_manager::Find();
    ASSERT_TRUE(game && board);
    game->SetForShortingGame();
    world.Step(kSetUpSeconds);
    ASSERT_TRUE(game->shortingCam->activeInHierarchy());
  }
  void TapAt(const ws::Vec3& world_point) {
    std::optional<ws::Vec2> at =
        board_view::WorldToPixel(*board->boardCamera, world_point, ws::Input::ScreenSize());
    ASSERT_TRUE(at);
    ws::Input::PointerDown(*at);
    world.Frames(1);
    ws::Input::PointerUp(*at);
    world.Frames(1);
  }
  void Tap(const tile& t) { TapAt(t.transform().position()); }
  // A passenger is tapped where it shows: on its head, which lies over the tiles behind it.
  void TapHead(const character& c) { TapAt(c.transform().position() + ws::Vec3(0.f, kHeadHeight, 0.f)); }
  tile* SeatOf(const character& c) const {
    for (const auto& t : game->positionsTile)
      if (t->Id == c.Id) return t.get();
    return nullptr;
  }
  std::vector<character*> Standing() const {
    std::vector<character*> out;
    for (const auto& c : game->Players)
      if (!c->isSet) out.push_back(c.get());
    return out;
  }
};

TEST(SortingGame, WonByTapsThePlayerIsBackOnThePlatformWithItsReward) {
  Coach coach;
  ASSERT_NO_FATAL_FAILURE(coach.Open(true));
  const std::vector<character*> standing = coach.Standing();
  ASSERT_GE(standing.size(), 1u);
  ASSERT_LE(standing.size(), 4u);
  EXPECT_EQ(coach.game->Players.size(), 20u);
  PlayerController* player = PlayerController::Instance();
  const int coins = player->coin();
  // As a player would: tap a standing passenger, then its seat; one hemmed in by the others
  // stays put (the aisle is two wide) and waits its turn.
  int walks = 0;
  for (int round = 0; round < 8 && !coach.Standing().empty(); ++round) {
    for (character* c : coach.Standing()) {
      tile* seat = coach.SeatOf(*c);
      ASSERT_TRUE(seat);
      ASSERT_NO_FATAL_FAILURE(coach.TapHead(*c));
      ASSERT_EQ(coach.board->char_s.get(), c);
      ASSERT_NO_FATAL_FAILURE(coach.Tap(*seat));
      if (!c->moving) continue;  // no way through yet
      ++walks;
      ASSERT_TRUE(coach.world.StepUntil([c] { return !c->moving; }, kWalkSeconds));
      EXPECT_TRUE(c->isSet) << c->Id;
      EXPECT_EQ(c->tile_s.get(), seat);
    }
  }
  EXPECT_TRUE(coach.Standing().empty());
  EXPECT_EQ(walks, static_cast<int>(standing.size()));  // one tap on the seat was always enough
  EXPECT_TRUE(coach.world.StepUntil([&] { return !coach.game->playing(); }, 6.0));
  EXPECT_EQ(coach.game->gamesWon(), 1);
  EXPECT_FALSE(coach.game->shortingCam->activeInHierarchy());
  EXPECT_TRUE(player->PlayerCamera->activeInHierarchy());
  EXPECT_FALSE(GD::isStadyCam);
  EXPECT_EQ(player->coin(), coins + coach.game->winReward);
  EXPECT_GT(coach.game->SecondsPlayed(), 0.0);
}

TEST(SortingGame, AWrongSeatDoesNotWinAndSeatsOutOfPlayTakeNoTaps) {
  Coach coach;
  ASSERT_NO_FATAL_FAILURE(coach.Open(false));
  std::vector<character*> standing = coach.Standing();
  ASSERT_EQ(standing.size(), 2u);  // the tutorial's two picks
  character* first = standing[0];
  character* second = standing[1];
  if (coach.SeatOf(*first) == coach.SeatOf(*second)) GTEST_SKIP() << "the same seat was drawn twice";
  // A seat still taken is out of play: tapping it selects nobody.
  tile* taken = nullptr;
  for (const auto& t : coach.game->_leftTiles)
    if (!t->free() && !t->btn->interactable) taken = t.get();
  ASSERT_TRUE(taken);
  ASSERT_NO_FATAL_FAILURE(coach.Tap(*taken));
  EXPECT_FALSE(coach.board->char_s);
  ASSERT_NO_FATAL_FAILURE(coach.Tap(*first->tile_s));
  ASSERT_NO_FATAL_FAILURE(coach.Tap(*coach.SeatOf(*second)));
  ASSERT_TRUE(coach.world.StepUntil([first] { return !first->moving; }, kWalkSeconds));
  EXPECT_FALSE(first->isSet);
  coach.world.Step(5.0);
  EXPECT_TRUE(coach.game->playing());
  EXPECT_EQ(coach.game->gamesWon(), 0);
}

// The bot plays by taps too, whatever the draw: a few seeds, so that passengers standing two
// abreast in the aisle (one must step aside first) come up.
TEST(SortingGame, TheBotWinsByTaps) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    wstest::World world{wstest::WorldOptions{.seed = seed, .station = true}};
    world.Frames(1);
    world.prefs().SetInt(pref::kTutorialComplete, 1);
    ShortingGamemanager* game = ShortingGamemanager::Find();
    ASSERT_TRUE(game);
    game->SetForShortingGame();
    AutoplayBot bot(world.scene());
    constexpr int kMostFrames = 60 * 60;  // a minute
    for (int frame = 0; frame < kMostFrames && game->gamesWon() == 0; ++frame) {
      bot.Tick();
      world.Frames(1);
    }
    bot.Release();
    EXPECT_EQ(game->gamesWon(), 1);
    ws::Input::Reset();
  }
}

TEST(SortingGame, EveryThirdFilledTrainAsksForSorting) {
  wstest::World world{wstest::WorldOptions{.station = true}};
  world.Frames(1);
  auto zones = world.scene().FindObjectsOfType<TrainOperationDetect>(true);
  ASSERT_FALSE(zones.empty());
  TrainOperationDetect* zone = zones.front();
  TrainManager* train = zone->_TrainManager.get();
  ASSERT_TRUE(train);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    zone->resetTrains();
    zone->SetForTutor(TrainOperationDetect::kBoarding);
    train->RecheAIsCount = train->maxCount;
    zone->Update();
    zone->Update();  // a train's quota counts once
    EXPECT_EQ(zone->trainsFilled(), n);
    EXPECT_EQ(zone->_CurrentOperation,
              n == 3 ? TrainOperationDetect::kSeatSorting : TrainOperationDetect::kBoarding);
    train->RecheAIsCount = 0;
  }
  EXPECT_TRUE(zone->myCollider->enabled());
}

}  // namespace
