// The player's upgrade kiosk: out of the station until bought, then open for good ("UG"), its
// close-up once when bought, the plate's wait and fill before the screen opens with its rows set
// up, and the kiosk in the real station from its unlock pad to a level bought on its screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameSettings.h"
#include "persistence/PrefKeys.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "progression/UnlockCollecter.h"
#include "staff/HireRoles.h"
#include "support/OpenStation.h"
#include "support/WalkingPlayer.h"
#include "ui/UIController.h"
#include "upgrades/CounterRig.h"
#include "upgrades/PlayerAndAIUpgrade.h"
#include "upgrades/UpgradeCounter.h"

namespace {

// The plate position shares the kiosk's x and z, so moving the player there puts it over the zone.
// The away position lies 70 units off in x and 50 in z, so a rig starts with the player nowhere
// near the plate.
const ws::Vec3 kCounterAt{20.f, 0.f, 0.f};
const ws::Vec3 kOnPlate{20.f, 1.f, 0.f};
const ws::Vec3 kAway{-50.f, 1.f, -50.f};

// The frame's player with a collider and a follow camera, a screen manager holding the upgrade
// screen with the player's two rows, and the kiosk.
struct CounterRig {
  // Owns everything the rig points at: the raw pointers below belong to objects in this world's
  // scene and are good only while it lives.
  std::unique_ptr<wstest::World> world;
  PlayerController* player = nullptr;
  UIController* ui = nullptr;
  UIScreen* screen = nullptr;
  PlayerAndAIUpgrade* upgrades = nullptr;
  UpgradeCounter* counter = nullptr;

  // Two rigs given the same folder, one after the other, stand for a restart: the second finds the
  // preferences the first one saved.
  explicit CounterRig(const std::string& data_dir = "") {
    world = wstest::WorldOn(data_dir);
    ws::Scene& s = world->scene();
    player = wstest::WalkingPlayer(s, kAway);

    ws::GameObject* canvas = s.CreateObject("UI");
    canvas->AddComponent<ws::Canvas>();
    ui = canvas->AddComponent<UIController>();
    ui->_initScreen = ScreenType::playerUpgrade;  // shown at once, then hidden below
    ws::GameObject* panel = s.CreateObject("playerUpgrade", &canvas->transform());
    // Kept inactive until its components and row references are in place, so that the panel wakes
    // with its fields set.
    panel->SetActive(false);
    panel->AddComponent<ws::RectTransform>();
    panel->AddComponent<ws::CanvasGroup>();
    screen = panel->AddComponent<UIScreen>();
    upgrades = panel->AddComponent<PlayerAndAIUpgrade>();
    upgrades->playerSpeed = countertest::MakeRow(s, "Speed", Btntype::speed, &panel->transform())->ref<UpgradeButtonVO>();
    upgrades->playerCapacity =
        countertest::MakeRow(s, "Capacity", Btntype::capacity, &panel->transform())->ref<UpgradeButtonVO>();
    panel->SetActive(true);
    // Listed before the first frame runs, so the start step finds the manager's list already
    // filled.
    ui->_allScreens.push_back({screen->ref<UIScreen>(), ScreenType::playerUpgrade});

    ws::GameObject* o = s.CreateObject("Counter");
    o->SetActive(false);
    o->transform().SetPosition(kCounterAt);
    o->transform().SetLocalScale({4.f, 2.f, 4.f});
    auto* zone = o->AddComponent<ws::BoxCollider>();
    zone->isTrigger = true;
    counter = o->AddComponent<UpgradeCounter>();
    counter->MyCollider = zone->ref<ws::Collider>();
    counter->_PAI = upgrades->ref<PlayerAndAIUpgrade>();
    counter->Indicator = s.CreateObject("Plate", &o->transform())->ref();
    counter->fillImage = s.CreateObject("Fill", &o->transform())->AddComponent<ws::Image>()->ref<ws::Image>();
    ws::GameObject* cam = s.CreateObject("Cam", &o->transform());
    // Starts inactive because the tests read this flag as the sign of a close-up; left active, the
    // restart test would take it for a replay.
    cam->SetActive(false);
    counter->Cam = cam->ref();
    o->SetActive(true);
    world->Frames(1);  // start step
    // Has to follow the start step, which runs with this screen as the initial one. Left open, it
    // would make ScreenOpen() true before the player ever reached the plate.
    ui->HideThisScreen(ScreenType::playerUpgrade);
  }

