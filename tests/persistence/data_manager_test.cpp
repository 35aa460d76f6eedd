// The save record's life: first start, load and apply, copy-backs, save moments and damaged files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "persistence/DataManager.h"
#include "persistence/GameDataFile.h"
#include "persistence/PrefKeys.h"
#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"
#include "player/PlayerController.h"
#include "support/World.h"

namespace {

using wstest::TempDir;
using wstest::World;
using wstest::WorldOptions;

// A function that returns a value can't use ASSERT, so a failed check is recorded and the code
// goes on. A missing file is then decoded as empty bytes and ends as a default record. Tests that
// expect the default record still fail in that case, because of the recorded failure.
GameData ReadSave(const std::string& path) {
  auto bytes = ws::ReadWholeFile(path);
  EXPECT_TRUE(bytes.has_value()) << "no save file at " << path;
  std::string error;
  auto data = DecodeGameData(bytes ? *bytes : std::vector<uint8_t>{}, error);
  EXPECT_TRUE(data.has_value()) << error;
  return data ? *data : GameData{};
}

void WriteSave(const std::string& path, const GameData& data) {
  // ASSERT leaves only this helper; the calling test is marked as failed but runs on.
  ASSERT_TRUE(ws::WriteFileAtomically(path, EncodeGameData(data)));
}

// A record as another build of the game might have left it.
GameData SampleRecord() {
  GameData d;
  d.isFirstLaunch = false;
  d.isPlayerInside = true;
  d.Money = 1234;
  d.StarCount = 9;
  d.starIndex = 2;
  d.UnlockStarLevel = 3;
  d.currentUnlock = 4;
  d._playerVO->SpeedLevel = 1;
  d._playerVO->capacityLevel = 2;
  d._playerVO->skin = 5;
  // Each id equals its index, 0 to 5. The copy-back test relies on this: id 2 reaches entry 2,
  // while 6 and -1 reach nothing.
  for (int i = 0; i < 6; ++i) {
    auto e = std::make_shared<TrainVO>();
    e->id = i;
    e->capacityLevel = i;
    e->isSpecial = i % 2 == 0;
    d._trainVOs.push_back(e);
  }
  auto hire = std::make_shared<TicketCheckerVO>();
  hire->isBought = true;
  hire->Speed = 3;
  d._ticketChekerVo.push_back(hire);
  return d;
}

TEST(DataManagerStart, FirstStartSavesTheDefaultRecordAndWakesTheTutorial) {
  // The capture has to exist before the World, which loads the save while it is being built.
  ws::ScopedLogCapture log;
  World world;
  EXPECT_TRUE(log.Contains(ws::LogLevel::kInfo, "Path,,,,,,,,,,,11111" + world.SavePath()));
  EXPECT_EQ(log.Count(ws::LogLevel::kError), 0u) << "a first start is no error";
  GameData saved = ReadSave(world.SavePath());
  EXPECT_TRUE(saved.isFirstLaunch);
  EXPECT_EQ(saved.Money, 30);
  world.Frames(1);  // start step
  EXPECT_EQ(world.prefs().GetInt(pref::kTutorialComplete), 0);
  // A value of 0 could also be the default for a missing key, so HasKey proves that the key was
  // written.
  EXPECT_TRUE(world.prefs().HasKey(pref::kTutorialComplete));
  EXPECT_EQ(world.prefs().GetInt(pref::kFirst), 1);
  EXPECT_TRUE(world.scene().Find("TutorialManager")) << "TC is 0: the tutorial object wakes";
  EXPECT_EQ(PlayerController::Instance()->coin(), 30);
}

TEST(DataManagerStart, TutorialStaysAsleepOnceComplete) {
  // Loading is held back so that the key is already set when the scene wakes; set afterwards, it
  // would come too late to keep the tutorial asleep.
  World world(WorldOptions{.load = false});
  world.prefs().SetInt(pref::kTutorialComplete, 1);
  world.Load();
  world.Frames(1);
  EXPECT_EQ(world.scene().Find("TutorialManager"), nullptr);
}

TEST(DataManagerLoad, AFileIsReadAtWakeRewrittenAtOnceAndAppliedTwoSecondsLater) {
  TempDir dir;
  GameData sample = SampleRecord();
  std::vector<uint8_t> bytes = EncodeGameData(sample);
  // The two extra bytes must not make the load fail, and they must be gone after the rewrite,
  // since the file is compared below with an encoding that lacks them.
  bytes.insert(bytes.end(), {0xDE, 0xAD});  // bytes after the end mark, as other writers leave
  ASSERT_TRUE(ws::WriteFileAtomically(dir.File("GameData.Rk"), bytes));

  World world(dir.path());
  auto* player = PlayerController::Instance();
  ASSERT_FALSE(player->gameObject().hidden) << "the scene's own player";
  // The record's levels are indexes into these tables: SpeedLevel 1 gives 7 and capacityLevel 2
  // gives 8. Speed 5, the entry for level 0, shows that nothing has been applied yet.
  player->_speedValue = {5.f, 7.f, 9.f};  // the scene's tables; applied only 2 s after wake
  player->_capacityValue = {4, 6, 8};
  EXPECT_EQ(*ws::ReadWholeFile(world.SavePath()), EncodeGameData(sample))
      << "the wake step rewrites the file in this build's form";
  EXPECT_EQ(DataManager::Instance()->data, sample);
  world.Frames(1);
  EXPECT_EQ(player->coin(), 1234);
  EXPECT_FLOAT_EQ(player->speed, 5.f) << "levels wait for the apply step";
  // One frame and 1.9 s make about 1.92 s, just short of the apply step; the next 0.15 s lead past
  // the 2 s mark.
  world.Step(1.9);
  EXPECT_FLOAT_EQ(player->speed, 5.f);
  world.Step(0.15);
  EXPECT_FLOAT_EQ(player->speed, 7.f);
  EXPECT_EQ(player->Capacity, 8);
  EXPECT_EQ(player->_playerVo, DataManager::Instance()->data._playerVO) << "shared, not copied";
}

TEST(DataManagerLoad, ExtraListEntriesSurviveSaveAndLoad) {
  TempDir dir;
  WriteSave(dir.File("GameData.Rk"), SampleRecord());
  {
    World world(dir.path());
    // Three seconds go past the apply step, so the check covers what applying does to the lists as
    // well as loading and the save on Quit.
    world.Step(3);
    world.session().Quit();
  }
  EXPECT_EQ(ReadSave(dir.File("GameData.Rk")), SampleRecord());
}

TEST(DataManagerCopyBack, CopiesOnlyTheNamedFieldsAndIgnoresUnknownIds) {
  World world;
  DataManager* dm = DataManager::Instance();
  dm->data = SampleRecord();

  PlayerVO pv{.id = 42, .capacityLevel = 3, .SpeedLevel = 4, .skin = 9};
  dm->UpdatePlayerData(pv);
  EXPECT_EQ(dm->data._playerVO->capacityLevel, 3);
  EXPECT_EQ(dm->data._playerVO->SpeedLevel, 4);
  EXPECT_EQ(dm->data._playerVO->id, 0) << "id is not copied";
  EXPECT_EQ(dm->data._playerVO->skin, 5) << "skin is not copied";

  // The record holds its entries through shared pointers. Clone gives this copy entries of its
  // own; with shared ones a wrong change would show on both sides and the comparison would still
  // pass.
  GameData before = dm->data.Clone();
  // With six entries, 6 is the first index past the end and -1 lies before the start. Both must be
  // turned away before the list is accessed.
  dm->UpdateTrainData(TrainVO{.id = 6, .capacityLevel = 9});
  dm->UpdateTrainData(TrainVO{.id = -1, .capacityLevel = 9});
  dm->UpdateTFData(TicketFillerVO{.isBought = true, .id = 0});  // list is empty
  EXPECT_EQ(dm->data, before) << "no index matches: nothing changes";

  dm->UpdateTrainData(TrainVO{.id = 2, .capacityLevel = 7, .SpeedLevel = 1, .isSpecial = true});
  EXPECT_EQ(dm->data._trainVOs[2]->capacityLevel, 7);
  EXPECT_EQ(dm->data._trainVOs[2]->SpeedLevel, 1);
  EXPECT_EQ(dm->data._trainVOs[2]->id, 2);
}

TEST(DataManagerSave, BackgroundWritesTheFileAndComingBackReadsNothing) {
  World world;
  world.Frames(1);
  PlayerController::Instance()->coin(77);
  world.session().Pause(true);
  EXPECT_EQ(ReadSave(world.SavePath()).Money, 77);

  // With the file gone, both mistakes would show: a write would bring it back, and a read would
  // find nothing and lose the 77 coins.
  std::filesystem::remove(world.SavePath());
  world.session().Pause(false);
  EXPECT_FALSE(std::filesystem::exists(world.SavePath())) << "coming back neither reads nor writes";
  EXPECT_EQ(DataManager::Instance()->data.Money, 77);
}

// Makes the damaged bytes for a named case. An unknown name falls through to the intact record, so
// a misspelt case fails the test, as no load error is logged for it.
std::vector<uint8_t> Damage(const std::string& how) {
  std::vector<uint8_t> good = EncodeGameData(SampleRecord());
  if (how == "empty") return {};
  if (how.rfind("truncated ", 0) == 0) {
    // The number follows the ten characters of the prefix. Capping it at one byte less than the
    // full size makes sure something is cut: "truncated 100000" drops just the last byte of a
    // shorter record.
    size_t keep = std::stoul(how.substr(10));
    good.resize(std::min(keep, good.size() - 1));
    return good;
  }
  if (how == "random bytes") {
    std::vector<uint8_t> r(700);
    uint32_t x = 12345;
    // A fixed seed gives the same 700 bytes in each run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition, and the top eight bits of each step are
    // used.
    for (auto& b : r) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    return r;
  }
  if (how == "wrong root class") {
    std::string s(good.begin(), good.end());
    // The new name is as long as the old one, so the rest of the record keeps its place and only
    // the name is wrong.
    s.replace(s.find("GameData"), 8, "GameDatX");
    return {s.begin(), s.end()};
  }
  if (how == "huge member count") {
    std::string s(good.begin(), good.end());
    // Overwrites the four bytes right after the class name. Read as a little-endian number they
    // give 0x7fffffff, or 2147483647, far more members than the file could hold, so the loader
    // must not take the count at its word.
    size_t at = s.find("GameData") + 8;
    s[at] = '\xff', s[at + 1] = '\xff', s[at + 2] = '\xff', s[at + 3] = '\x7f';
    return {s.begin(), s.end()};
  }
  return good;
}

TEST(DataManagerLoad, DamagedFilesStartFromTheDefaultRecordAndAreKeptAside) {
  for (std::string how : {"empty", "truncated 1", "truncated 17", "truncated 90", "truncated 400",
                          "truncated 100000", "random bytes", "wrong root class",
                          "huge member count"}) {
    SCOPED_TRACE(how);
    TempDir dir;
    std::vector<uint8_t> damaged = Damage(how);
    {
      // The stream has its own block so that it is flushed and closed before the World reads the
      // file.
      std::ofstream out(dir.File("GameData.Rk"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(damaged.data()), std::streamsize(damaged.size()));
    }
    ws::ScopedLogCapture log;
    World world(dir.path());
    EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "holds no readable game data"));
    EXPECT_EQ(DataManager::Instance()->data, GameData{});
    EXPECT_EQ(ReadSave(dir.File("GameData.Rk")), GameData{}) << "the default record is saved";
    EXPECT_EQ(*ws::ReadWholeFile(dir.File("GameData.Rk.bad")), damaged);
    world.Frames(2);
    EXPECT_EQ(PlayerController::Instance()->coin(), 30);
  }
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// What a bad file at the save's place leaves behind: it is renamed to the first free ".bad"
// name, the log says where, and the game saves its default record in its place.
TEST(DataManagerLoad, BadSavesAreMovedAsideToAFreeNameAndNeverLost) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    // A std::function, because a maker may capture: the second damaged save uses garbage from the
    // test around it.
    std::function<void(const std::string& save)> make;
    std::string kept_as;  // suffix of the name it is kept under
  };
  const std::vector<uint8_t> garbage = Damage("random bytes");
  const Case cases[] = {
      {"a folder", [](const std::string& save) {
         // The folder is given something inside, so it can't be removed like an empty one;
         // renaming it works all the same.
         std::filesystem::create_directories(save + "/inside");
       }, ".bad"},
      {"a pipe (reading it would hang)", [](const std::string& save) {
         // Opening a pipe for reading blocks until a writer comes, so the loader has to learn what
         // kind of file it is without waiting on it.
         ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
       }, ".bad"},
      {"a file whose reads fail", [](const std::string& save) {
         std::filesystem::create_symlink("/proc/self/mem", save);  // read(2) gives EIO
       }, ".bad"},
      {"a second damaged save", [&](const std::string& save) {
         // Two names are taken in advance, so the bad save must go to the third, ".bad.2". Their
         // different contents show at the end that neither was overwritten or swapped.
         WriteBytes(save + ".bad", {1, 2, 3});
         WriteBytes(save + ".bad.1", {4, 5, 6});
         WriteBytes(save, garbage);
       }, ".bad.2"},
      {"a file the player cannot read", [&](const std::string& save) {
         WriteBytes(save, EncodeGameData(SampleRecord()));
         ::chmod(save.c_str(), 0);
       }, ".bad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (root && std::string(c.what) == "a file the player cannot read") continue;  // root reads all
    TempDir dir;
    const std::string save = dir.File("GameData.Rk");
    c.make(save);
    struct stat before {};
    // lstat looks at a link itself, not at its target, so for the symlink case the inode compared
    // later is that of the link. A rename keeps the inode, while a copy would get a new one.
    ASSERT_EQ(::lstat(save.c_str(), &before), 0);
    ws::ScopedLogCapture log;
    {
      World world(dir.path());
      world.Frames(2);
      // Quit and the end of the block come before the checks, so the files and the log are seen
      // after the last save.
      world.session().Quit();
    }
    const std::string kept = save + c.kept_as;
    EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "kept it as " + kept));
    struct stat after {};
    ASSERT_EQ(::lstat(kept.c_str(), &after), 0) << "nothing at " << kept;
    EXPECT_EQ(after.st_ino, before.st_ino) << "the bad file itself is kept, not a copy";
    EXPECT_EQ(ReadSave(save), GameData{}) << "the default record is saved in its place";
    EXPECT_FALSE(log.Contains(ws::LogLevel::kError, "could not save"));
    if (std::string(c.what) == "a second damaged save") {
      EXPECT_EQ(*ws::ReadWholeFile(save + ".bad"), (std::vector<uint8_t>{1, 2, 3}));
      EXPECT_EQ(*ws::ReadWholeFile(save + ".bad.1"), (std::vector<uint8_t>{4, 5, 6}));
    }
  }
}

