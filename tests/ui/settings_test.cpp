// The settings panel: every choice survives a restart and takes effect at once; opening the
// panel pauses the station and closing it resumes exactly; "Reset progress" asks first and
// then starts the station afresh, keeping the player's settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "bot/AutoplayBot.h"
#include "core/GameSettings.h"
#include "core/HapticManager.h"
#include "persistence/DataManager.h"
#include "persistence/PlayerSettingsStore.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Haptics.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLayout.h"
#include "player/PlayerController.h"
#include "passengers/AI.h"
#include "support/OpenStation.h"
#include "support/World.h"
#include "tutorial/TutorialManager.h"
#include "ui/SettingsPanel.h"
#include "ui/Strings.h"
#include "ui/UIController.h"

namespace {

constexpr double kPastTheSplash = 10.0;  // the loading screen and the hand-over take 6 s
constexpr double kSplashFading = 1.0;    // the splash's closing tweens, still over the HUD
constexpr double kPanelOpening = 0.5;    // the panel grows in over 0.25 s
const wstest::WorldOptions kOnDisk{.memory_preferences = false, .station = true};
const wstest::WorldOptions kInMemory{.station = true};

SettingsPanel* PanelOf(ws::Scene& scene) {
  std::vector<SettingsPanel*> found = scene.FindObjectsOfType<SettingsPanel>(true);
  return found.empty() ? nullptr : found.front();
}

UIController* ScreensOf(ws::Scene& scene) {
  std::vector<UIController*> found = scene.FindObjectsOfType<UIController>(true);
  return found.empty() ? nullptr : found.front();
}

bool OnGameplay(ws::Scene& scene) {
  UIController* ui = ScreensOf(scene);
  return ui && ui->_currentScreen == ScreenType::GamePlayScreen;
}

// Taps a button as a person would: only when it is shown, interactable and on top at its middle.
bool Tap(wstest::World& world, const ws::Button* button) {
  if (!button || !button->isActiveAndEnabled() || !ws::UiLayout::IsInteractable(*button)) return false;
  const ws::UiPlacement at = ws::UiLayout::PlacementOf(button->gameObject(), ws::Input::ScreenSize());
  const ws::Vec2 middle{at.pixels.x + at.pixels.w * 0.5f, at.pixels.y + at.pixels.h * 0.5f};
  if (ws::UiInput::ButtonFor(ws::UiInput::Raycast(world.scene(), middle)) != button) return false;
  ws::Input::PointerDown(middle);
  world.Frames(1);
  ws::Input::PointerUp(middle);
  world.Frames(1);
  return true;
}

void PressEscape(wstest::World& world) {
  ws::Input::SetKey(ws::Key::kEscape, true);
  world.Frames(1);
  ws::Input::SetKey(ws::Key::kEscape, false);
}

// A station up and past its loading screen, with its panel.
SettingsPanel& Ready(wstest::World& world) {
  EXPECT_TRUE(world.StepUntil([&] { return OnGameplay(world.scene()); }, kPastTheSplash))
      << "the splash never handed over to the gameplay screen";
  world.Step(kSplashFading);
  SettingsPanel* panel = PanelOf(world.scene());
  EXPECT_NE(panel, nullptr) << "the station has no settings panel (assets/areas/settings_panel.json)";
  return *panel;
}

// Every passenger made to wait, so patience (counted in frames) runs through the pause.
void AllWaiting(ws::Scene& scene) {
  for (AI* passenger : scene.FindObjectsOfType<AI>()) passenger->isWaiting = true;
}

// Where everything in the station stands, what is switched on and what the player holds.
std::vector<std::string> Snapshot(ws::Scene& scene) {
  std::vector<std::string> lines;
  for (const auto& object : scene.objects()) {
    if (object->destroyed()) continue;
    const ws::Vec3 p = object->transform().position();
    std::ostringstream line;
    line.precision(9);
    line << object->name << " " << p.x << " " << p.y << " " << p.z << " " << object->activeSelf();
    lines.push_back(line.str());
  }
  // Frame-counted rules leave no trace in a position until they fire: their counters too.
  for (AI* passenger : scene.FindObjectsOfType<AI>(true))
    lines.push_back(passenger->gameObject().name + " patience " + std::to_string(passenger->CountVal));
  if (PlayerController* player = PlayerController::Find()) lines.push_back("coins " + std::to_string(player->coin()));
  lines.push_back("time " + std::to_string(scene.clock().time));
  return lines;
}

// The first line where two snapshots part, for the failure message.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return a[i] + "  vs  " + b[i];
  return a.size() == b.size() ? "" : "the object counts differ";
}

