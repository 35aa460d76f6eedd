// Autosaves: a change of coins or levels reaches the save file within a few seconds of play,
// a pile collection is saved at once, and a save made while the game waits is the last word.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "money/MoneyManager.h"
#include "persistence/DataManager.h"
#include "persistence/GameDataFile.h"
#include "persistence/SaveWriter.h"
#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"
#include "player/PlayerController.h"
#include "stations/StationRig.h"
#include "support/World.h"

namespace {

using wstest::World;

// Waits for the save thread first, since the file may otherwise be older than the last record
// handed over. A missing or unreadable file gives -1, which no expected amount matches.
int SavedMoney(const std::string& path) {
  DataManager::Instance()->WaitForSaves();
  auto bytes = ws::ReadWholeFile(path);
  if (!bytes) return -1;
  std::string error;
  auto data = DecodeGameData(*bytes, error);
  return data ? data->Money : -1;
}

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRaiseSpeed = 2;  // UpdatePlayerData's code for one speed level more

TEST(Autosave, ChangesReachTheFileWithinTheDelayNotBefore) {
  struct Case {
    const char* what;
    void (*change)();
    int expected_money;
  };
  const Case cases[] = {
      {"coins", [] { PlayerController::Instance()->coin(345); }, 345},
      {"a level (coins unchanged)",
       [] { PlayerController::Instance()->UpdatePlayerData(kRaiseSpeed); }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    // Without this wait the save caused by the start itself could land in the measured time and
    // pass for the save of the change.
    world.Step(DataManager::kAutosaveDelay + 0.5);  // the start's own changes are saved
    const auto before = *ws::ReadWholeFile(world.SavePath());
    c.change();
    world.Step(DataManager::kAutosaveDelay - 0.1);
    // Once the thread is idle, an unchanged file means that no save was asked for, not that one is
    // still being written.
    DataManager::Instance()->WaitForSaves();
    EXPECT_EQ(*ws::ReadWholeFile(world.SavePath()), before) << "saved before the delay";
    // Crosses the delay from 0.1 s before it, with two frames to spare for the save to be started.
    world.Step(0.1 + 2 * kFrame);
    EXPECT_EQ(SavedMoney(world.SavePath()), c.expected_money);
    DataManager::Instance()->WaitForSaves();
    GameData saved;
    std::string error;
    saved = *DecodeGameData(*ws::ReadWholeFile(world.SavePath()), error);
    EXPECT_EQ(saved, DataManager::Instance()->data) << "the whole record, levels included";
  }
}

TEST(Autosave, CoinsChangingEveryFrameAreStillSavedWithinTheDelay) {
  World world;
  world.Step(DataManager::kAutosaveDelay + 0.5);
  PlayerController* player = PlayerController::Instance();
  // The loop runs 0.1 s past the delay with a change in each frame. A timer restarted by each
  // change would never run out in that time.
  const int frames = static_cast<int>((DataManager::kAutosaveDelay + 0.1) / kFrame);
  int coins_at_delay = 0;
  for (int i = 0; i < frames; ++i) {
    player->coin(player->coin() + 1);
    // The coins held about half a second in are the least the file must show; the save may fall
    // before the last frames, so it need not hold the final amount.
    if (i == static_cast<int>(0.5 / kFrame)) coins_at_delay = player->coin();
    world.Frames(1);
  }
  EXPECT_GE(SavedMoney(world.SavePath()), coins_at_delay)
      << "a steady trickle of coins must not put the save off for ever";
}

TEST(Autosave, APileCollectionIsSavedAtOnce) {
  stationtest::Rig rig;
  MoneyManager* pile = rig.Pile(2, 30);
  rig.world.Frames(1);
  pile->moneyCount2 = 50;  // a pile holding value, collected in one go
  const int before = rig.player->coin();
  pile->collectAllMoney();
  // No frame runs between collecting and reading, so only a save started by collectAllMoney itself
  // can put the 50 coins in the file.
  EXPECT_EQ(SavedMoney(rig.world.SavePath()), before + 50)
      << "the pile's keys are already empty: the save must hold its coins";
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(rig.world.prefs().GetInt("Money2", -1), 0);
}

TEST(Autosave, TheSaveMadeWhileTheGameWaitsIsTheLastWord) {
  World world;
  world.Frames(1);
  PlayerController* player = PlayerController::Instance();
  player->coin(100);
  // The record with 100 coins may still be on its way to the disk when Pause saves 200; it must
  // not land on top of the newer one.
  DataManager::Instance()->SaveSoon();
  player->coin(200);
  world.session().Pause(true);  // waits for the disk
  EXPECT_EQ(SavedMoney(world.SavePath()), 200);
}

// The save thread itself, with a disk that waits for the test's word.
class GatedDisk {
 public:
  // Reports that a write has begun, then blocks until Open. Waiting gives up the mutex, so the
  // test can call the other methods meanwhile. The bytes are copied because a span doesn't own
  // them, and they are recorded even when the write is told to fail.
  bool Write(std::span<const std::uint8_t> bytes) {
    std::unique_lock lock(mutex_);
    started_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
    written_.emplace_back(bytes.begin(), bytes.end());
    return !fail_;
  }
  // started_ is never reset, so this waits for the first write only and returns at once if that
  // has already begun.
  void WaitUntilStarted() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_; });
  }
  // The gate stays open from here on, so later writes pass without waiting.
  void Open(bool fail = false) {
    std::lock_guard lock(mutex_);
    open_ = true;
    fail_ = fail;
    changed_.notify_all();
  }
  std::vector<std::vector<std::uint8_t>> Written() {
    std::lock_guard lock(mutex_);
    return written_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool open_ = false;
  bool fail_ = false;
  std::vector<std::vector<std::uint8_t>> written_;
};

