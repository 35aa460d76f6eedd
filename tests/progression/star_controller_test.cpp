// Stars: landing stars raise the total one by one, the total passes levels and walks the star
// sequence, and a restart brings back what was reached.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "persistence/DataManager.h"
#include "persistence/GameDataFile.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Haptics.h"
#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"
#include "player/PlayerController.h"
#include "progression/StarController.h"
#include "support/World.h"

namespace {

// A HUD star: a small image that turns as it flies.
class StarTemplate : public ws::ObjectTemplate {
 public:
  const std::string& TemplateName() const override { return name_; }
  ws::GameObject* Build(ws::Scene& s, ws::Transform* parent) const override {
    ws::GameObject* o = s.CreateObject(name_, parent);
    o->AddComponent<ws::RectTransform>()->sizeDelta = {60.f, 60.f};
    o->AddComponent<ws::Image>();
    // The flight lives in this component, so each built star carries its own.
    o->AddComponent<StarAnimation>();
    o->transform().SetLocalScale(ws::Vec3(1.6f));
    return o;
  }

 private:
  // The tests look for flying and landed stars by this name, so it must match the "Star" they
  // search for.
  std::string name_ = "Star";
};

// One step of the star sequence: the total that reaches it, the wait before its objects show, and
// whether they show again at each launch. The defaults mean at once and not at each launch.
struct Entry {
  int stars;
  float delay = 0.f;
  bool every_launch = false;
};

// A HUD canvas with the star bar, a spawn point in the middle, two points to fly through and
// one hidden object per star-sequence entry.
struct StarRig {
  // Held by pointer, because the constructor picks between World's default and one over a given
  // data directory, which lets two rigs in turn share a save.
  std::unique_ptr<wstest::World> world;
  StarController* stars = nullptr;
  ws::Image* fill = nullptr;
  ws::Text* count = nullptr;
  ws::Text* level = nullptr;
  ws::GameObject* counter = nullptr;
  std::vector<ws::GameObject*> revealed;  // entry i's object

  // Only wires the scene; no frame runs here. Tests can still change the record or the
  // controller's lists before Begin lets the controller start.
  StarRig(std::vector<int> thresholds, std::vector<Entry> entries = {},
          const std::string& data_dir = "") {
    world = data_dir.empty() ? std::make_unique<wstest::World>()
                             : std::make_unique<wstest::World>(data_dir);
    ws::GameObject* canvas = Make("Hud");
    canvas->AddComponent<ws::Canvas>();
    ws::GameObject* bar = Ui("StarBar", canvas, {0.f, 800.f});
    counter = Ui("LevelStar", bar, {-150.f, 0.f});
    ws::GameObject* spawn = Ui("Spawn", canvas, {0.f, 0.f});
    ws::GameObject* holder = Make("Stars", canvas);
    stars = holder->AddComponent<StarController>();
    stars->starValue = std::move(thresholds);
    stars->StarObj = std::make_shared<StarTemplate>();
    stars->generatePOse = spawn->ref();
    stars->coinPoses = {Ui("PointA", canvas, {-200.f, 100.f})->ref(),
                        Ui("PointB", canvas, {200.f, 100.f})->ref()};
    // The counter is both the place the stars fly to and the main star, so landed positions can be
    // compared with this one object.
    stars->RefPose = counter->ref();
    stars->Mainstar = counter->ref();
    fill = Ui("Fill", bar, {0.f, 0.f})->AddComponent<ws::Image>();
    count = Ui("Count", bar, {0.f, 0.f})->AddComponent<ws::Text>();
    level = Ui("Level", counter, {0.f, 0.f})->AddComponent<ws::Text>();
    stars->fillImage = fill->ref<ws::Image>();
    stars->Star_txt = count->ref<ws::Text>();
    stars->LevelNumber = level->ref<ws::Text>();
    for (size_t i = 0; i < entries.size(); ++i) {
      ws::GameObject* shown = Make("Entry" + std::to_string(i));
      // Hidden to begin with, so an active object in Shown() means the sequence has revealed it.
      shown->SetActive(false);
      revealed.push_back(shown);
      UnlockObjectData data;
      data.UnlockCount = entries[i].stars;
      data.startDelayTime = entries[i].delay;
      data.isOnNextTime = entries[i].every_launch;
      data.OnObejcts = {shown->ref()};
      stars->unlockObjectData.push_back(data);
    }
  }

