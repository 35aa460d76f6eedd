/*
 * Routes sound requests from AudioSource components to the installed device, or to a silent one
 * when there is none. Each start is counted by clip name before it reaches the device, so the
 * counts also work headless. A source remembers one voice for its own looping clip and a list for
 * extra loops; one-shots are handed over and forgotten.
 */
#include "platform/services/Audio.h"

#include <map>

namespace ws {

namespace {
class NullAudioDevice final : public AudioDevice {
 public:
  // Loops still get nonzero ids, so isPlaying and the loop list behave as they would with sound.
  int Play(const AudioClipRef&, float, bool loop, float) override { return loop ? next_voice_++ : 0; }
  void StopVoice(int) override {}
  void SetVolume(int, float) override {}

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
bool Audio::Audible() { return g_device != nullptr; }
int Audio::PlayCount(const std::string& clip_name) {
  auto it = Counts().find(clip_name);
  return it == Counts().end() ? 0 : it->second;
}
void Audio::NotePlayed(const std::string& clip_name) { ++Counts()[clip_name]; }
void Audio::ResetPlayCounts() { Counts().clear(); }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  for (int v : loops_) Audio::Device().StopVoice(v);
  loops_.clear();
}

void AudioSource::Play() {
  // Ends the old loop before voice_ is overwritten; its id would be lost otherwise.
  Stop();
  if (!clip) return;
  Audio::NotePlayed(clip->name);
  voice_ = Audio::Device().Play(clip, Level(), loop, 1.f);
  if (!loop) voice_ = 0;
}

void AudioSource::Stop() {
  if (voice_ != 0) Audio::Device().StopVoice(voice_);
  voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipRef& c, float pitch) {
  if (!c) return;
  Audio::NotePlayed(c->name);
  Audio::Device().Play(c, Level(), false, pitch);
}

int AudioSource::PlayLoop(const AudioClipRef& c) {
  if (!c) return 0;
  Audio::NotePlayed(c->name);
  int v = Audio::Device().Play(c, Level(), true, 1.f);
  if (v != 0) loops_.push_back(v);
  return v;
}

void AudioSource::StopLoop(int voice) {
  if (voice == 0) return;
  Audio::Device().StopVoice(voice);
  std::erase(loops_, voice);
}

void AudioSource::SetGain(float gain) {
  gain_ = gain;
  if (voice_ != 0) Audio::Device().SetVolume(voice_, Level());
  // Gain changes reach loops only; a one-shot keeps the level it started with.
  for (int v : loops_) Audio::Device().SetVolume(v, Level());
}

}  // namespace ws
