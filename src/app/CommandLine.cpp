/*
 * Turns the arguments into a CommandLine and checks them in two stages. ParseCommandLine reads one
 * option at a time and stops at the first problem, leaving its text in `error`; rules that tie
 * options together are tested after the loop, once all values are known. CheckOutputs is a
 * separate step that looks at the disk, so parsing itself touches no files.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {
constexpr int kMinWindowSide = 64;     // points; smaller windows show nothing useful
constexpr int kMaxWindowSide = 16384;
// A week, 10080 minutes, which at 60 frames a second comes to 36,288,000 frames.
constexpr double kMaxMinutes = 7 * 24 * 60;
constexpr double kFramesPerSecond = 60.0;  // headless frames are exactly 1/60 s
constexpr double kSecondsPerMinute = 60.0;
constexpr int kMaxClockOffsetMinutes = 366 * 24 * 60;

// True only when the whole text is one number: from_chars stops at the first character it cannot
// use, so "12x" parses 12 but leaves p short of the end and fails. Empty text, leading spaces, a
// plus sign and values too big for T fail as well.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// "540x960" -> 540, 960.
bool ParseSize(std::string_view s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  // Splits at the first x, so "540x960x2" fails because "960x2" is not a number. The limits apply
  // to both sides: "63x960" is refused, "64x64" passes.
  return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w >= kMinWindowSide &&
         h >= kMinWindowSide && w <= kMaxWindowSide && h <= kMaxWindowSide;
}
}  // namespace

const char* UsageText() {
  return "usage: whistlestop [options]\n"
         "  (no options)        play in a window\n"
         "  --headless          run without a window (needs --frames)\n"
         "  --frames N          run N frames (headless: of exactly 1/60 s), then quit\n"
         "  --data-dir DIR      keep the save, preferences and log in DIR\n"
         "                      (default: $XDG_DATA_HOME/whistlestop)\n"
         "  --assets-dir DIR    read the game's assets from DIR (also $WHISTLESTOP_ASSETS;\n"
         "                      default: beside the program, or its share/whistlestop/assets)\n"
         "  --seed S            seed the game's random numbers (a reproducible run)\n"
         "  --window WxH        window size in points (default 540x960, portrait)\n"
         "  --screenshot PATH   write a PNG of the last frame (needs --frames N)\n"
         "  --stats             show frame time and draw calls\n"
         "  --no-frame-cap      draw frames back to back, not held to 30 or 60 a second\n"
         "                      (what a frame costs, for benchmarks)\n"
         "  --debug-keys        switch the debug keys on (F3: the cheat panel)\n"
         "  --cheats            show the cheat panel's tab (add coins, a test ad)\n"
         "  --render-test       add a small showcase scene (checks the renderer)\n"
         "  --autoplay          the bot plays (in a window, touch or press a key to take over)\n"
         "  --minutes N         run N simulated minutes, then quit (instead of --frames)\n"
         "  --report PATH       write the run report (JSON) when the run ends\n"
         "  --report-svg PATH   write the run report's timeline as an SVG chart\n"
         "  --clock-offset-minutes N\n"
         "                      read the wall clock N minutes ahead (a return later)\n"
         "  --language en|hi    show the texts in English or Hindi\n"
         "  --help              show this text\n";
}

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option. It does not look at the text: in "--data-dir --stats" the folder is named
    // "--stats". With nothing left it sets the error and returns nothing.
    auto value = [&](const char* name) -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        cl.error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--frames") {
      auto v = value("--frames");
      // Leaves the argument loop, not just this branch; value() has already set the error. The
      // other options that take a value do the same.
      if (!v) break;
      if (!ParseNumber(*v, cl.frames) || cl.frames < 0) cl.error = "--frames needs a whole number >= 0";
    } else if (a == "--data-dir") {
      auto v = value("--data-dir");
      if (!v) break;
      cl.data_dir = std::string(*v);
      if (cl.data_dir.empty()) cl.error = "--data-dir needs a folder (an empty name is not one)";
    } else if (a == "--assets-dir") {
      auto v = value("--assets-dir");
      if (!v) break;
      cl.assets_dir = std::string(*v);
      if (cl.assets_dir.empty()) cl.error = "--assets-dir needs a folder (an empty name is not one)";
    } else if (a == "--seed") {
      auto v = value("--seed");
      if (!v) break;
      // The seed is unsigned, and from_chars takes no minus sign for unsigned types, so "-1" is
      // refused rather than wrapped to a huge number.
      if (!ParseNumber(*v, cl.seed)) cl.error = "--seed needs a whole number >= 0";
    } else if (a == "--window") {
      auto v = value("--window");
      if (!v) break;
      if (!ParseSize(*v, cl.window_width, cl.window_height))
        cl.error = "--window needs a size like 540x960";
    } else if (a == "--screenshot") {
      auto v = value("--screenshot");
      if (!v) break;
      cl.screenshot = std::string(*v);
    } else if (a == "--stats") {
      cl.stats = true;
    } else if (a == "--no-frame-cap") {
      cl.no_frame_cap = true;
    } else if (a == "--debug-keys") {
      cl.debug_keys = true;
    } else if (a == "--cheats") {
      cl.cheats = true;
    } else if (a == "--render-test") {
      cl.render_test = true;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--minutes") {
      auto v = value("--minutes");
      if (!v) break;
      // from_chars also accepts "nan" and "inf". Written as !(minutes > 0), the test catches nan,
      // for which every ordering comparison is false; inf fails the upper limit. The next test
      // refuses times under one frame: 0.0002 minutes is 0.72 of a frame.
      if (!ParseNumber(*v, cl.minutes) || !(cl.minutes > 0) || cl.minutes > kMaxMinutes)
        cl.error = "--minutes needs a number of minutes above 0 (at most a week)";
      else if (cl.minutes * kSecondsPerMinute * kFramesPerSecond < 1.0)
        cl.error = "--minutes is shorter than one frame (1/60 s)";
    } else if (a == "--report") {
      auto v = value("--report");
      if (!v) break;
      cl.report = std::string(*v);
      if (cl.report.empty()) cl.error = "--report needs a file name";
    } else if (a == "--report-svg") {
      auto v = value("--report-svg");
      if (!v) break;
      cl.report_svg = std::string(*v);
      if (cl.report_svg.empty()) cl.error = "--report-svg needs a file name";
    } else if (a == "--clock-offset-minutes") {
      auto v = value("--clock-offset-minutes");
      if (!v) break;
      if (!ParseNumber(*v, cl.clock_offset_minutes) || std::abs(cl.clock_offset_minutes) > kMaxClockOffsetMinutes)
        cl.error = "--clock-offset-minutes needs a whole number of minutes (at most a year either way)";
    } else if (a == "--language") {
      auto v = value("--language");
      if (!v) break;
      if (*v == "en") cl.language = Language::English;
      else if (*v == "hi") cl.language = Language::Hindi;
      else cl.error = "--language needs en or hi";
    } else {
      cl.error = "unknown option " + std::string(a);
    }
    // The first error wins; later arguments are not read, so they cannot overwrite its message.
    if (!cl.error.empty()) break;
  }
  // Minutes become frames before the checks below, which then only have to look at `frames`. Both
  // fields start at -1 for "not given", so even --frames 0 clashes with --minutes. Adding 0.5
  // rounds to the nearest frame: 1.5 minutes give 5400, and 0.0005 minutes (1.8 frames) give 2.
  if (cl.error.empty() && cl.minutes > 0) {
    if (cl.frames >= 0)
      cl.error = "give --frames or --minutes, not both";
    else
      cl.frames = static_cast<long>(cl.minutes * kSecondsPerMinute * kFramesPerSecond + 0.5);
  }
  if (cl.error.empty() && cl.headless && cl.frames < 0) cl.error = "--headless needs --frames N or --minutes N";
  if (cl.error.empty() && !cl.screenshot.empty() && cl.headless)
    cl.error = "--screenshot needs a window (leave out --headless)";
  // Also catches a missing --frames, since the unset -1 is below 1.
  if (cl.error.empty() && !cl.screenshot.empty() && cl.frames < 1)
    cl.error = "--screenshot needs --frames N (N >= 1)";
  return cl;
}

namespace {
// Why a file cannot be written at `path`, or nothing.
std::string OutputProblem(const char* option, const std::string& path) {
  namespace fs = std::filesystem;
  // With an error_code, is_directory reports a failed lookup as false instead of throwing, so a
  // path that does not exist yet passes the first test.
  std::error_code ec;
  if (fs::is_directory(path, ec)) return std::string(option) + " " + path + " is a folder, not a file";
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "run.json" has no parent path; it would be written to the current folder.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec))
    return std::string(option) + " " + path + ": the folder " + folder.string() + " does not exist";
  // Creating a file in a folder takes both write and search (execute) permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return std::string(option) + " " + path + ": the folder " + folder.string() + " cannot be written";
  return {};
}
}  // namespace

std::string CheckOutputs(const CommandLine& cl) {
  // Gives the first problem only, the JSON report's before the chart's.
  if (!cl.report.empty())
    if (std::string problem = OutputProblem("--report", cl.report); !problem.empty()) return problem;
  if (!cl.report_svg.empty()) return OutputProblem("--report-svg", cl.report_svg);
  return {};
}
