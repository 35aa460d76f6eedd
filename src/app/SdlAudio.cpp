#ifdef WS_HAVE_WINDOW
#include "app/SdlAudio.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/services/Log.h"

namespace {
constexpr int kWantedRate = 44100;
constexpr Uint16 kBufferFrames = 1024;  // ~23 ms: short enough for a tap's click
constexpr size_t kMaxVoices = 16;       // more at once is noise; the oldest one-shot gives way
constexpr const char* kAlsaLibrary = "libasound.so.2";

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib prints its own complaints to stderr while SDL looks for a device (a dozen lines on
// a machine without a sound card). Our one log line says what matters, so its handler is
// silenced before SDL opens the library; the library stays loaded so the handler holds.
void QuietAlsa() {
  void* alsa = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&IgnoreAlsaError);
}
}  // namespace

SdlAudio::SdlAudio() {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ws::Log::Info(std::string("Audio: no sound (") + SDL_GetError() + ")");
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kWantedRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    ws::Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + ")");
    return;
  }
  rate_ = have.freq;
  channels_ = have.channels;
  SDL_PauseAudioDevice(device_, 0);
  ws::Audio::SetDevice(this);
}

SdlAudio::~SdlAudio() {
  if (device_) {
    ws::Audio::SetDevice(nullptr);
    SDL_CloseAudioDevice(device_);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::Play(const ws::AudioClipRef& clip, float volume, bool loop, float pitch) {
  if (!device_ || !clip) return 0;
  clip->Wait();  // a clip still being made is ready within the first moments of a run
  if (clip->samples.empty()) return 0;
  SDL_LockAudioDevice(device_);
  if (voices_.size() >= kMaxVoices) {
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    voices_.erase(oldest == voices_.end() ? voices_.begin() : oldest);
  }
  Voice v;
  v.clip = clip;
  v.step = double(clip->sample_rate) / double(rate_) * double(pitch > 0.f ? pitch : 1.f);
  v.volume = volume;
  v.loop = loop;
  v.id = next_id_++;
  voices_.push_back(v);
  SDL_UnlockAudioDevice(device_);
  return loop ? v.id : 0;
}

void SdlAudio::StopVoice(int voice) {
  if (!device_ || voice == 0) return;
  SDL_LockAudioDevice(device_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetVolume(int voice, float volume) {
  if (!device_ || voice == 0) return;
  SDL_LockAudioDevice(device_);
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  std::memset(stream, 0, size_t(bytes));
  audio->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)) / audio->channels_);
}

void SdlAudio::Mix(float* out, int frames) {
  for (Voice& v : voices_) {
    const std::vector<float>& s = v.clip->samples;
    const double length = double(s.size());
    for (int f = 0; f < frames; ++f) {
      if (v.position >= length) {
        if (!v.loop) break;
        v.position = std::fmod(v.position, length);
      }
      size_t i = size_t(v.position);
      float frac = float(v.position - double(i));
      float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.f);
      float sample = (s[i] + (next - s[i]) * frac) * v.volume;
      for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += sample;
      v.position += v.step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= double(v.clip->samples.size()); });
  // Loud moments (a whistle over coins over the music) are rounded off above the knee instead
  // of clipped flat: no crackle, and everything quieter passes untouched.
  constexpr float kKnee = 0.8f;
  for (int i = 0; i < frames * channels_; ++i) {
    const float level = std::fabs(out[i]);
    if (level <= kKnee) continue;
    const float rounded = kKnee + (1.f - kKnee) * std::tanh((level - kKnee) / (1.f - kKnee));
    out[i] = std::copysign(rounded, out[i]);
  }
}
#endif  // WS_HAVE_WINDOW
