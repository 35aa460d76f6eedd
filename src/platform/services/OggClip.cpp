/*
 * Decodes a whole Ogg Vorbis file to 16-bit samples and averages its channels into one float
 * track.
 */
#include "platform/services/OggClip.h"

#include <cstdlib>

#include <stb/stb_vorbis.h>

namespace ws {

OggClip OggClip::Read(const std::string& path) {
  OggClip out;
  int channels = 0, rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &decoded);
  if (frames <= 0 || channels <= 0 || rate <= 0 || !decoded) {
    std::free(decoded);
    return out;
  }
  constexpr float kFullScale = 32768.f;
  out.sample_rate = rate;
  out.samples.resize(size_t(frames));
  for (int f = 0; f < frames; ++f) {  // the channels mixed down to one
    int sum = 0;
    for (int c = 0; c < channels; ++c) sum += decoded[size_t(f) * size_t(channels) + size_t(c)];
    // Dividing by the channel count keeps the mix in range: stereo 16384 and 0 sum to 16384, and
    // 16384 / 65536 gives 0.25.
    out.samples[size_t(f)] = float(sum) / (kFullScale * float(channels));
  }
  std::free(decoded);
  return out;
}

}  // namespace ws
