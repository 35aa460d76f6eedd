#include "platform/services/Audio.h"

#include <map>

namespace ws {

namespace {
class NullAudioDevice final : public AudioDevice {
 public:
  int Play(const AudioClipRef&, float, bool loop) override { return loop ? next_voice_++ : 0; }
  void StopVoice(int) override {}

 private:
  int next_voice_ = 1;
};

AudioDevice* g_device = nullptr;
std::map<std::string, int>& Counts() {
  static std::map<std::string, int> counts;
  return counts;
}
}  // namespace

void Audio::SetDevice(AudioDevice* device) { g_device = device; }
AudioDevice& Audio::Device() {
  static NullAudioDevice null_device;
  return g_device ? *g_device : null_device;
}
int Audio::PlayCount(const std::string& clip_name) {
  auto it = Counts().find(clip_name);
  return it == Counts().end() ? 0 : it->second;
}
void Audio::NotePlayed(const std::string& clip_name) { ++Counts()[clip_name]; }
void Audio::ResetPlayCounts() { Counts().clear(); }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  Audio::NotePlayed(clip->name);
  voice_ = Audio::Device().Play(clip, volume, loop);
  if (!loop) voice_ = 0;
}

void AudioSource::Stop() {
  if (voice_ != 0) Audio::Device().StopVoice(voice_);
  voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipRef& c) {
  if (!c) return;
  Audio::NotePlayed(c->name);
  Audio::Device().Play(c, volume, false);
}

}  // namespace ws