  ws::Scene& scene() { return world->scene(); }
  // A live reference to the record in memory. Stars and levels written through it before Begin act
  // as a loaded save.
  GameData& record() { return DataManager::Instance()->data; }
  void Begin() { world->Frames(1); }  // the controller's start step
  ws::GameObject* Make(const std::string& name, ws::GameObject* parent = nullptr) {
    return scene().CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  ws::GameObject* Ui(const std::string& name, ws::GameObject* parent, ws::Vec2 at) {
    ws::GameObject* o = Make(name, parent);
    auto* rect = o->AddComponent<ws::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = {80.f, 80.f};
    return o;
  }
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (ws::GameObject* o : revealed) out.push_back(o->activeSelf());
    return out;
  }
  // Reads back what is on disk, not the record in memory. An unreadable file fails the test and
  // yields a default record, so the caller can go on without a crash.
  GameData Saved() {
    // Saves may still be on their way to the file; reading without this wait could return an older
    // state.
    DataManager::Instance()->WaitForSaves();
    std::string error;
    auto bytes = ws::ReadWholeFile(world->SavePath());
    auto data = bytes ? DecodeGameData(*bytes, error) : std::nullopt;
    EXPECT_TRUE(data) << "no readable save file: " << error;
    return data ? *data : GameData{};
  }
};

struct Hud {
  float fill;
  std::string count;
  std::string level;
};

void ExpectHud(const StarRig& rig, const Hud& hud, const std::string& when) {
  EXPECT_NEAR(rig.fill->fillAmount, hud.fill, 1e-5f) << when;
  EXPECT_EQ(rig.count->text, hud.count) << when;
  EXPECT_EQ(rig.level->text, hud.level) << when;
}

// The fill is the total over the current threshold: 9/10 = 0.9, then at 10 stars the next level
// starts and 10/25 = 0.4. The level shown is the stored index plus one. With three thresholds the
// index stops at 2, so 51 stars keep the fill at 1 although the text reads 51/50.
TEST(StarController, TheBarTheCountAndTheLevelFollowTheTotalAndStopAtTheTop) {
  StarRig rig({10, 25, 50});
  rig.record().StarCount = 9;
  rig.Begin();
  ASSERT_EQ(StarController::instance.get(), rig.stars);
  ExpectHud(rig, {0.9f, "9/10", "1"}, "9 stars");
  rig.stars->Star(10);
  ExpectHud(rig, {0.4f, "10/25", "2"}, "the first threshold");
  EXPECT_EQ(rig.record().UnlockStarLevel, 1);
  EXPECT_EQ(rig.Saved().UnlockStarLevel, 1) << "passing a level writes the save file";

  rig.stars->Star(50);
  ExpectHud(rig, {1.f, "50/50", "3"}, "the last threshold");
  rig.stars->Star(51);
  ExpectHud(rig, {1.f, "51/50", "3"}, "past the last threshold the level stays at the top");
  EXPECT_EQ(rig.record().UnlockStarLevel, 2);
}

// Out-of-range records are pulled into range at the start. A level of 7 becomes index 2, shown as
// 3; with 3 stars the fill is 3/50 = 0.06. The largest int is cut to 1000000, so adding a star
// cannot overflow, and negative values become 0.
TEST(StarController, ASaveBeyondThisStationLoadsAtItsTop) {
  struct Case {
    const char* what;
    int stars, level, reached;
    Hud hud;
  } cases[] = {
      {"a level past the thresholds", 60, 7, 0, {1.f, "60/50", "3"}},
      {"a level far past them", 3, 1 << 30, 0, {0.06f, "3/50", "3"}},
      {"a total no station hands out", 2147483647, 2, 5, {1.f, "1000000/50", "3"}},
      {"a damaged negative record", -5, -3, -1, {0.f, "0/10", "1"}},
  };
  for (const Case& c : cases) {
    StarRig rig({10, 25, 50}, {{5}, {20}});
    rig.record().StarCount = c.stars;
    rig.record().UnlockStarLevel = c.level;
    rig.record().currentUnlock = c.reached;
    rig.Begin();
    rig.world->Frames(2);
    ExpectHud(rig, c.hud, c.what);
    // Star() reads the total and Star(n) sets it, so this adds one to the corrected total, not to
    // the damaged one.
    rig.stars->Star(rig.stars->Star() + 1);  // and play goes on
    EXPECT_LE(rig.record().UnlockStarLevel, 2) << c.what;
    // The position counts the entries passed, so with two entries it may equal 2 but not exceed
    // it.
    EXPECT_LE(rig.record().currentUnlock, 2) << c.what;
  }
}

// Without thresholds there is nothing to divide by or to show after a slash, so the text is the
// bare total. Without points to fly through, the stars must still reach the counter and count.
TEST(StarController, NoThresholdsAndNoPointsStillCount) {
  StarRig rig({});
  rig.stars->coinPoses.clear();
  rig.Begin();
  rig.stars->CoinUpdate(2);
  EXPECT_TRUE(rig.world->StepUntil([&] { return rig.stars->Star() == 2; }, 5.0));
  EXPECT_EQ(rig.count->text, "2");
}

TEST(StarController, ABurstAddsOneStarAtEachLandingAndSavesIt) {
  StarRig rig({10, 25});
  rig.Begin();
  // The haptics count may hold taps from before this test, so only the difference is compared at
  // the end.
  const int haptics_before = ws::Haptics::Count(ws::HapticImpact::kLight);
  rig.stars->CoinUpdate(3);
  // A burst of zero or fewer launches nothing: the total must end at 3 with no star in flight.
  rig.stars->CoinUpdate(0);
  rig.stars->CoinUpdate(-2);

  std::vector<double> landed_at;
  int last = 0;
  // The frame limit ends the loop if a star never lands; the size check after it then reports the
  // failure.
  for (int frame = 0; frame < 4 * 60 && rig.stars->Star() < 3; ++frame) {
    rig.world->Frames(1);
    if (rig.stars->Star() != last) {
      EXPECT_EQ(rig.stars->Star(), last + 1) << "one star per landing";
      last = rig.stars->Star();
      landed_at.push_back(rig.scene().clock().time);
    }
    if (frame == 60) {  // past the first leg: the first star has merged into the counter
      // The counter already holds its level text, so more than one child means a star has been
      // moved under it.
      EXPECT_GT(rig.counter->transform().childCount(), 1)
          << "the first star should hang under the HUD counter on its second leg";
    }
  }
  ASSERT_EQ(landed_at.size(), 3u) << "a burst of 3 never finished";
  EXPECT_NEAR(landed_at[0], 1.6, 0.05) << "0.6 s out and 1 s in";
  // Three stars leave two gaps of 0.1 s between the first landing and the third.
  EXPECT_NEAR(landed_at[2] - landed_at[0], 0.2, 0.05) << "0.1 s between stars";
  rig.world->Frames(2);
  EXPECT_EQ(rig.stars->StarsInFlight(), 0);
  EXPECT_EQ(rig.scene().FindIncludingInactive("Star"), nullptr) << "a landed star is destroyed";
  EXPECT_EQ(ws::Haptics::Count(ws::HapticImpact::kLight) - haptics_before, 3);
  EXPECT_EQ(rig.count->text, "3/10");
  EXPECT_EQ(rig.Saved().StarCount, 3) << "each landing writes the save file";
}

// Five stars share two points, so the later ones have an index beyond the list and must still get
// a valid path.
TEST(StarController, AStarLandsOnTheCounterEvenFromAPointPastTheList) {
  StarRig rig({100});
  rig.Begin();
  rig.stars->CoinUpdate(5);  // two points for five stars
  ws::Vec2 landing{0.f};
  bool seen = false;
  while (rig.stars->Star() < 5 && rig.scene().clock().time < 5.0) {
    rig.world->Frames(1);
    for (ws::Transform* t : rig.counter->transform().children()) {
      // The level text is a child of the counter too and would otherwise be taken for a star.
      if (t->gameObject().name != "Star") continue;
      // Overwritten each frame, so it ends as the place of the last star seen before it was
      // destroyed. Screen placement is used on both sides, because star and counter have different
      // parents and scales. The tolerance of 20 covers the remaining step to the landing.
      landing = ws::UiLayout::PlacementOf(t->gameObject(), ws::Input::ScreenSize()).Center();
      seen = true;
    }
  }
  EXPECT_EQ(rig.stars->Star(), 5);
  ASSERT_TRUE(seen);
  ws::Vec2 target = ws::UiLayout::PlacementOf(*rig.counter, ws::Input::ScreenSize()).Center();
  EXPECT_NEAR(landing.x, target.x, 20.f) << "the last star seen should sit on the counter";
  EXPECT_NEAR(landing.y, target.y, 20.f);
}

// Both entries are reached in the same frame and wait 2 s, so at 1.9 s nothing shows and at 2.1 s
// both do. The position moves to 2 at once, while the objects follow later; each wait must
// therefore remember its own entry instead of reading the current position.
TEST(StarController, EachEntryShowsItsOwnObjectsAfterItsDelay) {
  StarRig rig({100}, {{2, 2.f}, {3, 2.f}, {10, 0.f}});
  rig.Begin();
  rig.stars->Star(2);
  rig.stars->Star(3);  // the second entry, within the first's delay
  EXPECT_EQ(rig.record().currentUnlock, 2);
  rig.world->Step(1.9);
  EXPECT_EQ(rig.Shown(), (std::vector<bool>{false, false, false})) << "shown before the delay";
  rig.world->Step(0.2);
  EXPECT_EQ(rig.Shown(), (std::vector<bool>{true, true, false}))
      << "two entries reached within one delay should each show their own objects";
  EXPECT_EQ(rig.Saved().currentUnlock, 2) << "the sequence position is saved when they show";
}

TEST(StarController, ARestartShowsEveryLaunchEntriesAndTheLatestAgain) {
  // Outlives both rigs, so the second one finds the first one's save.
  wstest::TempDir dir;
  {
    StarRig rig({100}, {{1, 0.f, true}, {2}, {3}, {9}}, dir.path());
    rig.Begin();
    rig.stars->CoinUpdate(3);
    ASSERT_TRUE(rig.world->StepUntil([&] { return rig.stars->Star() == 3; }, 5.0));
    rig.world->Step(0.1);
    EXPECT_EQ(rig.Shown(), (std::vector<bool>{true, true, true, false}));
    // Called for its wait: the save must be on disk before this world ends and the next one reads
    // it.
    rig.Saved();
  }
  StarRig again({100}, {{1, 0.f, true}, {2}, {3}, {9}}, dir.path());
  again.Begin();
  EXPECT_EQ(again.stars->Star(), 3);
  EXPECT_EQ(again.count->text, "3/100");
  // Of the entries at 1, 2, 3 and 9 stars, the first returns because it is marked for every launch
  // and the third because it is the latest reached. The second was shown once and is neither; the
  // fourth was not reached.
  EXPECT_EQ(again.Shown(), (std::vector<bool>{true, false, true, false}))
      << "the every-launch entry and the latest reached one come back";
}

TEST(StarController, TheLKeyAddsAStarOnlyWithDebugKeysOn) {
  for (bool debug : {false, true}) {
    StarRig rig({10});
    rig.Begin();
    ws::Input::SetDebugKeys(debug);
    ws::Input::SetKey(ws::Key::kL, true);
    rig.world->Frames(3);  // held: one press
    ws::Input::SetKey(ws::Key::kL, false);
    // One frame with the key up, so the next press counts as a new one. That makes two presses in
    // all, and two stars.
    rig.world->Frames(1);
    ws::Input::SetKey(ws::Key::kL, true);
    rig.world->Frames(1);
    ws::Input::SetKey(ws::Key::kL, false);
    ws::Input::SetDebugKeys(false);
    EXPECT_EQ(rig.stars->Star(), debug ? 2 : 0) << (debug ? "debug keys on" : "debug keys off");
  }
}

// Index i of the pieces, walls and cameras belongs to stored level i + 1: at level 0 nothing is
// revealed, at 2 stars index 0 and at 4 stars index 1. Each reveal turns a piece on and a wall
// off, but only the first runs a camera shot.
TEST(StarController, ALevelRevealShowsItsCameraOnceAndGivesTheFollowCameraBack) {
  StarRig rig({2, 4, 8});
  ws::GameObject* follow = rig.Make("FollowCamera");
  PlayerController::Instance()->PlayerCamera = follow->ref();
  std::vector<ws::GameObject*> pieces, walls, cameras;
  for (int i = 0; i < 2; ++i) {
    pieces.push_back(rig.Make("Piece" + std::to_string(i)));
    walls.push_back(rig.Make("Wall" + std::to_string(i)));
    cameras.push_back(rig.Make("Camera" + std::to_string(i)));
    pieces.back()->SetActive(false);
    cameras.back()->SetActive(false);
    rig.stars->UnlockObjects.push_back(pieces.back()->ref());
    rig.stars->Walls.push_back(walls.back()->ref());
    rig.stars->cameras.push_back(cameras.back()->ref());
  }
  rig.Begin();
  rig.stars->OnUnlockObject();  // level 1 of the station: nothing behind it yet
  EXPECT_FALSE(pieces[0]->activeSelf());

  rig.stars->Star(2);
  rig.stars->OnUnlockObject();
  EXPECT_TRUE(pieces[0]->activeSelf());
  EXPECT_FALSE(walls[0]->activeSelf());
  EXPECT_TRUE(cameras[0]->activeSelf());
  EXPECT_FALSE(follow->activeSelf());
  // Moves the level to 2 in mid-shot. The end of the shot must still switch off camera 0, so it
  // has to keep the index it began with.
  rig.stars->Star(4);  // a level passed while the shot runs
  rig.world->Step(1.25);
  EXPECT_TRUE(follow->activeSelf()) << "the follow camera should come back after the shot";
  EXPECT_FALSE(cameras[0]->activeSelf()) << "the shot's own camera should end, not the new level's";

  rig.stars->OnUnlockObject();
  EXPECT_TRUE(pieces[1]->activeSelf());
  EXPECT_FALSE(walls[1]->activeSelf());
  EXPECT_FALSE(cameras[1]->activeSelf()) << "the camera shot is shown the first time only";
}

TEST(StarController, NormalPlayLogsNoErrors) {
  // Starts before the rig is built, so errors logged during the wiring and the start are caught as
  // well.
  ws::ScopedLogCapture log;
  StarRig rig({2, 4}, {{1}, {3, 0.5f}});
  rig.Begin();
  rig.stars->CoinUpdate(6);
  // The sixth star leaves 0.5 s after the first and lands at about 2.1 s, so 3 s covers the whole
  // burst and the delayed entry. Six stars also go past the last threshold of 4.
  rig.world->Step(3.0);
  EXPECT_EQ(rig.stars->Star(), 6);
  std::vector<std::string> errors;
  // Lines with this marker are left out of the count. The rest are gathered into a list, so a
  // failure prints the messages themselves.
  for (const std::string& line : log.Lines(ws::LogLevel::kError))
    if (line.find("Path,,,,") == std::string::npos) errors.push_back(line);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
