#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
  bool headless = false;
  bool help = false;
  long frames = -1;  // -1: run until the window closes (headless: required)
  std::string data_dir;
  uint64_t seed = 0;
  std::string error;  // set when the arguments make no sense
};

CommandLine ParseCommandLine(int argc, char** argv);
const char* UsageText();
