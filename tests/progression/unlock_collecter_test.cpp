// Unlock pads: paying in steps across visits and launches, the entry wait, the purse never
// going below nothing, completion in the paying step, the reveal after a restart, the cameras
// coming back, and the one tutorial step a pad finishes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GD.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Scene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "platform/services/Haptics.h"
#include "platform/services/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "progression/StarController.h"
#include "progression/UnlockCollecter.h"
#include "support/World.h"
#include "tutorial/TutorialManager.h"

namespace {

// The pad object sits at height 0 with its trigger centred 1 above it, so a player at height 1 is
// in the middle of the box.
constexpr ws::Vec3 kPadAt{10.f, 1.f, 0.f};
constexpr ws::Vec3 kAway{-50.f, 1.f, -50.f};
constexpr ws::Vec3 kInside{30.f, 1.f, 20.f};
constexpr double kEntryWait = 1.0;
// Cases size their waits from this: 100 coins take 100 * 0.02 = 2 s, on top of the entry wait.
constexpr double kStep = 0.02;  // one coin a physics step

// The frame's player with a mover and a follow camera, and one pad named "Pad" whose settings
// a case fills in before the pad wakes.
struct PadRig {
  // Declared before the reference below because members initialise in declaration order: world
  // binds to *owned_world, which must exist by then.
  std::unique_ptr<wstest::World> owned_world;
  wstest::World& world;
  PlayerController* player = nullptr;
  ws::GameObject* follow = nullptr;
  ws::GameObject* pad_object = nullptr;
  ws::GameObject* generated = nullptr;
  UnlockCollecter* pad = nullptr;
  ws::Text* label = nullptr;

  // Delegates with no data folder, so the world is built from the options alone.
  explicit PadRig(const std::function<void(UnlockCollecter&)>& setup = {},
                  const wstest::WorldOptions& options = {})
      : PadRig(nullptr, setup, options) {}
  // A case that restarts the game builds two rigs on the same folder, one after the other. The
  // options must also turn memory_preferences off, or the store is not the one a restart reads
  // back.
  PadRig(const std::string* data_dir, const std::function<void(UnlockCollecter&)>& setup,
         const wstest::WorldOptions& options)
      : owned_world(data_dir ? std::make_unique<wstest::World>(*data_dir, options)
                             : std::make_unique<wstest::World>(options)),
        world(*owned_world) {
    player = PlayerController::Instance();
    auto* mover = player->gameObject().AddComponent<ws::CharacterMover>();
    player->characterController = mover->ref<ws::CharacterMover>();
    follow = Make("PlayerCamera");
    player->PlayerCamera = follow->ref();
    ws::GameObject* inside = Make("Inside");
    inside->transform().SetPosition(kInside);
    player->PlayerPoseInside = inside->ref();
    // The player starts far from the pad, so no visit begins until a case places it there.
    PlacePlayer(kAway);

    generated = Make("Desk");
    pad_object = Make("Pad");
    pad_object->SetActive(false);  // wakes once its settings are in
    // With the size and centre below, the trigger spans x 8.7 to 11.3 and height 0 to 2. A player
    // 0.5 off the centre is still on the pad, while one moved 2 or more along x has its position
    // outside.
    pad_object->transform().SetPosition({kPadAt.x, 0.f, kPadAt.z});
    auto* trigger = pad_object->AddComponent<ws::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {2.6f, 2.f, 2.6f};
    trigger->center = {0.f, 1.f, 0.f};
    pad = pad_object->AddComponent<UnlockCollecter>();
    label = Make("Price", pad_object)->AddComponent<ws::Text>();
    pad->txt = label->ref<ws::Text>();
    pad->GenerateObj = generated->ref();
    pad->UnlockCount = 30;
    pad->StarCount = 1;
    // Runs after the defaults, so a case can override any of them, and before the pad is
    // activated, so it can also write the preferences the pad will find when it starts.
    if (setup) setup(*pad);
    pad_object->SetActive(true);
    // One frame lets the pad start, so a case can check its label, cameras and objects as soon as
    // the rig is built.
    world.Frames(1);
  }

