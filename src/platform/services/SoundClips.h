#pragma once
// The game's sounds by name, made when asked: a few come from the desktop's sound theme when
// it is installed, the rest (and those, when it is not) from the synthesiser.
#include <string>
#include <string_view>

#include "platform/services/Audio.h"

namespace ws {

struct SoundClips {
  // The clip of that name with its samples, or null when the game has no such sound.
  static AudioClipRef Make(std::string_view name);
  // The same clip at once, its samples made on a worker thread meanwhile (AudioClip::Wait):
  // the scene goes on loading while the music is composed.
  static AudioClipRef MakeSoon(std::string_view name);
  // The same clip with no samples: named and counted, but silent (nothing would hear it).
  static AudioClipRef MakeSilent(std::string_view name);
  // Where the desktop's sound theme is looked for (a test points it elsewhere).
  static void SetThemeDir(std::string dir);
  static const std::string& ThemeDir();
  // "music, trainSound, ..." for error lines.
  static std::string KnownNames();
};

}  // namespace ws
