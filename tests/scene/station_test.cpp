// The real station file and its templates: they load clean and hold what the
// game's frame, its camera and its HUD rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/Tags.h"
#include "core/TimingClass.h"
#include "persistence/DataManager.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Colliders.h"
#include "platform/services/Log.h"
#include "player/PlayerController.h"
#include "player/PlayerModelVO.h"
#include "scene/ComponentRegistry.h"
#include "scene/GameSession.h"
#include "scene/SceneLoader.h"
#include "scene/TemplateBank.h"
#include "support/World.h"
#include "ui/UIController.h"

namespace {

// The one error line a first start writes on purpose: there is no save file yet.
constexpr const char* kFirstStartLine = "Path,,,,,,,,,,,11111";

// Relative to the assets folder. Only the wiring test loads it by this name; the tests that need a
// running station ask for it through WorldOptions.
constexpr const char* kStationFile = "station.json";

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// Keeps the error lines that do not contain kFirstStartLine, in log order. Returning the lines
// rather than a count lets a failed comparison print the faults themselves.
std::vector<std::string> UnexpectedErrors(const ws::ScopedLogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.Lines(ws::LogLevel::kError))
    if (line.find(kFirstStartLine) == std::string::npos) out.push_back(line);
  return out;
}

TEST(Station, LoadsCleanWithTheFrameThePlayerAndTheHud) {
  // The capture has to exist before the world, because the station is loaded while the world is
  // being constructed.
  ws::ScopedLogCapture log;
  wstest::World world(wstest::WorldOptions{.station = true});
  EXPECT_EQ(UnexpectedErrors(log), std::vector<std::string>{}) << "the station file has faults";
  world.Frames(1);

  ws::Scene& scene = world.scene();
  EXPECT_EQ(scene.FindObjectsOfType<DataManager>(true).size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<TimingClass>(true).size(), 1u);
  // An assertion rather than an expectation, since the player is dereferenced right below.
  ASSERT_EQ(scene.FindObjectsOfType<PlayerController>(true).size(), 1u);
  PlayerController* player = PlayerController::Instance();
  EXPECT_FALSE(player->gameObject().hidden) << "the placed player, not a stand-in";
  EXPECT_EQ(player->gameObject().tag, tags::kPlayer);

  // The label is looked up by its full path and then compared by address with the player's
  // reference, so a reference to some other text object fails even if it shows the same number.
  ws::GameObject* label = scene.FindIncludingInactive("UI/GamePlayScreen/Coins/CoinText");
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(player->Coin_txt) << "the HUD coin label is wired to the player";
  EXPECT_EQ(&player->Coin_txt->gameObject(), label);
  EXPECT_EQ(player->Coin_txt->text, "30") << "a first start shows the default record's coins";

  ASSERT_TRUE(player->c_player) << "the model was built from the bank and rigged";
  // Compares addresses: the money transform must hang directly under the built model's own money
  // object, not merely under an equal one.
  EXPECT_EQ(player->moneyTrans->transform().parent(), &player->c_player->MoneyObejct->transform());
  ASSERT_TRUE(player->PlayerCamera);
  auto* camera = player->PlayerCamera->GetComponent<ws::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->follow.get(), &player->gameObject());
}

// The field tables mark the references a component cannot work without; the station wires
// every one of them, and writes a path wherever a bare name would be one of several objects.
TEST(Station, WiresEveryRequiredReferenceAndNamesNothingAmbiguously) {
  ws::RegisterAllComponents();
  ws::TemplateBank bank(std::string(WS_ASSETS_DIR) + "/templates");
  ws::Scene scene;
  ws::ScopedLogCapture log;
  scene.BeginLoad();  // left asleep: only what the file wires is looked at
  ws::SceneLoadResult result =
      ws::LoadSceneFile(scene, std::string(WS_ASSETS_DIR) + "/" + kStationFile, bank);
  ASSERT_TRUE(result.loaded);
  EXPECT_GT(result.objects, 0);
  // On failure the captured error lines are printed along with the count, so the broken reference
  // can be read straight from the test output.
  EXPECT_EQ(result.errors, 0) << Joined(log.Lines(ws::LogLevel::kError));
  EXPECT_EQ(result.unwired, 0);
  std::vector<std::string> ambiguous;
  // Warnings are logged at info level, so they are told apart from ordinary info lines by their
  // text.
  for (const std::string& line : log.Lines(ws::LogLevel::kInfo))
    if (line.find(": warning: ") != std::string::npos) ambiguous.push_back(line);
  EXPECT_EQ(result.warnings, 0) << "bare names that several objects carry:" << Joined(ambiguous);
}