  ws::PreferenceStore& prefs() { return world->prefs(); }
  // Needs both halves of the camera swap: the kiosk's camera on and the player's follow camera
  // off.
  bool CloseUpShown() { return counter->Cam->activeSelf() && !player->PlayerCamera->activeSelf(); }
  // Asks the manager and the screen itself, so a screen that is current but not shown does not
  // count as open.
  bool ScreenOpen() { return ui->_currentScreen == ScreenType::playerUpgrade && screen->shown(); }
};

TEST(UpgradeCounter, AFirstStartWritesZeroAndKeepsTheKioskOutOfTheStation) {
  CounterRig rig;
  ASSERT_TRUE(rig.prefs().HasKey(pref::kUpgradeCounter));
  // The fallback of -1 differs from the expected 0, so an absent key could not pass for a written
  // zero.
  EXPECT_EQ(rig.prefs().GetInt(pref::kUpgradeCounter, -1), 0);
  EXPECT_FALSE(rig.counter->gameObject().activeSelf());
  EXPECT_FALSE(rig.counter->isOpen());
}

TEST(UpgradeCounter, BuyingItShowsItAtOnceAndItsCloseUpOnceAndARestartShowsItWithout) {
  // Declared outside the inner block so the folder outlives the first rig, whose world is gone
  // before the second one opens on the same data.
  wstest::TempDir dir;
  {
    CounterRig rig(dir.path());
    rig.counter->OnUpgradeCounter();
    EXPECT_TRUE(rig.counter->isOpen());
    EXPECT_EQ(rig.prefs().GetInt(pref::kUpgradeCounter), 1);
    // Steps to just short of the nine seconds; the wait below then allows up to 9.2. The hold is
    // timed from the moment the close-up is seen: still there after 1.9 seconds, gone by 2.1.
    rig.world->Step(8.9);
    EXPECT_FALSE(rig.CloseUpShown()) << "the close-up waits nine seconds";
    ASSERT_TRUE(rig.world->StepUntil([&] { return rig.CloseUpShown(); }, 0.3));
    rig.world->Step(1.9);
    EXPECT_TRUE(rig.CloseUpShown()) << "the close-up holds two seconds";
    rig.world->Step(0.2);
    EXPECT_FALSE(rig.counter->Cam->activeSelf());
    EXPECT_TRUE(rig.player->PlayerCamera->activeSelf()) << "the follow camera should be back";
  }
  CounterRig again(dir.path());
  EXPECT_TRUE(again.counter->isOpen()) << "a bought kiosk stays in the station after a restart";
  // Twelve seconds outlast the nine-second wait, so a replay would have shown itself by then.
  EXPECT_FALSE(again.world->StepUntil([&] { return again.counter->Cam->activeSelf(); }, 12.0))
      << "a restart must not replay the close-up";
}

TEST(UpgradeCounter, ThePlateWaitsThenFillsInFiftyStepsAndOpensTheScreenSetUp) {
  CounterRig rig;
  // Built after the rig, since its members take the player and the save from their singletons as
  // it is constructed.
  countertest::Purse purse(*rig.world);
  // Exactly the second entry of the default prices, which is what level 0 pays for its next level,
  // so one purchase empties the purse.
  purse.player->coin(250);
  rig.counter->OnUpgradeCounter();
  rig.world->Frames(1);
  rig.player->transform().SetPosition(kOnPlate);
  rig.world->Step(0.55);
  EXPECT_TRUE(rig.counter->isdicrese);
  EXPECT_EQ(rig.counter->fill(), 0.f) << "no fill during the entry wait";
  // Brackets the opening: 0.55 + 0.95 = 1.5 seconds is too early, and 0.2 more gives 1.7. A 0.6
  // second wait and fifty steps of 0.02 seconds end at 1.6, between the two.
  EXPECT_FALSE(rig.world->StepUntil([&] { return rig.ScreenOpen(); }, 0.95));
  ASSERT_TRUE(rig.world->StepUntil([&] { return rig.ScreenOpen(); }, 0.2))
      << "the meter gains 0.02 a physics step after 0.6 s and opens the screen when full";
  UpgradeButtonVO* speed = rig.upgrades->playerSpeed.get();
  // The label names the level on offer, counted from one: a stored level of 0 shows "2".
  EXPECT_EQ(speed->levelText->text, "2") << "the rows are set up as the screen opens";
  EXPECT_TRUE(speed->_CostBtn->interactable);

  rig.player->transform().SetPosition(kAway);
  rig.world->Frames(2);
  EXPECT_EQ(rig.counter->fill(), 0.f) << "leaving empties the meter";
  EXPECT_FALSE(rig.counter->isUnload);

  // Clicked with the player already off the plate, so the purchase does not depend on standing
  // there.
  speed->_CostBtn->Click();
  rig.world->Step(0.5);
  EXPECT_FALSE(rig.screen->shown()) << "buying closes the screen";
  EXPECT_EQ(purse.levels().SpeedLevel, 1);
  EXPECT_EQ(purse.player->coin(), 0);
}

// The real station: the kiosk's unlock pad opens it, its plate opens the screen, whose rows are
// wired to the player and the runners' pads and stack without gaps.
TEST(UpgradeCounter, InTheStationItsPadOpensItAndItsScreenSellsTheNextLevel) {
  wstest::World world({.station = true});
  wstest::OpenStation(world);  // every pad bought, the kiosk's among them
  ws::Scene& s = world.scene();
  UpgradeCounter* counter = s.FindIncludingInactive("Station/Stations/PlayerUpgradeCounter")->GetComponent<UpgradeCounter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->isOpen()) << "UnlockCounter should open the kiosk (isUpgradeUnlock, _UC)";
  PlayerAndAIUpgrade* upgrades = s.FindIncludingInactive("UI/playerUpgrade")->GetComponent<PlayerAndAIUpgrade>();
  ASSERT_NE(upgrades, nullptr);
  auto* runner_pad = s.FindIncludingInactive("Station/Stations/Desk1/RunnerPad")->GetComponent<TicketFiller>();
  ASSERT_NE(runner_pad, nullptr);
  // Set before the plate opens the screen, because a runner's row decides whether to show when it
  // is set up.
  runner_pad->_gateTicketChecker->isBought = true;  // one runner at work, the other not