// Each test leaves the defaults behind for the tests after it.
struct SettingsTest : ::testing::Test {
  void TearDown() override { GameSettings::Set(PlayerSettings{}); }
};

}  // namespace

using SettingsChoices = SettingsTest;

TEST_F(SettingsChoices, EveryChoiceTappedInThePanelIsThereAfterARestart) {
  wstest::TempDir dir;
  PlayerSettings expected;
  expected.sound = false;
  expected.music = false;
  expected.vibration = false;
  expected.frameCap = PlayerSettings::kBatteryFrameCap;
  expected.language = Language::Hindi;
  {
    wstest::World world(dir.path(), kOnDisk);
    SettingsPanel& panel = Ready(world);
    ASSERT_TRUE(Tap(world, panel.gear.get())) << "the gear cannot be tapped on the gameplay HUD";
    ASSERT_TRUE(panel.isOpen());
    world.Step(kPanelOpening);
    for (const SettingsChoice* choice : {&panel.sound, &panel.music, &panel.vibration, &panel.cap30, &panel.hindi})
      ASSERT_TRUE(Tap(world, choice->button.get())) << "a switch of the open panel cannot be tapped";
    EXPECT_EQ(GameSettings::Current(), expected) << "a tap did not change its setting";
    EXPECT_EQ(panel.sound.label->text, strings::Tr("settings.off", Language::Hindi))
        << "the switch shows its state in the chosen language";
  }
  GameSettings::Set(PlayerSettings{});  // what a new process starts with
  wstest::World again(dir.path(), kOnDisk);
  EXPECT_EQ(GameSettings::Current(), expected) << "the settings were not read back from the store";
  EXPECT_EQ(strings::Tr("settings.resume"), strings::Tr("settings.resume", Language::Hindi));
}

// A language asked on the command line shows for that run only: a switch changed meanwhile is
// stored, the language stays the player's own; a language the player picks in the panel is kept.
TEST_F(SettingsChoices, TheCommandLinesLanguageIsNotStoredButThePlayersPickIs) {
  wstest::TempDir dir;
  struct AskedForThisRun {
    AskedForThisRun() { GameSettings::LanguageForThisRun() = Language::Hindi; }
    ~AskedForThisRun() { GameSettings::LanguageForThisRun().reset(); }
  };
  {
    AskedForThisRun asked;
    wstest::World world(dir.path(), kOnDisk);
    EXPECT_EQ(GameSettings::Current().language, Language::Hindi);
    PlayerSettings quiet = GameSettings::Current();
    quiet.sound = false;
    GameSettings::Set(quiet);
  }
  GameSettings::Set(PlayerSettings{});
  {
    wstest::World world(dir.path(), kOnDisk);
    EXPECT_FALSE(GameSettings::Current().sound) << "the switch changed in that run was not stored";
    EXPECT_EQ(GameSettings::Current().language, Language::English) << "the run's language was stored";
  }
  GameSettings::Set(PlayerSettings{});
  {
    AskedForThisRun asked;
    wstest::World world(dir.path(), kOnDisk);
    SettingsPanel& panel = Ready(world);
    ASSERT_TRUE(Tap(world, panel.gear.get()));
    world.Step(kPanelOpening);
    ASSERT_TRUE(Tap(world, panel.english.button.get()));
    ASSERT_TRUE(Tap(world, panel.hindi.button.get()));
  }
  GameSettings::Set(PlayerSettings{});
  wstest::World again(dir.path(), kOnDisk);
  EXPECT_EQ(GameSettings::Current().language, Language::Hindi) << "the player's own pick was not stored";
}

TEST(SettingsStore, ADamagedValueKeepsItsDefaultAndTheRestStillLoad) {
  struct Case {
    const char* key;
    int number;          // stored as a number unless `text` is given
    const char* text;
  };
  const Case cases[] = {
      {pref::kSettingFrameCap, 45, nullptr},  {pref::kSettingFrameCap, 0, nullptr},
      {pref::kSettingSound, 7, nullptr},      {pref::kSettingMusicVolume, 250, nullptr},
      {pref::kSettingSoundVolume, -3, nullptr}, {pref::kSettingLanguage, 0, "fr"},
      {pref::kSettingLanguage, 1, nullptr},   // a number where the code belongs
  };
  for (const Case& c : cases) {
    ws::MemoryPreferenceStore prefs;
    PlayerSettings others;
    others.vibration = false;  // a good value beside the damaged one
    pref::SavePlayerSettings(prefs, others);
    if (c.text)
      prefs.SetString(c.key, c.text);
    else
      prefs.SetInt(c.key, c.number);
    EXPECT_EQ(pref::LoadPlayerSettings(prefs), others) << c.key << " damaged";
  }
  ws::MemoryPreferenceStore empty;
  EXPECT_EQ(pref::LoadPlayerSettings(empty), PlayerSettings{}) << "a first start has the defaults";
}

