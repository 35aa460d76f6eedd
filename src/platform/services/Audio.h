#pragma once
// Audio: clips synthesised at start, audio players as components, and the
// output device (a null device when headless; the window installs a real one).
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace ws {

struct AudioClip {
  std::string name;
  int sample_rate = 22050;
  std::vector<float> samples;  // mono, -1..1
  // Set while another thread is still making the samples: read them only after Wait(). The
  // last member, so a clip's end waits for its maker before the samples go.
  std::shared_future<void> making;
  void Wait() const {
    if (making.valid()) making.wait();
  }
  float length() const {
    Wait();
    return samples.empty() ? 0.f : float(samples.size()) / float(sample_rate);
  }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// Where sound goes. The default device plays nothing and only counts.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Returns a voice id for a looping voice (0 for one-shots). `pitch` scales the playback
  // rate (1: as made; 2: an octave up and twice as fast).
  virtual int Play(const AudioClipRef& clip, float volume, bool loop, float pitch) = 0;
  virtual void StopVoice(int voice) = 0;
  // A looping voice's new volume, from its next samples on.
  virtual void SetVolume(int voice, float volume) = 0;
};

struct Audio {
  static void SetDevice(AudioDevice* device);  // not owned; nullptr: the null device
  static AudioDevice& Device();
  static bool Audible();  // a real device is installed: clips are worth their samples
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
  float volume = 1.f;  // the scene's mix
  bool playOnAwake = false;

  void Awake() override;
  void OnDisable() override;
  void Play();
  void Stop();
  // Plays `c` once, overlapping whatever this player is playing; `pitch` as AudioDevice::Play.
  void PlayOneShot(const AudioClipRef& c, float pitch = 1.f);
  // Starts `c` looping beside the player's own clip; the voice is stopped by StopLoop (or when
  // the player is disabled). 0 when nothing started.
  int PlayLoop(const AudioClipRef& c);
  void StopLoop(int voice);
  bool isPlaying() const { return voice_ != 0; }
  // The player's own volume (the settings' switch and slider), over the scene's mix; a playing
  // loop follows at once.
  void SetGain(float gain);
  float gain() const { return gain_; }

 private:
  float Level() const { return volume * gain_; }
  int voice_ = 0;
  std::vector<int> loops_;
  float gain_ = 1.f;
};

}  // namespace ws
