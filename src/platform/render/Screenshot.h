#pragma once
// Screenshots: the window's finished frame as a PNG file.
#include <string>

namespace ws {

// Reads the back buffer of the current GL context (after the frame is drawn, before the
// swap) and writes it to `path`. False, with the reason in `error`, when it cannot.
bool SaveScreenshot(const std::string& path, int width, int height, std::string* error);

}  // namespace ws
