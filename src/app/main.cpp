// whistlestop: the game in a window, or headless for tests, autoplay and benchmarks.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/AutoplayRun.h"
#include "app/CommandLine.h"
#include "app/QuitSignal.h"
#include "app/StartClock.h"
#include "app/WindowApp.h"
#include "money/OfflineEarnings.h"
#include "platform/services/Log.h"
#include "platform/storage/AssetDir.h"
#include "platform/storage/DataDir.h"
#include "scene/GameSession.h"
#include "services/GameCheats.h"

namespace {
constexpr const char* kLogFileName = "whistlestop.log";

// Plays up to cl.frames frames without a window. A quit request is polled between frames, so the
// frame under way completes first, and Finish runs however the loop ended.
int RunHeadless(const CommandLine& cl, const std::string& data_dir) {
  AutoplayRun run(cl);  // first, so the report hears what start-up logs
  ws::SessionOptions options;
  options.data_dir = data_dir;
  options.seed = cl.seed;
  ws::GameSession session(options);
  session.Load();
  run.Start(session.scene());
  for (long frame = 0; frame < cl.frames && !quit_signal::Requested(); ++frame) {
    run.BeforeFrame();
    // Just StepFrames lies between the two clock readings, so the work of BeforeFrame and
    // AfterFrame stays out of the measured microseconds.
    const auto start = std::chrono::steady_clock::now();
    session.StepFrames(1);
    const std::chrono::duration<double, std::micro> cost = std::chrono::steady_clock::now() - start;
    run.AfterFrame(cost.count());
    NoteFirstFrame("headless");
  }
  if (quit_signal::Requested()) ws::Log::Info("quit signal: saving and leaving early");
  // An early quit is no failure in itself: the exit code follows Finish alone.
  return run.Finish(session) ? 0 : 1;
}

// One of the two variables is enough, and one that is set but empty counts as unset.
bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}
}  // namespace

// Exits with 2 when the arguments, the display or the outputs rule the run out, and with 1 when
// the assets or the data folder are missing. These problems go to stderr because the log file
// opens only once the data folder is known.
int main(int argc, char** argv) {
  CommandLine cl = ParseCommandLine(argc, argv);
  if (cl.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (!cl.error.empty()) {
    std::fprintf(stderr, "whistlestop: %s\n%s", cl.error.c_str(), UsageText());
    return 2;
  }
  // Set ahead of both kinds of run, so the offset is in place before a session loads.
  OfflineEarnings::SetClockOffsetMinutes(cl.clock_offset_minutes);
  if (!cl.headless) {
    if (!HaveDisplay()) {
      std::fputs("whistlestop: the game needs a display to play on, and none was found "
                 "(DISPLAY and WAYLAND_DISPLAY are unset)\n",
                 stderr);
      return 2;
    }
#ifndef WS_HAVE_WINDOW
    // Without a window build, a run that is not headless ends here, so the code below serves
    // headless runs alone.
    std::fputs("whistlestop: this build has no window (SDL2 was not found), so it cannot be played; "
               "install libsdl2-dev and build again\n",
               stderr);
    return 2;
#endif
  }
  if (std::string problem = CheckOutputs(cl); !problem.empty()) {
    std::fprintf(stderr, "whistlestop: %s\n", problem.c_str());
    return 2;
  }
  // Has to come before AssetsFound, or the folder given on the command line would not be in force
  // for the search.
  if (!cl.assets_dir.empty()) ws::SetAssetsDirOverride(cl.assets_dir);
  if (!ws::AssetsFound()) {
    std::string looked;
    for (const std::string& dir : ws::AssetsDirCandidates()) looked += "\n  " + dir;
    if (looked.empty()) looked = "\n  (the program's own folder could not be read)";
    std::fprintf(stderr,
                 "whistlestop: the game's assets were not found; looked for %s in:%s\n"
                 "pass --assets-dir DIR or set %s to the folder that holds them\n",
                 ws::kAssetsMarkerFile, looked.c_str(), ws::kAssetsEnvVar);
    return 1;
  }
  std::optional<std::string> data_dir = ws::ResolveDataDir(cl.data_dir);
  if (!data_dir) {
    std::fputs("whistlestop: no data folder could be made; pass --data-dir DIR\n", stderr);
    return 1;
  }
  ws::Log::OpenFile(*data_dir + "/" + kLogFileName);
  ws::Log::Info("assets: " + ws::AssetsDir());
  GameCheats::Allowed = cl.cheats;
  GameSettings::LanguageForThisRun() = cl.language;
  // Installed before either run starts, since RunHeadless reads the request from its first frame
  // on.
  quit_signal::Install();
#ifdef WS_HAVE_WINDOW
  if (!cl.headless) return RunWindow(cl, *data_dir);
#endif
  return RunHeadless(cl, *data_dir);
}
