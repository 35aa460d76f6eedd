// Settings files: only a small regular file is read, and every key not taken says so.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/services/Log.h"
#include "scene/GameSession.h"
#include "scene/SettingsFiles.h"
#include "support/World.h"

namespace {

using wstest::TempDir;

// Builds settings files in temporary folders, merges them and checks both the keys taken and the
// error lines logged. Each test writes its file or pipe first, then opens a log capture, then runs
// the merge or constructs a session, so the capture sees what that step logs. The text goes
// through a temporary stream that closes at the end of the statement, so it is on disk before
// anything reads it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(SettingsFiles, OnlyASmallRegularFileIsReadAndTheRestIsLogged) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    bool read;
  };
  const std::string good = R"({"ad_sdk_key": "k1"})";
  const Case cases[] = {
      {"a small file", [&](const std::string& p) { WriteText(p, good); }, true},
      {"just under the cap",
       [&](const std::string& p) {
         // Trailing spaces are valid JSON, so only the size changes: 20 bytes of text plus padding
         // makes exactly kMaxSettingsBytes, which is still read. One byte more, in the next case,
         // is refused.
         WriteText(p, good + std::string(ws::kMaxSettingsBytes - good.size(), ' '));
       }, true},
      {"at the cap",
       [&](const std::string& p) {
         WriteText(p, good + std::string(ws::kMaxSettingsBytes + 1 - good.size(), ' '));
       }, false},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.File("settings.json");
    c.make(path);
    ws::ScopedLogCapture log;
    ws::Settings settings;
    ws::MergeSettingsFile(settings, path);  // a pipe must not block here
    EXPECT_EQ(settings.Get("ad_sdk_key"), c.read ? "k1" : "");
    EXPECT_EQ(log.Count(ws::LogLevel::kError), c.read ? 0u : 1u);
  }
}

TEST(SettingsFiles, EachIgnoredKeyIsLoggedAndTheGoodOnesTaken) {
  TempDir dir;
  // Of the four keys only the ad unit id is taken; the number, the misspelt key and the nested
  // object cost one error line each.
  WriteText(dir.File("settings.json"),
            R"({"ad_sdk_key": 42, "rewarded_ad_unit_id": "unit-7", "ad_sdk_kye": "typo",)"
            R"( "nested": {"a": 1}})");
  ws::ScopedLogCapture log;
  ws::Settings settings;
  ws::MergeSettingsFile(settings, dir.File("settings.json"));
  EXPECT_EQ(settings.Get("rewarded_ad_unit_id"), "unit-7");
  EXPECT_FALSE(settings.Has("ad_sdk_key")) << "a number where text belongs";
  EXPECT_EQ(log.Count(ws::LogLevel::kError), 3u);
  for (const char* key : {"\"ad_sdk_key\" should be text", "\"ad_sdk_kye\"", "\"nested\""})
    EXPECT_TRUE(log.Contains(ws::LogLevel::kError, key)) << key;
}

TEST(SettingsFiles, APipeInTheDataFolderDoesNotHoldUpTheStart) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("settings.json").c_str(), 0600), 0);
  ws::ScopedLogCapture log;
  ws::SessionOptions options;
  options.data_dir = dir.path();
  options.memory_preferences = true;
  // Nothing ever opens the pipe for writing, so a plain blocking open would wait here forever. The
  // error is expected from construction alone, without Load().
  ws::GameSession session(options);
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "not a regular file"));
}

}  // namespace
