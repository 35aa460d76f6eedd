/*
 * Counts time on a steady clock from static initialisation and logs the first frame's time once.
 */
#include "app/StartClock.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/services/Log.h"

namespace {
const std::chrono::steady_clock::time_point kStarted = std::chrono::steady_clock::now();
bool noted = false;
}  // namespace

double SecondsSinceStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStarted).count();
}

void NoteFirstFrame(std::string_view how) {
  if (noted) return;
  noted = true;
  char line[96];
  // The view need not end in a zero, so its length is passed along; longer text is cut to fit.
  std::snprintf(line, sizeof(line), "start: first frame after %.1f ms (%.*s)",
                SecondsSinceStart() * 1000.0, int(how.size()), how.data());
  ws::Log::Info(line);
}
