#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>

#include "core/GameSettings.h"

struct CommandLine {
  bool headless = false;
  bool help = false;
  long frames = -1;  // -1: run until the window closes (headless: required)
  std::string data_dir;
  std::string assets_dir;  // --assets-dir DIR: the game's assets (default: found beside the program)
  uint64_t seed = 0;
  // Window only.
  int window_width = 540;  // --window WxH, in window points
  int window_height = 960;
  std::string screenshot;  // --screenshot PATH: a PNG of the last of --frames N frames
  bool stats = false;      // --stats: frame time and draw calls in the corner
  bool no_frame_cap = false;  // --no-frame-cap: frames back to back, not held to 30 or 60 a second
  bool debug_keys = false; // --debug-keys: the debug keys work
  bool cheats = false;     // --cheats: the cheat panel's tab is shown
  bool render_test = false;  // --render-test: a small showcase scene for checking the renderer
  // Autoplay and its report.
  bool autoplay = false;     // --autoplay: the bot plays (in a window, touching hands it back)
  double minutes = -1;       // --minutes N: run N simulated minutes (sets the frames)
  std::string report;        // --report PATH: the run report, JSON
  std::string report_svg;    // --report-svg PATH: the run report's timeline as a chart
  int clock_offset_minutes = 0;  // --clock-offset-minutes N: the wall clock the game reads, moved
  std::optional<Language> language;  // --language en|hi: the texts' language for this run
  std::string error;  // set when the arguments make no sense
};

CommandLine ParseCommandLine(int argc, char** argv);
// Whether the report files can be written where the command line asks (their folders exist and
// are writable), checked before a run so a long run is not wasted; the problem, or "".
std::string CheckOutputs(const CommandLine& cl);
const char* UsageText();
