// The preference store when the disk misbehaves: only a damaged file is moved aside; a
// read-only, locked, full or failing one is kept, what it holds is loaded, and the run's changes
// reach it once it can be written again. A file deleted mid-run is written again from memory.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "persistence/PrefKeys.h"
#include "platform/services/Log.h"
#include "platform/storage/ScratchDir.h"
#include "platform/storage/SqlitePreferenceStore.h"

namespace ws {
namespace {

using testing_support::ScratchDir;

// A SQLite file layer that wraps the real one and fails on purpose: files opened only for
// reading (as a read-only file would be), writes refused as on a full or failing disk, reads
// failing. Installed as the default while it lives, so the store needs no hook of its own.
// kReadOnlyFolder: the file opens only for reading and nothing new can be made beside it (no
// WAL, no shared-memory file), as in a folder the player may not write to.
enum class DiskFault { kNone, kReadOnly, kReadOnlyFolder, kFull, kWriteError, kReadError };

// Read by the wrapped calls each time they run, so a test can change the fault while files are
// open. Atomic because SQLite may be used from another thread than the one that sets it.
std::atomic<DiskFault> g_fault{DiskFault::kNone};

// Only one may live at a time: a second would find the first as the default and take it for the
// real layer, and as g_real is shared, Open would then call itself without end. Stores opened
// under it must be closed first, since their files use this layer.
class FaultVfs {
 public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  static void Set(DiskFault fault);

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
};

// The wrapped file: our header, then the real layer's own file object.
struct FaultFile {
  // Has to stay the first member: SQLite hands back a sqlite3_file pointer, which the methods cast
  // to FaultFile.
  sqlite3_file base;
  sqlite3_file* real;
  bool main_db;

  static DiskFault Fault() { return g_fault.load(); }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  // The read fault hits the main database alone; reads of the WAL and the journal still reach the
  // disk.
  static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    if (Fault() == DiskFault::kReadError && reinterpret_cast<FaultFile*>(f)->main_db)
      return SQLITE_IOERR_READ;
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
  }
  // Unlike the read fault, this one covers the journal and the WAL as well, so a commit fails
  // whichever file it writes first.
  static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (Fault() == DiskFault::kFull) return SQLITE_FULL;
    if (Fault() == DiskFault::kWriteError) return SQLITE_IOERR_WRITE;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
  }
  static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
  }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
  }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
  }
  // Without shared memory SQLite cannot use WAL in the normal way, which is what a folder that
  // takes no -shm file brings about.
  static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    if (Fault() == DiskFault::kReadOnlyFolder) return SQLITE_CANTOPEN;
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int remove) {
    return Real(f)->pMethods->xShmUnmap(Real(f), remove);
  }

  // Version 2 of the table covers the shared-memory calls that WAL needs. The last two slots, the
  // memory-mapping calls, belong to version 3 and stay null, so reads come through Read, where the
  // fault can strike.
  static const sqlite3_io_methods* Methods() {
    static const sqlite3_io_methods methods = {
        2,        Close,     Read,   Write,  Truncate, Sync,   FileSize,   Lock,
        Unlock,   CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
        ShmMap,   ShmLock,   ShmBarrier, ShmUnmap, nullptr,  nullptr};
    return &methods;
  }
};

sqlite3_vfs* g_real = nullptr;