TEST(Station, SeeThroughWallsAreSolidAndFadeAlone) {
  wstest::World world(wstest::WorldOptions{.station = true});
  // Holds the address of each wall's material. Inserting one that is already there returns false,
  // so the second of two walls sharing a material is the one reported.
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
  // Without this the loop would pass on a station that has no tagged walls at all.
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
    // Find gives null for a type without a row, and the number in the message is the enum's value.
    // The gameplay row is dereferenced in the wait below, so a missing one must stop the test
    // here.
    UIScreen* screen = screens->Find(type);
    ASSERT_NE(screen, nullptr) << "screen " << static_cast<int>(type) << " has no row";
  }
  // StepUntil returns false if the limit runs out first, so a splash that never hands over fails
  // the test instead of hanging it.
  EXPECT_TRUE(world.StepUntil([&] { return screens->Find(ScreenType::GamePlayScreen)->shown(); }, 8.0))
      << "the splash never showed the gameplay HUD";
}

TEST(Station, EveryAreaCanBeWalkedToFromTheDoors) {
  struct Area {
    const char* name;
    ws::Vec3 centre;
  } areas[] = {
      {"ticket hall", {11, 0, 16}},   {"paper corner", {29, 0, 16}}, {"coffee shop", {42, 0, 16}},
      {"gates", {6, 0, 32}},          {"security", {28, 0, 32}},     {"waiting area", {17.5f, 0, 31}},
      {"seat area", {42, 0, 26.5f}},  {"left platform", {12, 0, 45}}, {"right platform", {36, 0, 45}},
  };
  // Every walker starts from this one point. The platforms are the farthest goals, about 50 metres
  // away in a straight line, or a little over 4 seconds at the brisk pace; the wait's limit of 30
  // leaves ample room for detours.
  constexpr ws::Vec3 kOutsideTheDoors{24, 0, -4};
  constexpr float kArrived = 1.f;      // metres from the area's centre
  constexpr float kBriskWalk = 12.f;  // fast walkers keep the test short
  wstest::World world(wstest::WorldOptions{.station = true});
  ASSERT_NE(ws::NavigationWorld::Find(world.scene()), nullptr) << "the station baked no walk mesh";
  // Kept in the same order as areas: walkers[i] is bound for areas[i], and both the arrival check
  // and the failure message rely on that.
  std::vector<ws::NavAgent*> walkers;
  for (const Area& a : areas) {
    ws::GameObject* o = world.scene().CreateObject(std::string("Walker to ") + a.name);
    o->transform().SetPosition(kOutsideTheDoors);
    auto* agent = o->AddComponent<ws::NavAgent>();
    agent->speed = kBriskWalk;
    agent->acceleration = 4 * kBriskWalk;
    agent->SetDestination(a.centre);
    walkers.push_back(agent);
  }
  // Height is dropped, so raised ground cannot spoil an arrival. A walker at (11.6, 0.4, 16.5) is
  // about 0.78 from the ticket hall's centre and counts as there.
  auto arrived = [&](size_t i) {
    ws::Vec3 p = walkers[i]->transform().position();
    return ws::Distance(ws::Vec3(p.x, 0, p.z), areas[i].centre) < kArrived;
  };
  // The result is deliberately unused: after a timeout the loop below names each area that was not
  // reached. The wait ends early only when all walkers are within range in the same check.
  world.StepUntil([&] {
    for (size_t i = 0; i < walkers.size(); ++i)
      if (!arrived(i)) return false;
    return true;
  }, 30.0);
  for (size_t i = 0; i < walkers.size(); ++i)
    EXPECT_TRUE(arrived(i)) << "no way from the doors to the " << areas[i].name
                            << " (a wall without a gap, or ground not marked walkable)";
}

