/*
 * Checks the preference stores in two layers. The typed fixture runs one set of reading,
 * overwriting and deleting tests against both the in-memory store and the SQLite store, through
 * the interface they share. The SQLite fixture works on a real file in a scratch folder: most of
 * its tests prepare that file in an inner block, let it close there, then open the same path to
 * see what a store makes of it. Errors are counted through a log capture, so a test can demand
 * exactly one line for a bad file and none for a good one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <type_traits>

#include "platform/services/Log.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/storage/ScratchDir.h"

namespace ws {
namespace {

using testing_support::ScratchDir;

// The reading and writing rules every store keeps, whatever is behind it.
template <typename StoreKind>
class PreferenceStoreContract : public ::testing::Test {
 protected:
  // The SQLite store needs a path, so it is built in the body from dir_, which is already
  // constructed by then. Any other store kind must be default constructible.
  PreferenceStoreContract() {
    Log::SetQuiet(true);
    if constexpr (std::is_same_v<StoreKind, SqlitePreferenceStore>) {
      store_ = std::make_unique<SqlitePreferenceStore>(dir_.File(kPreferenceFileName));
    } else {
      store_ = std::make_unique<StoreKind>();
    }
  }
  ~PreferenceStoreContract() override { Log::SetQuiet(false); }

  PreferenceStore& Store() { return *store_; }

  // Declared before store_ so that it outlives it: members are destroyed in reverse order, and the
  // SQLite store still has its file in this folder.
  ScratchDir dir_;
  std::unique_ptr<PreferenceStore> store_;
};

using StoreKinds = ::testing::Types<MemoryPreferenceStore, SqlitePreferenceStore>;
TYPED_TEST_SUITE(PreferenceStoreContract, StoreKinds);

TYPED_TEST(PreferenceStoreContract, MissingKeysReadAsZeroEmptyOrTheFallback) {
  // The fixture depends on the template parameter, so its members are reached through this->; a
  // bare Store() would not compile.
  PreferenceStore& store = this->Store();
  EXPECT_FALSE(store.HasKey("Money7"));
  EXPECT_EQ(store.GetInt("Money7"), 0);
  EXPECT_EQ(store.GetString("Money7"), "");
  EXPECT_EQ(store.GetInt("Money7", 25), 25);
  EXPECT_EQ(store.GetString("Money7", "none"), "none");
}

TYPED_TEST(PreferenceStoreContract, HasKeyTellsAStoredZeroFromAMissingKey) {
  PreferenceStore& store = this->Store();
  store.SetInt("Money7", 0);
  store.SetString("Name", "");
  EXPECT_TRUE(store.HasKey("Money7"));
  EXPECT_TRUE(store.HasKey("Name"));
  EXPECT_EQ(store.GetInt("Money7", 25), 0) << "a stored zero must win over the fallback";
  EXPECT_EQ(store.GetString("Name", "none"), "");
}

TYPED_TEST(PreferenceStoreContract, IntAndTextShareOneKeyAndTheOtherKindGivesTheFallback) {
  PreferenceStore& store = this->Store();
  // The text looks like a number on purpose. A store that converted it would return 12 here, where
  // the fallback -1 is expected.
  store.SetString("Level", "12");
  EXPECT_EQ(store.GetInt("Level", -1), -1) << "text is never read as a number";
  store.SetInt("Level", 3);
  EXPECT_EQ(store.GetInt("Level", -1), 3);
  EXPECT_EQ(store.GetString("Level", "none"), "none") << "the int replaced the text";
  store.SetInt("Level", 4);
  EXPECT_EQ(store.GetInt("Level"), 4);
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyRemovesOneKeyAndDeleteAllEmptiesTheStore) {
  PreferenceStore& store = this->Store();
  store.SetInt("UnlockBench", 1);
  store.SetInt("UnlockKiosk", 1);
  store.SetString("Name", "Ada");
  // Ends the frame first, so the deletes below meet entries from a finished frame and not just
  // fresh writes.
  store.EndFrame();
  store.DeleteKey("UnlockBench");
  // Deleting a key that was never set must do nothing, and must leave UnlockKiosk in place.
  store.DeleteKey("NeverWritten");
  EXPECT_FALSE(store.HasKey("UnlockBench"));
  EXPECT_TRUE(store.HasKey("UnlockKiosk"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("UnlockKiosk"));
  EXPECT_FALSE(store.HasKey("Name"));
  store.SetInt("UnlockKiosk", 2);
  EXPECT_EQ(store.GetInt("UnlockKiosk"), 2) << "the store must keep working after DeleteAll";
}

// The SQLite store on disk: what is written comes back after a restart, and a bad file never
// stops the game.
class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  SqlitePreferenceStoreTest() { Log::SetQuiet(true); }
  ~SqlitePreferenceStoreTest() override { Log::SetQuiet(false); }

  std::string Path() const { return dir_.File(kPreferenceFileName); }
  // Each call builds a new store on the same path. The tests let the previous store go out of
  // scope first, so a reopen reads the file and not another store's memory.
  std::unique_ptr<SqlitePreferenceStore> Open() const {
    return std::make_unique<SqlitePreferenceStore>(Path());
  }

  ScratchDir dir_;
  ScopedLogCapture log_;
};

TEST_F(SqlitePreferenceStoreTest, KeepsEveryKindOfWriteAcrossAReopen) {
  {
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("Money12", 150);
    store->SetInt("Lowest", std::numeric_limits<int>::min());
    store->SetInt("Highest", std::numeric_limits<int>::max());
    store->SetString("Name", "Zoë ✓");
    // The leading zeros show whether the kind survives: if the database turned this into a number,
    // it would come back as 42.
    store->SetString("Digits", "0042");
    store->SetString("Empty", "");
    store->SetInt("Gone", 1);
    store->SetString("Flip", "was text");
    store->EndFrame();

    // The second frame changes keys that the first one wrote: a new value, a removal, and a switch
    // from text to int. The reopened store must show these later states.
    store->SetInt("Money12", 175);
    store->DeleteKey("Gone");
    store->SetInt("Flip", 9);
    store->EndFrame();
    // Written after the last frame ended: Flush must still take it to disk.
    store->SetInt("LateWrite", 5);
    store->Flush();
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("Money12"), 175);
  EXPECT_EQ(store->GetInt("Lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetInt("Highest"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetString("Name"), "Zoë ✓");
  EXPECT_EQ(store->GetString("Digits"), "0042") << "text of digits must stay text";
  EXPECT_TRUE(store->HasKey("Empty"));
  EXPECT_FALSE(store->HasKey("Gone"));
  EXPECT_EQ(store->GetInt("Flip"), 9);
  EXPECT_EQ(store->GetInt("LateWrite"), 5);
  EXPECT_EQ(log_.Count(LogLevel::kError), 0u);
}

// A comes from a finished frame, B waits in the same frame as the DeleteAll, and C follows it.
// Running the delete after the waiting writes would lose C, and running it before them would bring
// B back.
TEST_F(SqlitePreferenceStoreTest, DeleteAllInAFrameDropsOnlyWhatCameBeforeIt) {
  {
    auto store = Open();
    store->SetInt("A", 1);
    store->EndFrame();
    store->SetInt("B", 2);
    store->DeleteAll();
    store->SetInt("C", 3);
    // No Flush: closing the store must write what is still waiting.
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("A"));
  EXPECT_FALSE(store->HasKey("B"));
  EXPECT_EQ(store->GetInt("C"), 3);
}

// A store file that opens like a database but whose table pages are garbage.
std::string HalfOverwrittenStoreBytes() {
  // With several pages in the file, overwriting the second half leaves page one whole. SQLite
  // keeps the file header and the schema there, which is why the file still looks like a database
  // at first. The keys include Money12, which the damage test looks up later.
  constexpr int kKeysForSeveralPages = 500;
  ScratchDir dir;
  const std::string path = dir.File(kPreferenceFileName);
  {
    SqlitePreferenceStore store(path);
    for (int i = 0; i < kKeysForSeveralPages; ++i) store.SetInt("Money" + std::to_string(i), i);
    store.Flush();
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Overwrites in place, so the length stays the same: in a file of 8192 bytes, bytes 4096 to 8191
  // are replaced.
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), bytes.end(), '\x5a');
  return bytes;
}

TEST_F(SqlitePreferenceStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage", std::string(4096, '\x5a')},
      {"a real store whose second half was overwritten", HalfOverwrittenStoreBytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the file set aside by the previous case, so the comparison below reads this case's
    // copy. Removing a file that isn't there is not an error.
    std::filesystem::remove(Path() + kDamagedFileSuffix);
    {
      // The stream is a temporary, so it is closed at the end of this statement and the bytes are
      // in the file before the store opens it.
      std::ofstream(Path(), std::ios::binary) << c.bytes;
    }
    // The capture runs through both cases, so each one compares with the count it started from.
    const std::size_t errors_before = log_.Count(LogLevel::kError);
    {
      auto store = Open();
      EXPECT_TRUE(store->IsPersistent()) << "a fresh file should replace the damaged one";
      // The half-overwritten store once held Money12 = 12, so finding the key would mean that old
      // entries had leaked into the fresh store.
      EXPECT_FALSE(store->HasKey("Money12"));
      EXPECT_EQ(log_.Count(LogLevel::kError), errors_before + 1);
      EXPECT_TRUE(log_.Contains(LogLevel::kError, Path() + kDamagedFileSuffix));
      store->SetInt("Money12", 40);
    }
    std::ifstream moved(Path() + kDamagedFileSuffix, std::ios::binary);
    const std::string moved_bytes((std::istreambuf_iterator<char>(moved)), {});
    EXPECT_EQ(moved_bytes, c.bytes) << "the damaged file must be kept as it was";
    // Opens the replacement file once more: the value must have been saved when the store closed,
    // and the error count must not grow again.
    EXPECT_EQ(Open()->GetInt("Money12"), 40);
    EXPECT_EQ(log_.Count(LogLevel::kError), errors_before + 1);
    std::filesystem::remove(Path());
  }
}

TEST_F(SqlitePreferenceStoreTest, EntriesItCannotReadAreSkippedWithOneErrorLine) {
  {
    // A table made by hand, without the store's constraints.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    // The columns have no declared type, so SQLite keeps each value as the kind it was given. Of
    // the five rows four are unusable: a real number, an integer above the int maximum of
    // 2147483647, a null key and a blob. That gives the 4 in the log line.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (key, value);"
                           "INSERT INTO prefs VALUES ('Good', 5), ('Real', 1.5),"
                           " ('Big', 5000000000), (NULL, 1), ('Blob', x'00');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("Good"), 5);
  EXPECT_FALSE(store->HasKey("Real"));
  EXPECT_FALSE(store->HasKey("Big"));
  EXPECT_FALSE(store->HasKey("Blob"));
  EXPECT_EQ(log_.Count(LogLevel::kError), 1u);
  EXPECT_TRUE(log_.Contains(LogLevel::kError, "Ignored 4"));
}

TEST_F(SqlitePreferenceStoreTest, MissingFolderKeepsPreferencesInMemory) {
  // SQLite can create a missing file but not a missing folder, so this open fails.
  SqlitePreferenceStore store(dir_.File("no-such-folder/prefs.sqlite"));
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(log_.Count(LogLevel::kError), 1u);
  store.SetInt("Money12", 3);
  // Ending the frame and flushing must not drop the value, though there is no file to take it.
  store.EndFrame();
  store.Flush();
  EXPECT_EQ(store.GetInt("Money12"), 3);
}

TEST(OpenPreferenceStoreTest, OpensPrefsFileInTheDataDir) {
  ScratchDir dir;
  {
    auto store = OpenPreferenceStore(dir.Path());
    store->SetInt("Money1", 1);
  }
  // The name is spelled out here and not taken from kPreferenceFileName, so a change to the
  // constant can't quietly move the file on disk.
  EXPECT_TRUE(std::filesystem::exists(dir.File("prefs.sqlite")));
}

}  // namespace
}  // namespace ws
