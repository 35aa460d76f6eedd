#pragma once
// SIGINT and SIGTERM ask the game to quit: the frame loops see the request, save and leave as
// they would on the window's close button, instead of dying with nothing saved.
namespace quit_signal {

// Installs the handlers (once, before the first frame).
void Install();
// A quit signal has arrived.
bool Requested();

}  // namespace quit_signal