TEST(DataManagerLoad, ABadSaveThatCannotBeMovedAsideIsNeverWrittenOver) {
  TempDir dir;
  const std::string save = dir.File("GameData.Rk");
  // Every name a bad save could go to is taken.
  WriteBytes(save + ".bad", {});
  // Together with the plain ".bad" this takes 100 names, up to ".bad.99", which leaves the loader
  // none to move the save to.
  for (int i = 1; i < 100; ++i) WriteBytes(save + ".bad." + std::to_string(i), {});
  const std::vector<uint8_t> damaged = Damage("truncated 90");
  WriteBytes(save, damaged);
  ws::ScopedLogCapture log;
  {
    World world(dir.path());
    world.Frames(2);
    // The coins give the game something to save, and the steps after them go through the autosave,
    // the save on pause and the one on quitting. None of these may touch the damaged file.
    PlayerController::Instance()->coin(500);
    world.Step(DataManager::kAutosaveDelay + 0.5);
    world.session().Pause(true);
    world.session().Quit();
  }
  EXPECT_EQ(*ws::ReadWholeFile(save), damaged);
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "could not be moved aside"));
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "will not save over it"));
  EXPECT_FALSE(log.Contains(ws::LogLevel::kError, "kept it as"));
}

TEST(DataManagerLoad, TempFilesOfAKilledWriteAreRemovedAtLoad) {
  TempDir dir;
  const std::string save = dir.File("GameData.Rk");
  WriteSave(save, SampleRecord());
  // These two have the save's own name, then ".tmp-" and exactly six characters, and are removed.
  // The files after them each break that pattern: a longer ending, another suffix, or another
  // save's name. They must stay, since they may belong to something else.
  for (const char* stale : {".tmp-a1B2c3", ".tmp-zzzzzz"}) WriteBytes(save + stale, {9});
  for (const char* other : {".tmp-longer-name", ".bad"}) WriteBytes(save + other, {9});
  WriteBytes(dir.File("Other.Rk.tmp-a1B2c3"), {9});
  World world(dir.path());
  EXPECT_FALSE(std::filesystem::exists(save + ".tmp-a1B2c3"));
  EXPECT_FALSE(std::filesystem::exists(save + ".tmp-zzzzzz"));
  EXPECT_TRUE(std::filesystem::exists(save + ".tmp-longer-name")) << "not one of ours";
  EXPECT_TRUE(std::filesystem::exists(save + ".bad"));
  EXPECT_TRUE(std::filesystem::exists(dir.File("Other.Rk.tmp-a1B2c3")));
  EXPECT_EQ(DataManager::Instance()->data, SampleRecord()) << "the save itself loads";
}

}  // namespace
