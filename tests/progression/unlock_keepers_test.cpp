// The sequence keepers: the left side brings out one object per upgrade and stops at its list's
// end, the right side waits for its counted payments and brings back what it showed after a
// restart, and a close-up never fights a mini-game for the view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GD.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Scene.h"
#include "player/PlayerController.h"
#include "progression/UnlockUpgradeManager.h"
#include "support/World.h"

namespace {

constexpr double kCloseUpDelay = 6.0;
constexpr double kCloseUpLength = 1.2;

// A keeper of `count` hidden objects, each with a hidden close-up camera, and the player's
// follow camera.
template <class Keeper>
struct KeeperRig {
  std::unique_ptr<wstest::World> world;
  Keeper* keeper = nullptr;
  ws::GameObject* follow = nullptr;
  std::vector<ws::GameObject*> objects;
  std::vector<ws::GameObject*> cameras;

  KeeperRig(int count, int start_count, const std::string* data_dir = nullptr) {
    wstest::WorldOptions options;
    options.memory_preferences = data_dir == nullptr;
    world = data_dir ? std::make_unique<wstest::World>(*data_dir, options)
                     : std::make_unique<wstest::World>(options);
    ws::Scene& scene = world->scene();
    follow = scene.CreateObject("PlayerCamera");
    PlayerController::Instance()->PlayerCamera = follow->ref();
    ws::GameObject* holder = scene.CreateObject("Keeper");
    holder->SetActive(false);
    keeper = holder->AddComponent<Keeper>();
    keeper->StartUnlockCount = start_count;
    for (int i = 0; i < count; ++i) {
      objects.push_back(scene.CreateObject("Object" + std::to_string(i)));
      objects.back()->SetActive(false);
      cameras.push_back(scene.CreateObject("Cam" + std::to_string(i)));
      cameras.back()->SetActive(false);
      keeper->UnlockObjects.push_back(objects.back()->ref());
      keeper->Cameras.push_back(cameras.back()->ref());
    }
    holder->SetActive(true);
    world->Frames(2);
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (auto* o : objects) shown.push_back(o->activeSelf());
    return shown;
  }
  int Position() const { return world->prefs().GetInt(pref::UnlockIndex("Keeper"), -1); }
};

TEST(UnlockKeepers, LeftSideRevealsOnePerUpgradeAndStopsAtTheEnd) {
  KeeperRig<UnlockUpgradeManager> rig(4, 0);
  EXPECT_EQ(rig.Position(), 1);
  EXPECT_EQ(rig.Shown(), (std::vector<bool>{true, true, false, false}));

  rig.keeper->IncreseCount();
  EXPECT_EQ(rig.Shown(), (std::vector<bool>{true, true, true, false}));
  // The close-up comes 6 s later and lasts 1.2 s, the follow camera off meanwhile.
  rig.world->Step(kCloseUpDelay - 0.3);
  EXPECT_FALSE(rig.cameras[2]->activeSelf());
  rig.world->Step(0.5);
  EXPECT_TRUE(rig.cameras[2]->activeSelf());
  EXPECT_FALSE(rig.follow->activeSelf());
  rig.world->Step(kCloseUpLength);
  EXPECT_FALSE(rig.cameras[2]->activeSelf());
  EXPECT_TRUE(rig.follow->activeSelf());

  rig.keeper->IncreseCount();
  rig.keeper->IncreseCount();  // stores 4, reveals nothing
  EXPECT_EQ(rig.Position(), 4);
  rig.keeper->IncreseCount();  // past the end: nothing changes
  EXPECT_EQ(rig.Position(), 4);
  EXPECT_EQ(rig.Shown(), (std::vector<bool>{true, true, true, true}));
}

TEST(UnlockKeepers, RightSideStartsAfterItsPaymentsAndComesBackAfterARestart) {
  wstest::TempDir dir;
  {
    KeeperRig<UnlockUpgradeManager_RIght> rig(3, 2, &dir.path());
    EXPECT_EQ(rig.Shown(), (std::vector<bool>{false, false, false}));
    rig.keeper->UnlockCOunt();
    EXPECT_EQ(rig.Shown(), (std::vector<bool>{false, false, false}));
    rig.keeper->UnlockCOunt();
    EXPECT_EQ(rig.Shown(), (std::vector<bool>{false, true, false}));
    rig.world->Step(kCloseUpDelay + 0.2);
    EXPECT_TRUE(rig.cameras[1]->activeSelf());
    rig.keeper->IncreseCount();
    EXPECT_EQ(rig.Shown(), (std::vector<bool>{false, true, true}));
    rig.world->Step(kCloseUpDelay + kCloseUpLength + 0.5);
  }
  // The next launch shows everything up to the position at once, not only the last object.
  KeeperRig<UnlockUpgradeManager_RIght> again(3, 2, &dir.path());
  EXPECT_EQ(again.Shown(), (std::vector<bool>{true, true, true}));
}

TEST(UnlockKeepers, CloseUpIsSkippedWhileAMiniGameHoldsTheView) {
  KeeperRig<UnlockUpgradeManager> rig(3, 0);
  GD::isStadyCam = true;
  rig.keeper->IncreseCount();
  rig.world->Step(kCloseUpDelay + 0.5);
  GD::isStadyCam = false;
  EXPECT_TRUE(rig.objects[2]->activeSelf());
  EXPECT_FALSE(rig.cameras[2]->activeSelf());
  EXPECT_TRUE(rig.follow->activeSelf());
}

// A damaged preference file may hold any number: a negative position reads as the start.
TEST(UnlockKeepers, ANegativeStoredPositionReadsAsTheStart) {
  KeeperRig<UnlockUpgradeManager> rig(3, 0);
  rig.world->prefs().SetInt(pref::UnlockIndex("Keeper"), -5);
  rig.keeper->startUnlock();
  rig.keeper->IncreseCount();
  EXPECT_EQ(rig.Shown(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(rig.Position(), 1);
}

TEST(UnlockKeepers, GeneralListHidesAtOnceAndShowsItsFirstObjectLater) {
  KeeperRig<UnlockMnager> rig(2, 0);
  for (auto* o : rig.objects) o->SetActive(true);
  rig.keeper->Reset();
  EXPECT_EQ(rig.Shown(), (std::vector<bool>{false, false}));
  rig.keeper->OnUnlockedObjects();
  EXPECT_EQ(rig.Shown(), (std::vector<bool>{true, false}));
}

}  // namespace
