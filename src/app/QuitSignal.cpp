/*
 * The signal handler only sets a sig_atomic_t flag, which is legal there, and ordinary code polls
 * it; the request is never cleared.
 */
#include "app/QuitSignal.h"

#include <csignal>

namespace quit_signal {

namespace {
volatile std::sig_atomic_t g_requested = 0;

void OnSignal(int) { g_requested = 1; }
}  // namespace

void Install() {
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool Requested() { return g_requested != 0; }

}  // namespace quit_signal
