#pragma once
// The game's sounds by name. There are no sound files: each clip is made from
// a few tones the first time it is asked for, and kept.
#include <string>
#include <string_view>

#include "platform/services/Audio.h"

namespace ws {

struct ClipBank {
  // The clip of that name, or null when the game has no such sound.
  static AudioClipRef Find(std::string_view name);
  // "music, trainSound, ..." for error lines.
  static std::string KnownNames();
};

}  // namespace ws
