#pragma once
// Ogg Vorbis sound files (the desktop's sound theme) read into mono samples.
#include <string>
#include <vector>

namespace ws {

struct OggClip {
  std::vector<float> samples;  // mono, -1..1
  int sample_rate = 0;
  // Empty samples when the file is missing or not Ogg Vorbis.
  static OggClip Read(const std::string& path);
};

}  // namespace ws