TEST(Station, EveryTemplateFileBuildsWithoutFaults) {
  ws::RegisterAllComponents();
  ws::TemplateBank bank(std::string(WS_ASSETS_DIR) + "/templates");
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(bank.folder())) {
    if (entry.path().extension() != ".json") continue;
    std::string name = entry.path().stem().string();
    // A fresh scene and capture for each template keep one file's faults from being charged to the
    // next. The capture comes before Get so that faults logged while fetching the template count
    // too.
    ws::Scene scene;
    ws::ScopedLogCapture log;
    auto tmpl = bank.Get(name);
    ASSERT_TRUE(tmpl) << name;
    ws::GameObject* made = scene.Instantiate(*tmpl);
    ASSERT_NE(made, nullptr) << name;
    // A station kind's outward references (its train, its placer) are its instances' to
    // wire; the station test holds the instances to that. Every other fault counts here.
    std::vector<std::string> faults;
    for (const std::string& line : log.Lines(ws::LogLevel::kError))
      if (line.find("required, but wired to nothing") == std::string::npos) faults.push_back(line);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(faults.empty()) << name << ": " << faults.front();
    ++count;
  }
  // The count alone could be met by unrelated files, so the loop below also asks for each needed
  // template by name.
  EXPECT_GE(count, 9) << "passenger, note, ticket, roll, star, bags, garbage, food and the model";
  for (const char* needed : {"passenger", "note", "ticket", "roll", "star", "bags", "garbage",
                             "coffee", "player_model"})
    EXPECT_TRUE(bank.Get(needed)) << needed;
}

TEST(Station, ASessionCanStartFromAFixtureWrittenOut) {
  wstest::TempDir dir;
  ws::SessionOptions options;
  options.data_dir = dir.path();
  options.memory_preferences = true;
  // The tutorial object starts inactive and the default record holds 55 coins instead of the usual
  // 30, so the checks below can tell the fixture's values and the game's own changes from the
  // defaults.
  options.scene_json = R"({"objects": [
    {"name": "TutorialManager", "active": false},
    {"name": "DataManager", "components": {"DataManager": {
      "tutorilManager": "TutorialManager", "data": {"Money": 55}, "AllHireCost": [10, 20]}}}]})";
  ws::GameSession session(options);
  // Load builds the scene from the options; the singleton lookup and the checks below depend on it
  // and on the frame that follows.
  session.Load();
  session.StepFrames(1);
  DataManager* data = DataManager::Instance();
  EXPECT_FALSE(data->gameObject().hidden);
  // The data folder is new and empty, so there is no saved record to replace the fixture's
  // default.
  EXPECT_EQ(data->data.Money, 55) << "the fixture's default record";
  EXPECT_EQ(data->AllHireCost, (std::vector<int>{10, 20}));
  // The fixture wrote this object as inactive, so finding it active shows that the game switched
  // it on after loading.
  EXPECT_TRUE(data->tutorilManager->activeSelf()) << "TC is 0 on a first start";
}

TEST(Station, UnreadableStationStartsTheBareFrame) {
  wstest::TempDir dir;
  ws::SessionOptions options;
  options.data_dir = dir.path();
  options.memory_preferences = true;
  // The path lies in a new, empty folder and nothing creates the file, so the read is bound to
  // fail.
  options.scene_file = dir.File("missing.json");
  ws::ScopedLogCapture log;
  ws::GameSession session(options);
  session.Load();
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "missing.json: cannot be read"));
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "starting with the bare game frame"));
  EXPECT_EQ(session.scene().FindObjectsOfType<DataManager>().size(), 1u);
  session.StepFrames(2);
  // The same 30 coins that a first start of the real station shows, here without any scene file.
  EXPECT_EQ(PlayerController::Instance()->coin(), 30) << "the game still starts and counts money";
}

}  // namespace
