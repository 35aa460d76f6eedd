#pragma once
// How long the game took to show its first frame, for the start-up benchmark:
// measured from the process's static start-up, logged once.
#include <string_view>

// Seconds since the process started running the game's code.
double SecondsSinceStart();
// Logs "start: first frame after N ms (how)" the first time it is called.
void NoteFirstFrame(std::string_view how);