  ws::Scene& scene() { return world.scene(); }
  ws::PreferenceStore& prefs() { return world.prefs(); }
  ws::GameObject* Make(const std::string& name, ws::GameObject* parent = nullptr) {
    return scene().CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  // Only moves the transform. The pad reacts as the world runs, so a case must step after calling
  // this before it checks anything.
  void PlacePlayer(const ws::Vec3& at) { player->transform().SetPosition(at); }
  int Coins() const { return player->coin(); }
  bool Unlocked() const { return pad->isUnlock; }
};

// Two rigs share one folder, and the inner block ends the first world before the second opens. The
// second rig asks for 250 again in its setup, so a count of 150 can only have come from the store.
TEST(UnlockPad, APriceOf250PaidWith100KeepsTheRest150AcrossARestart) {
  wstest::TempDir dir;
  wstest::WorldOptions disk;
  disk.memory_preferences = false;  // the store a restart reads back
  const std::string path = dir.path();
  auto price_250 = [](UnlockCollecter& p) { p.UnlockCount = 250; };
  {
    PadRig rig(&path, price_250, disk);
    EXPECT_EQ(rig.label->text, "250");
    rig.player->coin(100);
    rig.PlacePlayer(kPadAt);
    // 1 s of waiting, 2 s for 100 coins and 1 s to spare. The spare second would show a pad that
    // kept counting after the purse ran out.
    rig.world.Step(kEntryWait + 100 * kStep + 1.0);
    EXPECT_EQ(rig.pad->Count(), 150);
    EXPECT_EQ(rig.label->text, "150");
    EXPECT_EQ(rig.Coins(), 0) << "an empty purse stops the pad; it never goes below nothing";
    EXPECT_FALSE(rig.Unlocked());
  }
  PadRig again(&path, price_250, disk);
  EXPECT_EQ(again.pad->Count(), 150) << "the price left is stored after every coin";
  EXPECT_EQ(again.label->text, "150");
}

// Arriving with an empty purse settles the whole visit. The 20 coins come at 0.5 s, before the
// entry wait is even over, and still nothing is paid until the player leaves and comes back.
TEST(UnlockPad, SteppingOnWithNoCoinsPaysNothingForTheWholeVisit) {
  PadRig rig;
  rig.player->coin(0);  // a fresh game starts with a few coins
  rig.PlacePlayer(kPadAt);
  rig.world.Step(0.5);
  rig.player->coin(20);  // coins that arrive while standing there do not start the pad
  rig.world.Step(2.0);
  EXPECT_EQ(rig.pad->Count(), 30);
  EXPECT_EQ(rig.Coins(), 20);

  rig.PlacePlayer(kAway);
  // Five physics steps away, so that leaving is noticed and the return counts as a new visit.
  rig.world.Step(0.1);
  rig.PlacePlayer(kPadAt);
  rig.world.Step(kEntryWait - 0.1);
  EXPECT_EQ(rig.pad->Count(), 30) << "a new visit waits a second again";
  // The wait has 0.1 s left, which leaves about 0.9 s, or 45 steps, for paying. The 20 coins run
  // out well before that, and the price goes from 30 to 10.
  rig.world.Step(1.0);
  EXPECT_EQ(rig.pad->Count(), 10);
  EXPECT_EQ(rig.Coins(), 0);
}

// The first visit ends inside the entry wait and the second in the middle of paying. Price and
// purse are both too large to run out here, so only stepping off can stop the payment.
TEST(UnlockPad, SteppingOffStopsThePaymentAndKeepsWhatWasPaid) {
  PadRig rig([](UnlockCollecter& p) { p.UnlockCount = 500; });
  rig.player->coin(300);
  rig.PlacePlayer(kPadAt);
  rig.world.Step(kEntryWait - 0.1);
  rig.PlacePlayer(kAway);
  rig.world.Step(2.0);
  EXPECT_EQ(rig.pad->Count(), 500) << "off within the first second: nothing paid, nothing later";

  rig.PlacePlayer(kPadAt);
  rig.world.Step(kEntryWait + 0.5);
  rig.PlacePlayer(kAway);
  rig.world.Step(0.1);
  // About 25 coins go in half a second, but the exact number depends on how steps fall, so the
  // case checks the balance instead: with 475 left, 25 were paid and the purse must hold 300 - 25
  // = 275.
  const int left = rig.pad->Count();
  EXPECT_LT(left, 500);
  EXPECT_EQ(rig.Coins(), 300 - (500 - left)) << "one coin for each step of price";
  rig.world.Step(2.0);
  EXPECT_EQ(rig.pad->Count(), left);
  EXPECT_FALSE(rig.pad->isUnload);
}

// Completion happens in the step of the last coin; the player is nudged 2 along x away from it.
TEST(UnlockPad, TheLastCoinCompletesThePadInItsOwnStep) {
  struct Case {
    float offset;  // player's x against the pad's
    float pushed;  // where the push leaves it, against the pad's x
  };
  // The push goes to the side the player stands on, and a player exactly on the centre goes
  // towards positive x. From 0.5 it ends at 2.5, from -0.5 at -2.5.
  for (const Case& c : {Case{0.f, 2.f}, Case{0.5f, 2.5f}, Case{-0.5f, -2.5f}}) {
    SCOPED_TRACE("player at pad x + " + std::to_string(c.offset));
    PadRig rig([](UnlockCollecter& p) {
      p.m_UlockEventValue = "desk";
      p.StarCount = 2;
    });
    auto* stars = rig.Make("Stars")->AddComponent<StarController>();
    rig.player->coin(100);
    // The count is not tied to this rig's world and may include earlier cases, so only the
    // difference is checked.
    const int heavy = ws::Haptics::Count(ws::HapticImpact::kHeavy);
    rig.PlacePlayer({kPadAt.x + c.offset, kPadAt.y, kPadAt.z});
    // Stops at the step that brings the price to 0, and nothing steps the world before the checks
    // on the push, the reveal and the purse. A completion one step late would fail them. The 30
    // coins need about 1.6 s of the 3 s allowed.
    ASSERT_TRUE(rig.world.StepUntil([&] { return rig.pad->Count() == 0; }, 3.0));
    EXPECT_EQ(rig.prefs().GetString(pref::PadUnlocked("Pad")), pref::PadUnlocked("Pad"));
    EXPECT_EQ(ws::Haptics::Count(ws::HapticImpact::kHeavy), heavy + 1);
    EXPECT_NEAR(rig.player->transform().position().x, kPadAt.x + c.pushed, 1e-4f);
    EXPECT_TRUE(rig.Unlocked());
    EXPECT_FALSE(rig.pad_object->activeSelf()) << "the pad goes once it is bought";
    EXPECT_TRUE(rig.generated->activeSelf());
    EXPECT_EQ(rig.Coins(), 70);
    // Time for the bought object to finish growing and for the stars to arrive. The purse is read
    // again afterwards to show that nothing more was charged.
    rig.world.Step(1.0);
    EXPECT_NEAR(rig.generated->transform().localScale().x, 1.f, 1e-4f) << "grown to full size";
    EXPECT_EQ(rig.Coins(), 70);
    EXPECT_EQ(stars->Star(), 2) << "the pad's stars were sent to the counter";
  }
}

// The unlocked mark and a price of 0 are stored under the pad's name before it wakes, as if bought
// in an earlier launch. The mark is its own key used as the value, the same string the completion
// case expects to find.
TEST(UnlockPad, ABoughtPadShowsWhatItBoughtAtStartWhateverItsKind) {
  struct Case {
    const char* kind;
    bool tutor;
    bool linked;
  };
  for (const Case& c : {Case{"tutorial", true, false}, Case{"linked", false, true},
                        Case{"plain", false, false}}) {
    SCOPED_TRACE(c.kind);
    // Declared outside the setup so the checks can still reach it after the rig is built.
    ws::GameObject* close_up = nullptr;
    PadRig rig([&](UnlockCollecter& p) {
      p.isTutor = c.tutor;
      p.isLinked = c.linked;
      ws::Services::Prefs().SetString(pref::PadUnlocked("Pad"), pref::PadUnlocked("Pad"));
      ws::Services::Prefs().SetInt(pref::PadPrice("Pad"), 0);
      close_up = p.scene().CreateObject("CloseUp");
      close_up->SetActive(false);
      p.Cam = close_up->ref();
    });
    EXPECT_TRUE(rig.generated->activeSelf());
    EXPECT_FALSE(rig.pad_object->activeSelf());
    EXPECT_FALSE(close_up->activeSelf()) << "a bought pad plays no close-up";
    EXPECT_TRUE(rig.follow->activeSelf());
  }
}

TEST(UnlockPad, ALockedPadShowsItselfOnceAndTheCameraComesBackEvenIfThePadSleeps) {
  for (bool put_to_sleep : {false, true}) {
    SCOPED_TRACE(put_to_sleep ? "pad deactivated during the close-up" : "pad awake");
    ws::GameObject* close_up = nullptr;
    PadRig rig([&](UnlockCollecter& p) {
      close_up = p.scene().CreateObject("CloseUp");
      close_up->SetActive(false);
      p.Cam = close_up->ref();
    });
    EXPECT_TRUE(close_up->activeSelf());
    EXPECT_FALSE(rig.follow->activeSelf());
    EXPECT_FALSE(rig.generated->activeSelf()) << "hidden until bought";
    // Puts the pad to sleep midway through the close-up. By 2.2 s in all, the view must be back
    // with the player either way.
    rig.world.Step(1.0);
    if (put_to_sleep) rig.pad_object->SetActive(false);
    rig.world.Step(1.2);
    EXPECT_FALSE(close_up->activeSelf());
    EXPECT_TRUE(rig.follow->activeSelf()) << "the follow camera must not wait on a sleeping pad";
  }
}

// The special reveal: 2 s under its camera, then the reveal; the view comes back to the player
// whether the player had to walk in or was already inside.
TEST(UnlockPad, TheSpecialRevealGivesTheFollowCameraBackInBothBranches) {
  for (bool already_inside : {false, true}) {
    SCOPED_TRACE(already_inside ? "player already inside" : "player walks in");
    ws::GameObject* effect = nullptr;
    PadRig rig([&](UnlockCollecter& p) {
      p.isSpacialEffect = true;
      p.isStadyPos = true;
      effect = p.scene().CreateObject("EffectCam");
      effect->SetActive(false);
      p.effectCam = effect->ref();
    });
    // Set before paying, since it picks the branch the reveal takes.
    DataManager::Instance()->data.isPlayerInside = already_inside;
    // Capturing starts before the payment, so the line logged on completion is caught and the
    // error count covers the whole reveal.
    ws::ScopedLogCapture log;
    rig.player->coin(30);
    rig.PlacePlayer(kPadAt);
    ASSERT_TRUE(rig.world.StepUntil([&] { return rig.pad->Count() == 0; }, 3.0));
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(rig.follow->activeSelf());
    EXPECT_TRUE(log.Contains(ws::LogLevel::kInfo, "======>>>>> coriutine 00"));
    // 1.9 s and then 0.2 s bracket the 2 s mark: still hidden at 1.9, shown by 2.1.
    rig.world.Step(1.9);
    EXPECT_FALSE(rig.generated->activeSelf()) << "the reveal waits 2 s";
    rig.world.Step(0.2);
    EXPECT_TRUE(rig.generated->activeSelf());
    EXPECT_TRUE(DataManager::Instance()->data.isPlayerInside);
    rig.world.Step(4.1);
    EXPECT_TRUE(rig.follow->activeSelf());
    EXPECT_FALSE(effect->activeSelf());
    const ws::Vec3 at = rig.player->transform().position();
    EXPECT_NEAR(at.x, kInside.x, 1e-3f) << "the player ends inside";
    EXPECT_NEAR(at.z, kInside.z, 1e-3f);
    EXPECT_EQ(log.Count(ws::LogLevel::kError), 0u);
  }
}

// A step named by the pad is finished even when the tutorial is on another one. With no name, the
// current step is finished if it is an unlock step, otherwise nothing is.
TEST(UnlockPad, APaymentFinishesOnlyThePadsOwnTutorialStep) {
  using S = TutorialSteps;
  struct Case {
    const char* own;  // the pad's tutorialStep
    S current;
    std::vector<S> finished;
  };
  const Case cases[] = {
      {"unlock_chairs", S::unlock_station, {S::unlock_chairs}},  // out of order: still its own
      {"unlock_station", S::unlock_station, {S::unlock_station}},
      {"", S::unlock_ticket_machine, {S::unlock_ticket_machine}},
      {"", S::collect_ticket, {}},  // not an unlock step, and the pad names none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("own step '") + c.own + "'");
    PadRig rig([&](UnlockCollecter& p) {
      p.isTutor = true;
      p.tutorialStep = c.own;
    });
    auto* tutorial = rig.Make("Tutorial")->AddComponent<TutorialManager>();
    tutorial->currentStep = c.current;
    rig.player->coin(30);
    rig.PlacePlayer(kPadAt);
    ASSERT_TRUE(rig.world.StepUntil([&] { return rig.Unlocked(); }, 3.0));
    // Compares the whole list, so a step finished twice or an extra one fails too.
    EXPECT_EQ(tutorial->finished(), c.finished);
  }
}

}  // namespace
