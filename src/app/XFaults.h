#pragma once
// When the window is taken away from under the game (another client destroys it, or the X
// server drops the connection, as xkill and some window managers' force-close do), Xlib's
// default handlers print an error and exit at once, and the run's progress is lost. These
// handlers turn a lost window into a clean quit: the frame loop sees WindowLost() and saves;
// a dropped connection, which Xlib never lets a program survive, saves from the handler before
// leaving.
#include <functional>

namespace x_faults {

// Installs the handlers when the window runs on X11 (does nothing otherwise). `save_and_quit`
// runs at most once, from the handler, when the connection is gone.
void Install(std::function<void()> save_and_quit);
// Forgets `save_and_quit` (once the game has saved). The handlers stay for the rest of the
// process: closing a window that is already gone fails again.
void Disarm();
// An X request failed because the window is gone: the loop should save and leave.
bool WindowLost();

}  // namespace x_faults
