#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* UsageText() {
  return "usage: whistlestop [options]\n"
         "  (no options)        play in a window\n"
         "  --headless          run without a window (needs --frames)\n"
         "  --frames N          run N frames (headless: of exactly 1/60 s), then quit\n"
         "  --data-dir DIR      keep the save, preferences and log in DIR\n"
         "                      (default: $XDG_DATA_HOME/whistlestop)\n"
         "  --seed S            seed the game's random numbers (a reproducible run)\n"
         "  --help              show this text\n";
}

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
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
      if (!v) break;
      if (!ParseNumber(*v, cl.frames) || cl.frames < 0) cl.error = "--frames needs a whole number >= 0";
    } else if (a == "--data-dir") {
      auto v = value("--data-dir");
      if (!v) break;
      cl.data_dir = std::string(*v);
    } else if (a == "--seed") {
      auto v = value("--seed");
      if (!v) break;
      if (!ParseNumber(*v, cl.seed)) cl.error = "--seed needs a whole number >= 0";
    } else {
      cl.error = "unknown option " + std::string(a);
    }
    if (!cl.error.empty()) break;
  }
  if (cl.error.empty() && cl.headless && cl.frames < 0) cl.error = "--headless needs --frames N";
  return cl;
}
