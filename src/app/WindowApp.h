#pragma once
// The game in a window: the real-time loop around the session (SDL events ->
// Input -> UI clicks -> one frame, measured -> EndFrame -> swap), with the
// renderer as the scene's render step.
#include <string>

#include "app/CommandLine.h"

// Returns the process exit code.
int RunWindow(const CommandLine& cl, const std::string& data_dir);
