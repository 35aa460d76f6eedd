// The cleaning game: bags every few pieces, the end a second after the last
// piece, a piece counted once, leftovers of an interrupted game cleared, and
// what the game hands back to the platform.
#include <gtest/gtest.h>

#include "core/GD.h"
#include "minigames/CleaningRig.h"
#include "minigames/VacumeController.h"
#include "persistence/PrefKeys.h"
#include "platform/services/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Ui.h"

namespace {

using cleaningtest::CleaningRig;

// Each active bag adds one, since a bool counts as 0 or 1. The rig makes its four bags inactive,
// so a bag counted here was shown by the game.
int BagsShown(CleaningRig& rig) {
  int n = 0;
  for (auto& bag : rig.game->_gBag) n += bag->activeSelf();
  return n;
}

TEST(CleaningGame, ThirtyFivePiecesShowBagsAt10_20And30AndEnd1sAfterTheLast) {
  CleaningRig rig;
  rig.world.Frames(1);
  // StartWith tries seeds until the first draw is 35, then seeds again and starts the game. That
  // works only while the count is the game's first random draw. The two asserts below stop the
  // test if it isn't, before the loop takes the front of a list that is too short.
  rig.StartWith(35);
  ASSERT_EQ(rig.game->totalCount, 35);
  ASSERT_EQ(rig.game->_CurrentObjects.size(), 35u);
  EXPECT_TRUE(rig.game->cleaningCamera->activeSelf());
  EXPECT_FALSE(rig.player->PlayerCamera->activeSelf());
  EXPECT_TRUE(GD::isStadyCam);

  for (int piece = 1; piece <= 35; ++piece) {
    rig.CollectOne();
    // Whole-number division by the rig's cullectThreshold of 10: piece 9 gives 0, piece 10 gives 1
    // and piece 35 gives 3, so the fourth bag stays hidden.
    const int expected_bags = piece / 10;
    EXPECT_EQ(BagsShown(rig), expected_bags) << "after piece " << piece;
    EXPECT_EQ(rig.game->fy, expected_bags) << "after piece " << piece;
  }
  rig.world.Step(0.2);
  EXPECT_FLOAT_EQ(rig.game->ProgressBar->fillAmount, 1.f);
  EXPECT_EQ(rig.game->_progresstext->text, "100%");
  // Since the last piece 0.2 + 0.7 = 0.9 s have passed, just short of the second. The next 0.2 s
  // bring it to 1.1 s, just beyond it.
  rig.world.Step(0.7);
  EXPECT_FALSE(rig.game->Clen->isPlaying()) << "the effect waits a second";
  rig.world.Step(0.2);
  EXPECT_TRUE(rig.game->Clen->isPlaying());
  EXPECT_TRUE(GD::isStadyCam) << "the player stays inside while the effect plays";
  // The leave delay runs from the start of the effect, at about 1.0 s. Stepping the whole delay
  // from 1.1 s therefore ends shortly after the player has left.
  rig.world.Step(CleaningGameManager::kLeaveDelay);
  EXPECT_FALSE(GD::isStadyCam);
  EXPECT_EQ(BagsShown(rig), 0);
  EXPECT_FALSE(rig.game->cleaningCamera->activeSelf());
  EXPECT_TRUE(rig.player->PlayerCamera->activeSelf());
  EXPECT_TRUE(rig.zone->isTrainReady);
  EXPECT_EQ(rig.player->transform().position().x,
            rig.zone->playerStandPose->transform().position().x);
}

// The payoff: "Clean!" pops in and the bar flashes at the last piece, inside the
// second before the effect, and all of it is gone when the player leaves.
TEST(CleaningGame, TheLastPieceShowsTheBadgeAndFlashesTheBarUntilTheGameEnds) {
  CleaningRig rig;
  ws::GameObject* badge = rig.Make("CleanBadge");
  badge->AddComponent<ws::RectTransform>();
  badge->SetActive(false);
  rig.game->cleanBadge = badge->ref();
  // Red starts at only 0.2, so a flash towards white shows clearly in that channel, and the check
  // below for more than 0.8 can't be met by the bar's own colour.
  const ws::Vec4 bar{0.2f, 0.8f, 0.4f, 1.f};
  rig.game->ProgressBar->color = bar;
  rig.world.Frames(1);
  rig.StartWith(30);
  for (int piece = 1; piece < 30; ++piece) rig.CollectOne();
  EXPECT_FALSE(badge->activeSelf()) << "not before the floor is clean";
  rig.CollectOne();
  EXPECT_TRUE(badge->activeSelf());
  float brightest = 0.f;
  // The colour is sampled on every frame and the highest red kept, because the flash rises and
  // falls again and a single look at the end could miss it.
  for (int frame = 0; frame < 50; ++frame) {  // the first 5/6 s
    rig.world.Frames(1);
    brightest = std::max(brightest, rig.game->ProgressBar->color.r);
  }
  EXPECT_GT(brightest, 0.8f) << "the bar flashes white";
  EXPECT_NEAR(badge->GetComponent<ws::RectTransform>()->scale.x, 1.f, 1e-4f) << "popped in";
  // 50 frames and 0.3 s make about 1.13 s since the last piece, so the effect has begun and the
  // badge must have outlasted its start.
  rig.world.Step(0.3);
  EXPECT_EQ(rig.game->ProgressBar->color, bar) << "the flash ends on the bar's own colour";
  EXPECT_TRUE(badge->activeSelf()) << "kept while the effect plays";
  rig.world.Step(CleaningGameManager::kLeaveDelay);
  EXPECT_FALSE(GD::isStadyCam) << "left on the usual timing";
  EXPECT_FALSE(badge->activeSelf());
}

TEST(CleaningGame, APieceTouchedTwiceByTheVacuumCountsOnce) {
  CleaningRig rig;
  rig.world.Frames(1);
  rig.StartWith(30);
  ws::GameObject* vacuum = rig.Make("Vacuum");
  vacuum->AddComponent<ws::SphereCollider>()->isTrigger = true;
  vacuum->AddComponent<VacumeController>();
  // Held as a Ref and not a plain pointer, because the last check asks whether the object still
  // exists after the game has destroyed it.
  ws::Ref<ws::GameObject> piece = rig.game->_CurrentObjects.front();
  // The vacuum is put right on the piece, so the pickup comes from its trigger and not from a
  // direct call to the game.
  vacuum->transform().SetPosition(piece->transform().position());
  rig.world.Step(0.05);
  EXPECT_EQ(rig.game->collectCount, 1) << "the vacuum picked it up";
  EXPECT_EQ(rig.game->_CurrentObjects.size(), 29u);
  // The piece has left the list but still exists for about a second, so a second touch can reach
  // UpdateCount. It must change neither the count nor the list.
  rig.game->UpdateCount(*piece);  // touched again on its way out
  rig.world.Step(0.2);
  EXPECT_EQ(rig.game->collectCount, 1);
  rig.world.Step(1.0);
  EXPECT_FALSE(piece) << "gone a second after collection";
}

TEST(CleaningGame, ANewGameClearsThePiecesOfAnInterruptedOne) {
  CleaningRig rig;
  rig.world.Frames(1);
  rig.StartWith(39);
  rig.CollectOne();
  rig.CollectOne();
  // A copy, because the new game refills the list itself. UpdateCount takes a collected piece off
  // the list, so this holds the 39 - 2 = 37 pieces still lying on the floor.
  std::vector<ws::Ref<ws::GameObject>> leftover = rig.game->_CurrentObjects;
  rig.StartWith(30);
  rig.world.Frames(1);
  for (auto& piece : leftover) EXPECT_FALSE(piece);
  EXPECT_EQ(rig.game->_CurrentObjects.size(), 30u);
  EXPECT_EQ(rig.game->collectCount, 0);
  EXPECT_EQ(rig.game->fy, 0);
}

TEST(CleaningGame, TheHintShowsOnlyWhileTheTutorialRuns) {
  // Each value gets its own rig, so neither the preference nor the hint's state carries over from
  // the other pass.
  for (int tutorial_done : {0, 1}) {
    CleaningRig rig;
    rig.prefs().SetInt(pref::kTutorialComplete, tutorial_done);
    ws::GameObject* hint = rig.Make("Hint");
    hint->SetActive(false);
    rig.game->Tutor = hint->ref();
    rig.world.Frames(1);
    rig.StartWith(30);
    EXPECT_EQ(hint->activeSelf(), tutorial_done == 0) << tutorial_done;
    // With the tutorial done the hint was never shown, so this also covers switching off a hint
    // that is already hidden.
    rig.game->OffTutor();
    EXPECT_FALSE(hint->activeSelf());
  }
}

TEST(CleaningGame, AGameWithoutGarbageModelsLogsAndStillHandsTheTrainBack) {
  CleaningRig rig;
  rig.game->Garbadge.clear();
  rig.world.Frames(1);
  // The check compares against the count so far, as lines logged earlier would make an absolute
  // number meaningless.
  const std::size_t errors = ws::Log::ErrorLines();
  rig.game->SetGame(rig.zone, true);
  EXPECT_GT(ws::Log::ErrorLines(), errors) << "the scene data is missing, and the log says so";
  EXPECT_TRUE(rig.game->_CurrentObjects.empty());
  // With no pieces there is no last one to trigger the end, so the game has to finish by itself.
  // The four seconds only keep a stuck game from hanging the test.
  ASSERT_TRUE(rig.world.StepUntil([&] { return !GD::isStadyCam; }, 4.0));
  EXPECT_TRUE(rig.zone->isTrainReady);
}

}  // namespace
