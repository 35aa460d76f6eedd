// The window test: the real game under a virtual X display (Xvfb) with the
// software GL driver, screenshots at two moments. Each must be a picture (many
// colours, not one flat fill) and the two must differ: the game moves.
// It runs as the ctest entry app_window (tests/app/tests.cmake), which sets
// WS_WINDOW_TEST; inside the plain test binary it stands aside.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/World.h"

namespace {
constexpr const char* kEnableVariable = "WS_WINDOW_TEST";
constexpr int kEarlyFrames = 30;
constexpr int kLateFrames = 400;
constexpr int kWindowWidth = 540;  // the default portrait window
constexpr int kWindowHeight = 960;
constexpr size_t kMinColours = 24;      // a drawn frame has at least this many colours
constexpr double kMaxOneColour = 0.85;  // and no colour covers more of it than this
constexpr double kMinChanged = 0.002;   // share of pixels that differ between the two moments
constexpr int kPixelTolerance = 24;     // summed RGB difference that counts as a change
constexpr int kMaxDrawCalls = 60;       // the renderer batches; draw calls stay flat

struct Shot {
  bool ran = false;
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::string log;
  int meshes = -1, ui_quads = -1, draw_calls = -1;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Shot TakeShot(const std::string& extra_args, int frames) {
  wstest::TempDir dir;
  std::string png = dir.File("shot.png"), log = dir.File("run.log");
  std::string cmd = "xvfb-run -a -s \"-screen 0 600x1000x24\" env LIBGL_ALWAYS_SOFTWARE=1 "
                    "SDL_AUDIODRIVER=dummy '" WS_BINARY_PATH "' --data-dir '" + dir.path() +
                    "' --seed 7 --frames " + std::to_string(frames) + " --screenshot '" + png +
                    "' " + extra_args + " > '" + log + "' 2>&1";
  Shot shot;
  shot.ran = std::system(cmd.c_str()) == 0;
  shot.log = ReadAll(log);
  int channels = 0;
  if (unsigned char* data = stbi_load(png.c_str(), &shot.width, &shot.height, &channels, 3)) {
    shot.rgb.assign(data, data + size_t(shot.width) * size_t(shot.height) * 3);
    stbi_image_free(data);
  }
  std::smatch m;
  static const std::regex kStats(R"((\d+) meshes, (\d+) ui quads, (\d+) draw calls)");
  if (std::regex_search(shot.log, m, kStats)) {
    shot.meshes = std::stoi(m[1]);
    shot.ui_quads = std::stoi(m[2]);
    shot.draw_calls = std::stoi(m[3]);
  }
  return shot;
}

// Both moments at once: each run has its own virtual display.
std::pair<Shot, Shot> TakeTwoMoments(const std::string& extra_args) {
  auto early = std::async(std::launch::async, TakeShot, extra_args, kEarlyFrames);
  auto late = std::async(std::launch::async, TakeShot, extra_args, kLateFrames);
  return {early.get(), late.get()};
}

void ExpectPicture(const Shot& s, const char* moment) {
  ASSERT_TRUE(s.ran) << "the game failed at the " << moment << " moment:\n" << s.log;
  ASSERT_FALSE(s.rgb.empty()) << "no readable screenshot at the " << moment << " moment:\n" << s.log;
  EXPECT_EQ(s.width, kWindowWidth);
  EXPECT_EQ(s.height, kWindowHeight);
  std::unordered_map<uint32_t, size_t> counts;
  size_t most = 0;
  for (size_t i = 0; i + 2 < s.rgb.size(); i += 3) {
    uint32_t c = uint32_t(s.rgb[i]) << 16 | uint32_t(s.rgb[i + 1]) << 8 | s.rgb[i + 2];
    most = std::max(most, ++counts[c]);
  }
  EXPECT_GE(counts.size(), kMinColours) << "the " << moment << " screenshot is nearly blank";
  EXPECT_LE(double(most) / double(s.rgb.size() / 3), kMaxOneColour)
      << "one colour fills the " << moment << " screenshot: nothing was drawn over the clear";
  EXPECT_LE(s.draw_calls, kMaxDrawCalls) << "draw calls grew with the scene: batching broke";
}

double ChangedShare(const Shot& a, const Shot& b) {
  if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0.0;
  size_t changed = 0;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    int d = std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
            std::abs(a.rgb[i + 2] - b.rgb[i + 2]);
    if (d > kPixelTolerance) ++changed;
  }
  return double(changed) / double(a.rgb.size() / 3);
}

class AppWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv(kEnableVariable)) GTEST_SKIP() << "runs as the ctest entry app_window";
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
      GTEST_SKIP() << "xvfb-run is not installed: no virtual display to open a window on";
  }
};

TEST_F(AppWindow, TheGameDrawsAndMoves) {
  auto [early, late] = TakeTwoMoments("");
  ExpectPicture(early, "early");
  ExpectPicture(late, "late");
  if (early.meshes == 0 && early.ui_quads == 0 && late.meshes == 0 && late.ui_quads == 0) {
    std::cout << "NOTE: the game's scene holds nothing to draw yet (sky only); "
                 "the moving-picture check is left to the showcase scene\n";
    return;
  }
  EXPECT_GE(ChangedShare(early, late), kMinChanged)
      << "frames " << kEarlyFrames << " and " << kLateFrames << " look the same: is the game stuck?";
}

TEST_F(AppWindow, TheShowcaseSceneDrawsEverythingAndMoves) {
  auto [early, late] = TakeTwoMoments("--render-test");
  ExpectPicture(early, "early");
  ExpectPicture(late, "late");
  EXPECT_GT(late.meshes, 40) << "the showcase's meshes were not drawn";
  EXPECT_GT(late.ui_quads, 100) << "the showcase's HUD and labels were not drawn";
  EXPECT_GE(ChangedShare(early, late), kMinChanged) << "the walker, belt and bars did not move";
}

// A quit signal to a game in a window saves and leaves cleanly, as the close button does.
// The save is removed just before the signal, so finding it again means the quit wrote it.
TEST_F(AppWindow, AQuitSignalSavesAndLeavesCleanly) {
  for (const char* signal : {"TERM", "INT"}) {
    wstest::TempDir dir;
    const std::string save = dir.File("GameData.Rk"), log = dir.File("whistlestop.log");
    const std::string script =
        "'" WS_BINARY_PATH "' --data-dir '" + dir.path() + "' > '" + dir.File("out") + "' 2>&1 & pid=$!; "
        "for i in $(seq 300); do grep -q 'walk mesh' '" + log + "' 2>/dev/null && break; sleep 0.1; done; "
        "sleep 0.5; rm -f '" + save + "'; kill -" + signal + " $pid; wait $pid";
    std::ofstream(dir.File("run.sh")) << script << "\n";
    const std::string cmd =
        "xvfb-run -a env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy bash '" + dir.File("run.sh") + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "SIG" << signal << ": the game did not exit cleanly:\n"
                                           << ReadAll(dir.File("out"));
    EXPECT_TRUE(std::ifstream(save).good()) << "SIG" << signal << ": nothing was saved at quit";
    EXPECT_NE(ReadAll(log).find("quit signal"), std::string::npos) << ReadAll(log);
  }
}

}  // namespace
