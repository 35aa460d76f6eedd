#include "scene/ClipBank.h"

#include <map>

#include "platform/services/SoundClips.h"

namespace ws {

AudioClipRef ClipBank::Find(std::string_view name) {
  // Without a sound device nothing is heard, so the clips are only named (start-up stays quick
  // headless); with one each is made in full, once, on a worker while the scene loads.
  const bool audible = Audio::Audible();
  static std::map<std::string, AudioClipRef, std::less<>> made[2];
  auto& cache = made[audible ? 1 : 0];
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  AudioClipRef clip = audible ? SoundClips::MakeSoon(name) : SoundClips::MakeSilent(name);
  if (clip) cache.emplace(std::string(name), clip);
  return clip;
}

std::string ClipBank::KnownNames() { return SoundClips::KnownNames(); }

}  // namespace ws
