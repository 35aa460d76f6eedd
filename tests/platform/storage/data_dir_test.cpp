/*
 * Checks how the data folder is chosen and then prepared. ChooseDataDir is tried on made-up paths
 * and compared as plain text, while ResolveDataDir works in a real scratch folder: it creates
 * missing parents and returns the path, or logs an error and returns nullopt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/Log.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/ScratchDir.h"

namespace ws {
namespace {

TEST(DataDirTest, ChoosesTheFirstSourceThatIsSet) {
  struct Case {
    const char* name;
    DataDirSources sources;
    std::string expected;
  };
  // An empty string stands for a source that is not set.
  const Case cases[] = {
      {"--data-dir wins", {"/given", "/pref/", "/xdg", "/home/u"}, "/given"},
      {"then the platform folder", {"", "/pref/", "/xdg", "/home/u"}, "/pref/"},
      {"then XDG_DATA_HOME", {"", "", "/xdg", "/home/u"}, "/xdg/whistlestop"},
      {"a relative XDG_DATA_HOME is ignored", {"", "", "xdg", "/home/u"},
       "/home/u/.local/share/whistlestop"},
      {"then HOME", {"", "", "", "/home/u"}, "/home/u/.local/share/whistlestop"},
      {"nothing at all", {"", "", "", ""}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseDataDir(c.sources), c.expected) << c.name;
  }
}

TEST(DataDirTest, CreatesTheFolderWithItsParentsOrSaysWhyNot) {
  testing_support::ScratchDir dir;
  const std::string nested = dir.File("a/b/whistlestop");
  EXPECT_EQ(ResolveDataDir(nested), nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));

  Log::SetQuiet(true);
  ScopedLogCapture log;
  // A plain file as parent makes creating the folder fail whatever the user's rights, even for
  // root.
  std::ofstream(dir.File("file")) << "x";
  EXPECT_EQ(ResolveDataDir(dir.File("file/sub")), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::kError, dir.File("file/sub")));
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace ws
