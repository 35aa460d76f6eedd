// whistlestop: the game in a window, or headless for tests, autoplay and benchmarks.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/AutoplayRun.h"
#include "app/CommandLine.h"
#include "app/StartClock.h"
#include "app/WindowApp.h"
#include "platform/services/Log.h"
#include "platform/storage/DataDir.h"
#include "scene/GameSession.h"

namespace {
constexpr const char* kLogFileName = "whistlestop.log";

int RunHeadless(const CommandLine& cl, const std::string& data_dir) {
  ws::SessionOptions options;
  options.data_dir = data_dir;
  options.seed = cl.seed;
  ws::GameSession session(options);
  session.Load();
  AutoplayRun run(cl, session.scene());
  for (long frame = 0; frame < cl.frames; ++frame) {
    run.BeforeFrame();
    const auto start = std::chrono::steady_clock::now();
    session.StepFrames(1);
    const std::chrono::duration<double, std::micro> cost = std::chrono::steady_clock::now() - start;
    run.AfterFrame(cost.count());
    NoteFirstFrame("headless");
  }
  const bool written = run.Finish();
  session.Quit();
  return written ? 0 : 1;
}

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}
}  // namespace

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
  if (!cl.headless) {
    if (!HaveDisplay()) {
      std::fputs("whistlestop: no display to open a window on; run with --headless --frames N\n",
                 stderr);
      return 2;
    }
#ifndef WS_HAVE_WINDOW
    std::fputs("whistlestop: this build has no window (SDL2 was not found); run with --headless --frames N\n",
               stderr);
    return 2;
#endif
  }
  std::optional<std::string> data_dir = ws::ResolveDataDir(cl.data_dir);
  if (!data_dir) {
    std::fputs("whistlestop: no data folder could be made; pass --data-dir DIR\n", stderr);
    return 1;
  }
  ws::Log::OpenFile(*data_dir + "/" + kLogFileName);
#ifdef WS_HAVE_WINDOW
  if (!cl.headless) return RunWindow(cl, *data_dir);
#endif
  return RunHeadless(cl, *data_dir);
}
