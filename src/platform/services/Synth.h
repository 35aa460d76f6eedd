#pragma once
// A small synthesiser for the game's own sounds: notes built from partials (each with its own
// decay, so bells ring and plucks thud), pitch sweeps, vibrato, ADSR envelopes and filtered
// noise. Everything is written into a mono buffer at kRate; a buffer marked as a loop wraps the
// tails that run past its end back onto its start, so the loop's seam is inaudible.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace ws::synth {

constexpr int kRate = 22050;  // clips are resampled to the device's rate when played

struct Partial {
  float ratio = 1.f;  // of the note's frequency
  float amp = 1.f;
  float decay = 0.f;  // per second (exponential): 0 holds, 20 is a short ping
};

struct Envelope {
  float attack = 0.005f;  // seconds
  float decay = 0.05f;
  float sustain = 1.f;    // level while held
  float release = 0.05f;  // after the held time
  // The level `t` seconds after the start of a note held for `held` seconds.
  float Level(float t, float held) const;
  float Length(float held) const { return held + release; }
};

struct Note {
  float start = 0.f;   // seconds
  float held = 0.1f;   // seconds before the release
  float hz = 440.f;
  float hz_end = 0.f;  // > 0: an exponential sweep to it over the held time
  float volume = 0.5f;
  float vibrato_hz = 0.f;
  float vibrato_depth = 0.f;  // fraction of the frequency
  Envelope env;
  std::vector<Partial> partials;  // none: the plain fundamental
};

// Noise through a band (one-pole high-pass then low-pass), shaped by an envelope.
struct Noise {
  float start = 0.f;
  float held = 0.1f;
  float low_cut = 0.f;     // Hz, 0: none
  float high_cut = 4000.f; // Hz
  float volume = 0.3f;
  float wobble_hz = 0.f;   // amplitude flutter (a motor, a chuff)
  float wobble_depth = 0.f;
  Envelope env;
  uint32_t seed = 1u;      // its own generator: the game's chance stays untouched
};

class Buffer {
 public:
  explicit Buffer(float seconds, bool loop = false);
  void Add(const Note& note);
  void Add(const Noise& noise);
  // Removes any DC offset and scales the loudest sample to `peak`.
  void Finish(float peak);
  std::vector<float>& samples() { return s_; }

 private:
  void Write(long index, float value);
  std::vector<float> s_;
  bool loop_;
};

float Midi(int note);  // 69 = A4 = 440 Hz

}  // namespace ws::synth
