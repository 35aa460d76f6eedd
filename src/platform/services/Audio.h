#pragma once
// Audio: clips synthesised at start, audio players as components, and the
// output device (a null device when headless; the window installs a real one).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace ws {

struct AudioClip {
  std::string name;
  int sample_rate = 22050;
  std::vector<float> samples;  // mono, -1..1
  float length() const { return samples.empty() ? 0.f : float(samples.size()) / float(sample_rate); }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// Where sound goes. The default device plays nothing and only counts.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Returns a voice id for a looping voice (0 for one-shots).
  virtual int Play(const AudioClipRef& clip, float volume, bool loop) = 0;
  virtual void StopVoice(int voice) = 0;
};

struct Audio {
  static void SetDevice(AudioDevice* device);  // not owned; nullptr: the null device
  static AudioDevice& Device();
  // Every clip started since the session began (ResetPlayCounts), by name; tests read it.
  static int PlayCount(const std::string& clip_name);
  static void NotePlayed(const std::string& clip_name);
  static void ResetPlayCounts();  // a new run counts from zero
};

// An audio player on a scene object (music or one-shot effects).
class AudioSource : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  float volume = 1.f;
  bool playOnAwake = false;

  void Awake() override;
  void OnDisable() override;
  void Play();
  void Stop();
  // Plays `c` once, overlapping whatever this player is playing.
  void PlayOneShot(const AudioClipRef& c);
  bool isPlaying() const { return voice_ != 0; }

 private:
  int voice_ = 0;
};

}  // namespace ws
