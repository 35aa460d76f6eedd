// The real station file and its templates: they load clean and hold what the
// game's frame, its camera and its HUD rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/TimingClass.h"
#include "persistence/DataManager.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Colliders.h"
#include "platform/services/Log.h"
#include "player/PlayerController.h"
#include "player/PlayerModelVO.h"
#include "scene/ComponentRegistry.h"
#include "scene/GameSession.h"
#include "scene/TemplateBank.h"
#include "support/World.h"
#include "ui/UIController.h"

namespace {

// The one error line a first start writes on purpose: there is no save file yet.
constexpr const char* kFirstStartLine = "Path,,,,,,,,,,,11111";

std::vector<std::string> UnexpectedErrors(const ws::ScopedLogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.Lines(ws::LogLevel::kError))
    if (line.find(kFirstStartLine) == std::string::npos) out.push_back(line);
  return out;
}

TEST(Station, LoadsCleanWithTheFrameThePlayerAndTheHud) {
  ws::ScopedLogCapture log;
  wstest::World world(wstest::WorldOptions{.station = true});
  EXPECT_EQ(UnexpectedErrors(log), std::vector<std::string>{}) << "the station file has faults";
  world.Frames(1);

  ws::Scene& scene = world.scene();
  EXPECT_EQ(scene.FindObjectsOfType<DataManager>(true).size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<TimingClass>(true).size(), 1u);
  ASSERT_EQ(scene.FindObjectsOfType<PlayerController>(true).size(), 1u);
  PlayerController* player = PlayerController::Instance();
  EXPECT_FALSE(player->gameObject().hidden) << "the placed player, not a stand-in";
  EXPECT_EQ(player->gameObject().tag, "Player");

  ws::GameObject* label = scene.FindIncludingInactive("UI/GamePlayScreen/Coins/CoinText");
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(player->Coin_txt) << "the HUD coin label is wired to the player";
  EXPECT_EQ(&player->Coin_txt->gameObject(), label);
  EXPECT_EQ(player->Coin_txt->text, "30") << "a first start shows the default record's coins";

  ASSERT_TRUE(player->c_player) << "the model was built from the bank and rigged";
  EXPECT_EQ(player->moneyTrans->transform().parent(), &player->c_player->MoneyObejct->transform());
  EXPECT_TRUE(player->variableJoystick);
  EXPECT_TRUE(player->characterController);
  ASSERT_TRUE(player->PlayerCamera);
  auto* camera = player->PlayerCamera->GetComponent<ws::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->follow.get(), &player->gameObject());
}

TEST(Station, SeeThroughWallsAreSolidAndFadeAlone) {
  wstest::World world(wstest::WorldOptions{.station = true});
  std::set<const ws::Material*> materials;
  int walls = 0;
  for (const auto& o : world.scene().objects()) {
    if (o->tag != PlayerController::kSeeThroughTag) continue;
    ++walls;
    auto* renderer = o->GetComponent<ws::MeshRenderer>();
    auto* collider = o->GetComponent<ws::BoxCollider>();
    ASSERT_NE(renderer, nullptr) << o->name;
    ASSERT_NE(collider, nullptr) << o->name << ": the camera's ray needs something to hit";
    EXPECT_FALSE(collider->isTrigger) << o->name;
    EXPECT_TRUE(materials.insert(renderer->material.get()).second)
        << o->name << " shares its material: fading it would fade another wall too";
  }
  EXPECT_GE(walls, 1);
}

TEST(Station, EveryScreenIsInTheTableAndTheSplashHandsOverToTheHud) {
  wstest::World world(wstest::WorldOptions{.station = true});
  UIController* screens = UIController::Instance();
  ASSERT_FALSE(screens->gameObject().hidden);
  for (ScreenType type : {ScreenType::SpleshScreen, ScreenType::MainMenuScreen,
                          ScreenType::GamePlayScreen, ScreenType::LevelCompleteScreen,
                          ScreenType::CleaningGame, ScreenType::UpgradePopUp,
                          ScreenType::playerUpgrade}) {
    UIScreen* screen = screens->Find(type);
    ASSERT_NE(screen, nullptr) << "screen " << static_cast<int>(type) << " has no row";
    EXPECT_FALSE(screen->Listofanimation.empty()) << "screen " << static_cast<int>(type);
    for (const auto& tween : screen->Listofanimation) EXPECT_TRUE(tween);
  }
  EXPECT_TRUE(world.StepUntil([&] { return screens->Find(ScreenType::GamePlayScreen)->shown(); }, 8.0))
      << "the splash never showed the gameplay HUD";
}

TEST(Station, EveryTemplateFileBuildsWithoutFaults) {
  ws::RegisterAllComponents();
  ws::TemplateBank bank(std::string(WS_ASSETS_DIR) + "/templates");
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(bank.folder())) {
    if (entry.path().extension() != ".json") continue;
    std::string name = entry.path().stem().string();
    ws::Scene scene;
    ws::ScopedLogCapture log;
    auto tmpl = bank.Get(name);
    ASSERT_TRUE(tmpl) << name;
    ws::GameObject* made = scene.Instantiate(*tmpl);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(log.Count(ws::LogLevel::kError), 0u)
        << name << ": " << log.Lines(ws::LogLevel::kError).front();
    ++count;
  }
  EXPECT_GE(count, 9) << "passenger, note, ticket, roll, star, bags, garbage, food and the model";
  for (const char* needed : {"passenger", "note", "ticket", "roll", "star", "bags", "garbage",
                             "coffee", "player_model"})
    EXPECT_TRUE(bank.Get(needed)) << needed;
}

TEST(Station, UnreadableStationStartsTheBareFrame) {
  wstest::TempDir dir;
  ws::SessionOptions options;
  options.data_dir = dir.path();
  options.memory_preferences = true;
  options.scene_file = dir.File("missing.json");
  ws::ScopedLogCapture log;
  ws::GameSession session(options);
  session.Load();
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "missing.json: cannot be read"));
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "starting with the bare game frame"));
  EXPECT_EQ(session.scene().FindObjectsOfType<DataManager>().size(), 1u);
  session.StepFrames(2);
  EXPECT_EQ(PlayerController::Instance()->coin(), 30) << "the game still starts and counts money";
}

}  // namespace
