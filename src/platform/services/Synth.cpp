/*
 * Renders notes and filtered noise by summing them into one sample buffer, so sounds may overlap
 * and be added in any order. Each Add walks its sound from start to end of release, shapes it with
 * Envelope::Level and passes every sample to Write, which wraps or drops positions outside the
 * buffer. Finish comes after the last Add, because it rescales everything by the loudest sample.
 */
#include "platform/services/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace ws::synth {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr int kTableBits = 12;  // a 4096-entry sine table: far below audible error
constexpr int kTableSize = 1 << kTableBits;

// The extra last entry lets interpolation read index + 1 from entry 4095 without a wrap test.
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[size_t(i)] = std::sin(kTwoPi * float(i) / kTableSize);
    return t;
  }();
  return table;
}

// sin(2π·phase) for a phase in turns, by table with linear interpolation.
float SineTurns(double phase) {
  const auto& t = SineTable();
  // floor brings negative phases into range too: -0.25 becomes 0.75 of a turn, entry 3072.
  double frac_turn = phase - std::floor(phase);
  double x = frac_turn * kTableSize;
  int i = int(x);
  float f = float(x - double(i));
  return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}

// The one-pole coefficient for a cut-off frequency at kRate.
float Pole(float hz) { return 1.f - std::exp(-kTwoPi * hz / float(kRate)); }
}  // namespace

// Release fades from the level reached at `held`, so a note let go during its attack does not
// jump. With attack 0.1, held 0.05 and release 0.2, the level at 0.05 is 0.5, and at 0.15 it is
// 0.5 * (1 - 0.1 / 0.2) = 0.25. A zero attack, decay or release skips its division.
float Envelope::Level(float t, float held) const {
  if (t < 0.f) return 0.f;
  auto held_level = [this](float at) {
    if (at < attack) return at / attack;
    float d = at - attack;
    if (d < decay) return 1.f - (1.f - sustain) * (d / decay);
    return sustain;
  };
  if (t < held) return held_level(t);
  float r = t - held;
  if (r >= release) return 0.f;
  return held_level(held) * (1.f - r / release);
}

// Note 69 is 440 Hz and twelve steps double it: 81 gives 880, 57 gives 220.
float Midi(int note) { return 440.f * std::pow(2.f, float(note - 69) / 12.f); }

Buffer::Buffer(float seconds, bool loop)
    : s_(size_t(std::max(0.f, seconds) * float(kRate)), 0.f), loop_(loop) {}

void Buffer::Write(long index, float value) {
  const long n = long(s_.size());
  if (n == 0) return;
  if (loop_) {
    // % keeps the sign in C++, hence the second step: with n = 100, -5 becomes 95 and 103 becomes
    // 3.
    if (index >= n || index < 0) index = ((index % n) + n) % n;  // only the tails wrap
  } else if (index < 0 || index >= n) {
    return;
  }
  s_[size_t(index)] += value;
}