TEST_F(SettingsChoices, VibrationOffSilencesTheHapticFacade) {
  wstest::World world(kInMemory);
  world.Step(1.0);
  HapticManager* haptics = HapticManager::Instance();
  for (bool vibration : {true, false}) {
    PlayerSettings s;
    s.vibration = vibration;
    GameSettings::Set(s);
    const int light = ws::Haptics::Count(ws::HapticImpact::kLight);
    const int medium = ws::Haptics::Count(ws::HapticImpact::kMedium);
    const int heavy = ws::Haptics::Count(ws::HapticImpact::kHeavy);
    haptics->lightImpact();
    haptics->mediumImpect();
    haptics->HeavyImpect();
    const int felt = (ws::Haptics::Count(ws::HapticImpact::kLight) - light) +
                     (ws::Haptics::Count(ws::HapticImpact::kMedium) - medium) +
                     (ws::Haptics::Count(ws::HapticImpact::kHeavy) - heavy);
    EXPECT_EQ(felt, vibration ? 3 : 0) << "vibration " << (vibration ? "on" : "off");
  }
}

TEST(SettingsFrameCap, TheWindowIsPacedAtThePlayersCap) {
  struct Case {
    int game, cap, expected;
  };
  const Case cases[] = {{60, 30, 30}, {60, 60, 60}, {-1, 30, 30}, {60, 0, 60}, {-1, 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(FramePacer::Rate(c.game, c.cap), c.expected) << c.game << " capped at " << c.cap;

  // Ten seconds of quick frames at the low cap: 300 frames, not 600.
  using Clock = FramePacer::Clock;
  FramePacer pacer(Clock::time_point{});
  Clock::time_point now{};
  const Clock::time_point end = now + std::chrono::seconds(10);
  int frames = 0;
  while (now < end) {
    ++frames;
    now += std::chrono::microseconds(500);
    now += pacer.Next(now, FramePacer::Rate(60, PlayerSettings::kBatteryFrameCap));
  }
  EXPECT_NEAR(frames, 300, 1);
}

using SettingsPause = SettingsTest;

// Two runs of one seed: one pauses for ten seconds in the middle, the other plays straight on.
// Once both have played as long, the station must stand exactly alike.
TEST_F(SettingsPause, EscapePausesTheStationSavesAndResumesExactlyWhereItStood) {
  constexpr double kBefore = 40.0;  // into play: passengers queueing, walking and waiting
  constexpr double kPaused = 10.0;
  constexpr double kAfter = 5.0;
  std::vector<std::string> paused_run;
  {
    wstest::World world(kInMemory);
    SettingsPanel& panel = Ready(world);
    wstest::OpenStation(world);
    world.Step(kBefore);
    AllWaiting(world.scene());
    std::filesystem::remove(world.SavePath());
    PressEscape(world);  // this frame still plays: the pause starts with the next one
    ASSERT_TRUE(panel.isOpen()) << "Escape did not open the panel";
    EXPECT_EQ(ws::Time::timeScale(), 0.f);
    EXPECT_TRUE(std::filesystem::exists(world.SavePath())) << "pausing did not save the game";
    const std::vector<std::string> at_pause = Snapshot(world.scene());
    world.Step(kPaused);
    EXPECT_EQ(FirstDifference(Snapshot(world.scene()), at_pause), "") << "the station moved while paused";
    ASSERT_TRUE(Tap(world, panel.resume.get())) << "the panel's resume button cannot be tapped";
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(ws::Time::timeScale(), 1.f);
    world.Step(kAfter);
    paused_run = Snapshot(world.scene());
  }
  wstest::World straight(kInMemory);
  Ready(straight);
  wstest::OpenStation(straight);
  straight.Step(kBefore);
  AllWaiting(straight.scene());
  straight.Frames(1);  // the frame Escape was pressed in
  // The tap's press frame was still paused; its release frame played.
  straight.Frames(1);
  straight.Step(kAfter);
  EXPECT_EQ(FirstDifference(paused_run, Snapshot(straight.scene())), "")
      << "the paused run did not pick up where it stopped";
}

TEST_F(SettingsPause, EscapeClosesTheOpenPanelAndTheSplashCannotBePaused) {
  wstest::World world(kInMemory);
  world.Frames(2);
  PressEscape(world);
  SettingsPanel* panel = PanelOf(world.scene());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isOpen()) << "the loading screen has no station to pause";
  Ready(world);
  PressEscape(world);
  ASSERT_TRUE(panel->isOpen());
  UIController* ui = ScreensOf(world.scene());
  EXPECT_EQ(ui->_currentScreen, ScreenType::SettingsPanel);
  PressEscape(world);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(ui->_currentScreen, ScreenType::GamePlayScreen) << "closing put the screen manager back";
  EXPECT_EQ(ws::Time::timeScale(), 1.f);
}

using SettingsResetProgress = SettingsTest;

TEST_F(SettingsResetProgress, ResetAsksFirstThenStartsAfreshKeepingTheSettings) {
  wstest::TempDir dir;
  constexpr int kEarned = 900;
  {
    wstest::World world(dir.path(), kOnDisk);
    SettingsPanel& panel = Ready(world);
    PlayerController::Find()->coin(kEarned);
    world.prefs().SetInt(pref::kTutorialComplete, 1);
    world.Step(1.0);
    ASSERT_TRUE(Tap(world, panel.gear.get()));
    world.Step(kPanelOpening);
    ASSERT_TRUE(Tap(world, panel.vibration.button.get()));

    // Asked, and said no: nothing goes.
    ASSERT_TRUE(Tap(world, panel.reset.get()));
    ASSERT_TRUE(panel.confirm->activeSelf()) << "reset did not ask first";
    ASSERT_TRUE(Tap(world, panel.confirmNo.get()));
    EXPECT_FALSE(panel.confirm->activeSelf());
    EXPECT_EQ(PlayerController::Find()->coin(), kEarned);

    // Asked, and said yes.
    ASSERT_TRUE(Tap(world, panel.reset.get()));
    const ws::Ref<SettingsPanel> old_panel = panel.ref<SettingsPanel>();
    ASSERT_TRUE(Tap(world, panel.confirmYes.get()));
    EXPECT_EQ(old_panel.get(), nullptr) << "the old station is still there";
    world.Frames(1);  // the fresh station's start step
    EXPECT_EQ(PlayerController::Find()->coin(), GameData::kFreshMoney);
    EXPECT_EQ(world.prefs().GetInt(pref::kTutorialComplete, -1), 0) << "the tutorial starts again";
    EXPECT_FALSE(GameSettings::Current().vibration) << "the player's settings are not progress";
    EXPECT_EQ(ws::Time::timeScale(), 1.f) << "the fresh station runs";
    SettingsPanel& fresh = Ready(world);
    EXPECT_FALSE(fresh.isOpen());
    world.Step(1.0);
  }
  // What is on disk is a first start's, with the settings kept.
  GameSettings::Set(PlayerSettings{});
  wstest::World again(dir.path(), kOnDisk);
  again.Step(DataManager::kApplyDelay + 1.0);
  EXPECT_EQ(PlayerController::Find()->coin(), GameData::kFreshMoney);
  EXPECT_FALSE(GameSettings::Current().vibration);
}

// The bot taps only the screens' own buttons and the mini-games: through the tutorial, the
// cleaning and the first purchases it never opens the panel, so its runs are never paused.
using SettingsBot = SettingsTest;

TEST_F(SettingsBot, PlaysOnWithoutEverOpeningThePanel) {
  constexpr double kPlaySeconds = 300.0;
  wstest::World world(kInMemory);
  SettingsPanel* panel = PanelOf(world.scene());
  ASSERT_NE(panel, nullptr);
  AutoplayBot bot(world.scene());
  bool opened = false;
  world.StepUntil(
      [&] {
        bot.Tick();
        opened = opened || panel->isOpen() || ws::Time::timeScale() == 0.f;
        return opened;
      },
      kPlaySeconds);
  EXPECT_FALSE(opened) << "the bot paused the game";
  EXPECT_GT(PlayerController::Find()->coinsSpent(), 0) << "the bot did not play at all";
}
