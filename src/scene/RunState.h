#pragma once
// Everything the game keeps in process-wide statics, in one list: what a run owns is reset
// when a session starts, and what the process owns (wiring made once, caches that read the
// same every run) is named with the reason it stays. A new static belongs in this list.
#include <vector>

namespace ws {

struct RunStatic {
  const char* name;    // where it lives
  void (*reset)();     // nullptr: it belongs to the process, not to a run
  const char* reason;  // why it is reset or kept
};

// The whole list, in the order ResetRunState() goes through it.
const std::vector<RunStatic>& RunStatics();

// Resets every run-owned static: input, UI input, camera brain, template bank, event hub,
// globals, the shared tick, singletons' caches, the scene-wide instances, counters. Called at
// the start of every session; tests that drive input by hand call it between cases.
void ResetRunState();

}  // namespace ws
