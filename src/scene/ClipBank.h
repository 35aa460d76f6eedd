#pragma once
// The scene's sounds by name (SoundClips makes them), each made the first time it is asked for
// and kept. Without a sound device they are silent: named and counted only.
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