// Opens the real file behind a FaultFile header. The fault in force at this moment decides the
// open mode, and a handle opened read-only stays so after the fault is cleared.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  auto* wrapped = reinterpret_cast<FaultFile*>(file);
  wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
  wrapped->main_db = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  const DiskFault fault = g_fault.load();
  // A side file such as the WAL or journal is refused if it would have to be created; one that
  // exists goes on to the read-only open below.
  if (fault == DiskFault::kReadOnlyFolder && !wrapped->main_db) {
    int exists = 0;
    g_real->xAccess(g_real, name, SQLITE_ACCESS_EXISTS, &exists);
    if (exists == 0) {
      file->pMethods = nullptr;
      return SQLITE_CANTOPEN;
    }
  }
  if ((fault == DiskFault::kReadOnly || fault == DiskFault::kReadOnlyFolder) &&
      (flags & SQLITE_OPEN_READWRITE) != 0) {
    // CREATE has to go along with READWRITE, as SQLite allows it only together with that flag.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  int real_out = 0;
  const int rc = g_real->xOpen(g_real, name, wrapped->real, flags, &real_out);
  // Reports the mode really granted, so SQLite knows when the database is read-only.
  if (out_flags != nullptr) *out_flags = real_out;
  // SQLite calls xClose whenever the methods are set, even after a failed open, so this mirrors
  // what the real layer left.
  file->pMethods = wrapped->real->pMethods != nullptr ? FaultFile::Methods() : nullptr;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int sync) { return g_real->xDelete(g_real, name, sync); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return g_real->xDlSym(g_real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* now) { return g_real->xCurrentTime(g_real, now); }
int GetLastError(sqlite3_vfs*, int n, char* out) {
  return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
  return g_real->xCurrentTimeInt64(g_real, now);
}

void FaultVfs::Set(DiskFault fault) { g_fault.store(fault); }

FaultVfs::FaultVfs() {
  real_ = sqlite3_vfs_find(nullptr);
  g_real = real_;
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes per file: the header first, then the real layer's object,
  // which Open places at wrapped + 1.
  vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "ws-fault";
  vfs_.xOpen = Open;
  vfs_.xDelete = Delete;
  vfs_.xAccess = Access;
  vfs_.xFullPathname = FullPathname;
  vfs_.xDlOpen = DlOpen;
  vfs_.xDlError = DlError;
  vfs_.xDlSym = DlSym;
  vfs_.xDlClose = DlClose;
  vfs_.xRandomness = Randomness;
  vfs_.xSleep = Sleep;
  vfs_.xCurrentTime = CurrentTime;
  vfs_.xGetLastError = GetLastError;
  vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
  Set(DiskFault::kNone);
  sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
}

FaultVfs::~FaultVfs() {
  Set(DiskFault::kNone);
  sqlite3_vfs_unregister(&vfs_);
  // Registering the real layer again with makeDflt gives it back its place as the default.
  sqlite3_vfs_register(real_, /*makeDflt=*/1);
}

class PreferenceFaultTest : public ::testing::Test {
 protected:
  PreferenceFaultTest() { Log::SetQuiet(true); }
  ~PreferenceFaultTest() override { Log::SetQuiet(false); }

  std::string Path() const { return dir_.File(kPreferenceFileName); }
  // Inside the fixture this hides the file layer's Open. Each call starts a new store on the same
  // path, as a new run of the program would.
  std::unique_ptr<SqlitePreferenceStore> Open() const {
    return std::make_unique<SqlitePreferenceStore>(Path());
  }
  // A healthy store holding the tutorial flag and a pile. In rollback-journal mode (as another
  // tool may leave it), opening it for writing has to write at once to switch it to WAL.
  void MakeHealthyStore(bool rollback_journal = false) const {
    {
      auto store = Open();
      store->SetInt(pref::kTutorialComplete, 1);
      store->SetInt("Money4", 80);
      store->Flush();
    }
    // The store is closed by now: leaving WAL mode needs the file to itself. An ASSERT that fails
    // below ends just this helper, not the calling test.
    if (!rollback_journal) return;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  bool AnythingMovedAside() const {
    // Looks for the suffix within the path rather than at its end, so numbered copies count too.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      if (entry.path().string().find(kDamagedFileSuffix) != std::string::npos) return true;
    return false;
  }

  ScratchDir dir_;
  ScopedLogCapture log_;
};

TEST_F(PreferenceFaultTest, ASoundFileThatCannotBeWrittenIsKeptLoadedAndWrittenLater) {
  struct Case {
    const char* what;
    DiskFault fault;
    bool rollback_journal;
  };
  const Case cases[] = {
      {"read-only file", DiskFault::kReadOnly, false},
      {"read-only file in rollback-journal mode", DiskFault::kReadOnly, true},
      {"read-only folder", DiskFault::kReadOnlyFolder, false},
      {"full disk", DiskFault::kFull, false},
      {"full disk in rollback-journal mode", DiskFault::kFull, true},
      {"write errors in rollback-journal mode", DiskFault::kWriteError, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Path());
    MakeHealthyStore(c.rollback_journal);
    const std::size_t errors_before = log_.Count(LogLevel::kError);
    // Installed only after the healthy store was written and closed, and declared before the
    // stores below so that it outlives them.
    FaultVfs vfs;
    FaultVfs::Set(c.fault);
    {
      auto store = Open();
      EXPECT_EQ(store->GetInt(pref::kTutorialComplete), 1) << "the values are loaded";
      EXPECT_EQ(store->GetInt("Money4"), 80);
      for (int frame = 0; frame < 3; ++frame) {
        // Writes 90, 91 and 92 while the fault lasts. The last one is what the reopened store must
        // show, though it is not set again after the disk recovers.
        store->SetInt("Money4", 90 + frame);
        store->Flush();  // a commit that fails each time
      }
      EXPECT_EQ(log_.Count(LogLevel::kError), errors_before + 1) << "logged once";
      EXPECT_FALSE(AnythingMovedAside());
      // Clearing the fault does not change a file already opened read-only, so in those cases the
      // values reach the disk only if it is opened anew.
      FaultVfs::Set(DiskFault::kNone);  // the disk recovers
      store->SetInt("Unlock", 1);
      store->Flush();
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt(pref::kTutorialComplete), 1);
    EXPECT_EQ(reopened->GetInt("Money4"), 92) << "the changes kept in memory reached the file";
    EXPECT_EQ(reopened->GetInt("Unlock"), 1);
  }
}

TEST_F(PreferenceFaultTest, AFileThatCannotBeReadIsLeftAsItIs) {
  MakeHealthyStore();
  {
    FaultVfs vfs;
    FaultVfs::Set(DiskFault::kReadError);
    auto store = Open();
    EXPECT_FALSE(store->HasKey(pref::kTutorialComplete));
    EXPECT_FALSE(store->IsPersistent());
    // Tries to turn the flag from 1 to 0. The final check on the real layer still expects 1, so a
    // store that could not read must not write.
    store->SetInt(pref::kTutorialComplete, 0);
    store->Flush();
    EXPECT_EQ(log_.Count(LogLevel::kError), 1u);
    EXPECT_TRUE(log_.Contains(LogLevel::kError, "left as it is"));
  }
  EXPECT_FALSE(AnythingMovedAside());
  EXPECT_EQ(Open()->GetInt(pref::kTutorialComplete), 1) << "nothing of the blind run was written over it";
}

TEST_F(PreferenceFaultTest, ALockedFileIsReadAndWrittenOnceTheLockGoes) {
  MakeHealthyStore();
  sqlite3* other = nullptr;  // another program holding the file
  ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
  // Rollback-journal mode matters: there an exclusive transaction shuts out readers too, while in
  // WAL mode they could carry on.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt(pref::kTutorialComplete), 1) << "what the file holds is read despite the lock";
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("Money4", 120);
    store->EndFrame();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->Flush();  // the writer tries again and gets through
  }
  EXPECT_FALSE(AnythingMovedAside());
  EXPECT_EQ(Open()->GetInt("Money4"), 120);
  EXPECT_EQ(log_.Count(LogLevel::kError), 1u);
}

TEST_F(PreferenceFaultTest, AReadOnlyFolderStillLoadsItsValues) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  MakeHealthyStore();
  // Read and search rights without write: existing files open, but none can be added. This uses
  // the real file system instead of FaultVfs.
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms::owner_read |
                                                std::filesystem::perms::owner_exec);
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt(pref::kTutorialComplete), 1);
    EXPECT_EQ(store->GetInt("Money4"), 80);
  }
  // Has to come before ScratchDir cleans up, which needs write access to the folder.
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms::owner_all);
  EXPECT_FALSE(AnythingMovedAside());
}