TEST(SaveWriter, ARecordWaitingForTheDiskIsReplacedAndTheLastOneWins) {
  // Declared outside the block so that it outlives the writer, whose callback refers to it.
  GatedDisk disk;
  {
    SaveWriter writer([&](const std::string&, std::span<const std::uint8_t> b, std::string*) {
      return disk.Write(b);
    });
    writer.Submit("save", {1});
    // Records 2 and 3 can queue up behind record 1 only once it is at the disk. Without this wait
    // record 1 might be replaced itself, and the list below would vary from run to run.
    disk.WaitUntilStarted();  // record 1 is being written
    writer.Submit("save", {2});
    writer.Submit("save", {3});
    disk.Open();
    writer.WaitIdle();
    EXPECT_TRUE(writer.Write("save", {4})) << "a waited-for save goes after all of them";
  }
  const std::vector<std::vector<std::uint8_t>> expected = {{1}, {3}, {4}};
  EXPECT_EQ(disk.Written(), expected) << "record 2 was replaced before it reached the disk";
}

TEST(SaveWriter, AFailingDiskIsLoggedOnceAndItsRecoveryToo) {
  ws::ScopedLogCapture log;
  // Captured by reference, so changing it later repairs the disk for the same writer.
  bool fail = true;
  SaveWriter writer([&](const std::string&, std::span<const std::uint8_t>, std::string* error) {
    *error = "No space left on device";
    return !fail;
  });
  EXPECT_FALSE(writer.Write("GameData.Rk", {1}));
  EXPECT_FALSE(writer.Write("GameData.Rk", {2}));
  EXPECT_EQ(log.Count(ws::LogLevel::kError), 1u);
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "could not save the game to GameData.Rk"));
  fail = false;
  EXPECT_TRUE(writer.Write("GameData.Rk", {3}));
  EXPECT_TRUE(log.Contains(ws::LogLevel::kInfo, "again"));
  // Three writes were tried and one succeeded: failed ones aren't counted.
  EXPECT_EQ(writer.Written(), 1u);
}

}  // namespace
