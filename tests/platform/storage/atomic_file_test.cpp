/*
 * Exercises whole-file writes and reads against a real scratch folder. A write either replaces the
 * target entirely or fails with an error that names the path, and in both cases the folder is
 * listed afterwards to show that no temporary file stayed behind. Reads of a missing path or a
 * folder give nullopt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/ScratchDir.h"

namespace ws {
namespace {

using testing_support::ScratchDir;

// Listing order is unspecified, so a caller expecting several names has to sort them.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  ScratchDir dir;
  const std::string path = dir.File("save.dat");
  // 39 bytes go first, then 4, so writing over the old contents in place would leave a tail.
  ASSERT_TRUE(WriteTextFileAtomically(path, "a much longer first version of the save"));
  const std::vector<std::uint8_t> second = {0, 1, 2, 255};
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, second, &error)) << error;

  EXPECT_EQ(ReadWholeFile(path), second) << "the old, longer contents must be gone entirely";
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"save.dat"});
  ASSERT_TRUE(WriteFileAtomically(path, {}));
  // An empty file reads as an empty string, not as nullopt.
  EXPECT_EQ(ReadTextFile(path), "");
  EXPECT_TRUE(FileExists(path));
}

TEST(AtomicFileTest, FailsWithAReasonAndLeavesNothingBehind) {
  ScratchDir dir;
  ASSERT_TRUE(WriteTextFileAtomically(dir.File("plain-file"), "x"));
  std::filesystem::create_directory(dir.File("a-folder"));
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"missing folder", dir.File("missing/save.dat")},
      {"parent is a file", dir.File("plain-file/save.dat")},
      // Fails only at the rename, after the temporary file was written.
      {"target is a folder", dir.File("a-folder")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(WriteTextFileAtomically(c.path, "new", &error));
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
  }
  std::vector<std::string> left = FilesIn(dir.Path());
  std::sort(left.begin(), left.end());
  // The two entries made above must be all that remains.
  EXPECT_EQ(left, (std::vector<std::string>{"a-folder", "plain-file"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("a-folder")));
}

TEST(AtomicFileTest, ReadingSomethingThatIsNotAFileGivesNothing) {
  ScratchDir dir;
  EXPECT_EQ(ReadWholeFile(dir.File("missing")), std::nullopt);
  EXPECT_EQ(ReadTextFile(dir.Path()), std::nullopt) << "a folder is not a file";
  EXPECT_FALSE(FileExists(dir.File("missing")));
  EXPECT_FALSE(FileExists(dir.Path()));
}

}  // namespace
}  // namespace ws