  PlayerController* player = PlayerController::Instance();
  const int price = DataManager::Instance()->AllUpdateCost.at(1);
  // Sets the purse rather than adding to it, so whatever opening the station left is replaced and
  // a final 0 proves that exactly the price was charged.
  player->coin(price);
  // Takes the middle of the zone from the collider's own bounds, so the test holds if the kiosk is
  // moved in the station.
  const ws::Aabb zone = counter->MyCollider->bounds();
  const ws::Vec3 plate = (zone.min + zone.max) * 0.5f;
  // The mover is switched off around the jump so that it takes no part in it, then on again for
  // the plate to meet a normal player.
  player->characterController->SetEnabled(false);
  player->transform().SetPosition({plate.x, 0.f, plate.z});
  player->characterController->SetEnabled(true);
  UIScreen* screen = upgrades->GetComponent<UIScreen>();
  ASSERT_TRUE(world.StepUntil([&] { return screen->shown(); }, 3.0)) << "standing on the plate opens the screen";

  UpgradeButtonVO* speed = upgrades->playerSpeed.get();
  EXPECT_EQ(speed->levelText->text, "2");
  EXPECT_EQ(speed->costText->text, std::to_string(price));
  EXPECT_TRUE(upgrades->AI_Helper_1_Capacity->gameObject().activeSelf());
  EXPECT_FALSE(upgrades->_AI_Helper_2_Capacity->gameObject().activeSelf()) << "the second runner is not hired";
  const float step = upgrades->rowStep;
  const float first = upgrades->playerSpeed->GetComponent<ws::RectTransform>()->anchoredPosition.y;
  // Three rows stand above this one: the player's speed and capacity, then the first runner's
  // capacity. Each step down lowers y, hence the first row's y less three steps.
  EXPECT_FLOAT_EQ(upgrades->_AI_Helper_1_Speed->GetComponent<ws::RectTransform>()->anchoredPosition.y, first - 3 * step)
      << "the shown rows stack from the top";

  speed->_CostBtn->Click();
  EXPECT_EQ(player->_playerVo->SpeedLevel, 1);
  EXPECT_EQ(player->coin(), 0);
  ASSERT_TRUE(world.StepUntil([&] { return !screen->shown(); }, 1.0)) << "buying closes the screen";
}

// The kiosk's board and its screen's texts follow a change of language at once, as every other
// text of the station does, not only the next time the screen opens.
TEST(UpgradeCounter, ItsTextsFollowAChangeOfLanguageWhileShown) {
  wstest::World world({.station = true});
  wstest::OpenStation(world);
  ws::Scene& s = world.scene();
  ws::Text* board = s.FindIncludingInactive("Station/Stations/PlayerUpgradeCounter/Sign/Text")->GetComponent<ws::Text>();
  ws::Text* title = s.FindIncludingInactive("UI/playerUpgrade/Panel/Title")->GetComponent<ws::Text>();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(board->text, "UPGRADE");
  // Changes a copy of the current settings, so only the language differs when they are set.
  PlayerSettings settings = GameSettings::Current();
  settings.language = Language::Hindi;
  GameSettings::Set(settings);
  // No frame is stepped after the change, so both texts must already have followed by the time Set
  // returns. Nothing here opens the screen either, so its title cannot be relying on that.
  EXPECT_EQ(board->text, "अपग्रेड");
  EXPECT_EQ(title->text, "अपग्रेड");
  // The settings are not part of this world, so Hindi would carry over into later tests of the
  // same process. The ASSERT checks come before the change, so a failure there leaves nothing to
  // undo.
  GameSettings::Reset();
}

}  // namespace