TEST_F(PreferenceFaultTest, AFileDeletedMidRunIsNoticedAndWrittenAgainFromMemory) {
  auto store = Open();
  store->SetInt(pref::kTutorialComplete, 1);
  store->SetString("Name", "Ada");
  store->Flush();
  // Open handles still work after the names are gone, so without a check the next write would
  // succeed into a file nobody can open again.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(Path() + suffix);
  store->SetInt("Money4", 7);
  store->Flush();
  EXPECT_TRUE(log_.Contains(LogLevel::kError, "deleted"));
  EXPECT_EQ(log_.Count(LogLevel::kError), 1u);
  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt(pref::kTutorialComplete), 1) << "written again from memory";
  EXPECT_EQ(reopened->GetString("Name"), "Ada");
  EXPECT_EQ(reopened->GetInt("Money4"), 7);
}

TEST_F(PreferenceFaultTest, TwoDamagedFilesInARowKeepBothCopies) {
  for (const char* copy : {".bad", ".bad.1"}) {
    SCOPED_TRACE(copy);
    { std::ofstream(Path(), std::ios::binary) << std::string(4096, copy[4] == '.' ? 'b' : 'a'); }
    auto store = Open();
    EXPECT_TRUE(log_.Contains(LogLevel::kError, Path() + copy));
    EXPECT_TRUE(std::filesystem::exists(Path() + copy));
    // Closing the store and removing its new file frees the path for the next damaged one; the
    // .bad copy stays, which forces the second onto .bad.1.
    store.reset();
    std::filesystem::remove(Path());
  }
  EXPECT_TRUE(std::filesystem::exists(Path() + ".bad"));
}

}  // namespace
}  // namespace ws
