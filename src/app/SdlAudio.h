#pragma once
// The window's sound: an SDL audio device mixing a few voices of the game's
// clips (resampled to the device's rate), installed as the
// game's AudioDevice while it lives. Without a sound card it stays silent and
// the game keeps its null device.
#ifdef WS_HAVE_WINDOW
#include <SDL.h>

#include <vector>

#include "platform/services/Audio.h"

class SdlAudio : public ws::AudioDevice {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() const { return device_ != 0; }
  int Play(const ws::AudioClipRef& clip, float volume, bool loop, float pitch) override;
  void StopVoice(int voice) override;
  void SetVolume(int voice, float volume) override;

 private:
  struct Voice {
    ws::AudioClipRef clip;
    double position = 0.0;  // in clip samples
    double step = 1.0;      // clip samples per device sample
    float volume = 1.f;
    bool loop = false;
    int id = 0;
  };
  static void Callback(void* self, Uint8* stream, int bytes);
  void Mix(float* out, int frames);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  int channels_ = 0;
  std::vector<Voice> voices_;  // touched under the device lock only
  int next_id_ = 1;
};
#endif  // WS_HAVE_WINDOW