void Buffer::Add(const Note& note) {
  const long first = long(std::lround(note.start * float(kRate)));
  const long count = long(note.env.Length(note.held) * float(kRate));
  const float dt = 1.f / float(kRate);
  // Partials above the clip's Nyquist frequency would fold back as harsh tones: they are left out.
  const float nyquist = 0.5f * float(kRate) * 0.95f;
  // The higher end of a sweep decides, so a partial that would cross the limit midway is left out
  // from the start.
  const float top_hz = std::max(note.hz, note.hz_end);
  // Plain data, never destroyed: clips are made on worker threads that may outlive the exit's
  // destruction of statics.
  static constexpr Partial kFundamental[] = {{1.f, 1.f, 0.f}};
  struct Running {
    float ratio, gain, decay_step;
    uint32_t phase;  // in 2^-32 turns: wraps by itself
  };
  std::vector<Running> parts;
  const std::span<const Partial> partials =
      note.partials.empty() ? std::span<const Partial>(kFundamental) : std::span<const Partial>(note.partials);
  for (const Partial& p : partials)
    if (p.ratio * top_hz < nyquist) parts.push_back({p.ratio, p.amp, std::exp(-p.decay * dt), 0u});
  const auto& table = SineTable();
  constexpr double kTurn = 4294967296.0;  // 2^32
  constexpr int kFracBits = 32 - kTableBits;
  constexpr float kFracScale = 1.f / float(1u << kFracBits);
  constexpr float kInaudible = 1e-4f;  // a partial this faint is dropped from the rest of the note
  const bool sweep = note.hz_end > 0.f && note.held > 0.f;
  // A logarithmic rate moves the pitch by equal intervals in equal times: 120 to 50 Hz over 0.06 s
  // passes about 77.5 Hz at 0.03 s, not 85.
  const double sweep_rate = sweep ? std::log(double(note.hz_end) / note.hz) / note.held : 0.0;
  const bool steady = !sweep && note.vibrato_depth <= 0.f;
  double inc = double(note.hz) * dt * kTurn;  // of the fundamental, per sample
  for (long i = 0; i < count && !parts.empty(); ++i) {
    const float t = float(i) * dt;
    if (!steady) {
      double hz = note.hz;
      // Capping the time at `held` keeps the final pitch through the release.
      if (sweep) hz = note.hz * std::exp(sweep_rate * std::min(t, note.held));
      if (note.vibrato_depth > 0.f)
        hz *= 1.0 + note.vibrato_depth * SineTurns(double(note.vibrato_hz) * t);
      inc = hz * dt * kTurn;
    }
    float sample = 0.f;
    for (Running& p : parts) {
      // The top 12 bits of the phase pick the table entry and the low 20 bits the place between it
      // and the next.
      const uint32_t index = p.phase >> kFracBits;
      const float frac = float(p.phase & ((1u << kFracBits) - 1u)) * kFracScale;
      sample += p.gain * (table[index] + (table[index + 1] - table[index]) * frac);
      p.gain *= p.decay_step;
      // Going through int64 avoids the undefined conversion of a double too large for uint32; the
      // high bits cut off are whole turns.
      p.phase += uint32_t(int64_t(inc * p.ratio));
    }
    Write(first + i, note.volume * note.env.Level(t, note.held) * sample);
    // Checked once in 256 samples to keep the loop cheap; when no partial is left, the outer loop
    // ends early.
    if ((i & 255) == 0)
      std::erase_if(parts, [](const Running& p) { return std::fabs(p.gain) < kInaudible; });
  }
}

void Buffer::Add(const Noise& noise) {
  const long first = long(std::lround(noise.start * float(kRate)));
  const long count = long(noise.env.Length(noise.held) * float(kRate));
  const float dt = 1.f / float(kRate);
  const float hp = noise.low_cut > 0.f ? Pole(noise.low_cut) : 0.f;
  const float lp = Pole(std::min(noise.high_cut, 0.45f * float(kRate)));
  uint32_t state = noise.seed * 2654435761u + 1u;
  float hp_low = 0.f, lp_out = 0.f;
  for (long i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and map to -1 up to just under 1.
    float white = float(state >> 8) / float(1u << 24) * 2.f - 1.f;
    // hp_low follows the slow part of the noise; subtracting it removes what lies below low_cut,
    // and lp_out then smooths away what lies above high_cut.
    hp_low += hp * (white - hp_low);
    float band = noise.low_cut > 0.f ? white - hp_low : white;
    lp_out += lp * (band - lp_out);
    float t = float(i) * dt;
    float wobble = 1.f;
    if (noise.wobble_depth > 0.f)
      wobble = 1.f - noise.wobble_depth * 0.5f * (1.f + SineTurns(double(noise.wobble_hz) * t));
    Write(first + i, noise.volume * noise.env.Level(t, noise.held) * wobble * lp_out);
  }
}

void Buffer::Finish(float peak) {
  if (s_.empty()) return;
  double sum = 0.0;
  for (float v : s_) sum += v;
  const float mean = float(sum / double(s_.size()));
  float loudest = 0.f;
  for (float& v : s_) {
    v -= mean;
    loudest = std::max(loudest, std::fabs(v));
  }
  if (loudest <= 0.f) return;
  const float scale = peak / loudest;
  for (float& v : s_) v *= scale;
}

}  // namespace ws::synth
