// The station's background music: a bouncy eight-bar loop in C major (C G Am F, C G F G) at
// 120 beats a minute: mallet melody, off-beat piano chords, a plucked bass and light drums.
// The buffer wraps, so the last bar's tails ring on into the first and the loop has no seam.
#include <vector>

#include "platform/services/EffectSounds.h"
#include "platform/services/Synth.h"

namespace ws::effects {

namespace {
using synth::Midi;
using synth::Note;
using synth::Noise;

constexpr float kBeat = 0.5f;  // seconds: 120 beats a minute
constexpr float kEighth = kBeat / 2.f;
constexpr int kBars = 8;
constexpr float kBar = 4.f * kBeat;

// The chord of each bar as its root and its three notes (MIDI numbers, octave 4).
struct Chord {
  int root;
  int notes[3];
};
constexpr Chord kChords[kBars] = {
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 65}},
};

// The tune, bar by bar, as (note, length in eighths); each bar fills eight eighths.
struct TuneNote {
  int note;
  int eighths;
};
const std::vector<TuneNote> kTune[kBars] = {
    {{76, 1}, {79, 1}, {84, 2}, {79, 1}, {81, 1}, {79, 2}},
    {{74, 1}, {79, 1}, {83, 2}, {81, 1}, {79, 1}, {74, 2}},
    {{72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}, {72, 2}},
    {{77, 2}, {76, 1}, {74, 1}, {72, 2}, {74, 2}},
    {{76, 1}, {79, 1}, {84, 2}, {86, 1}, {84, 1}, {79, 2}},
    {{83, 1}, {81, 1}, {79, 2}, {74, 1}, {76, 1}, {79, 2}},
    {{81, 2}, {77, 1}, {81, 1}, {84, 2}, {81, 2}},
    {{79, 3}, {74, 1}, {71, 2}, {74, 2}},
};

void Melody(synth::Buffer& b) {
  // A soft mallet: the fundamental rings, the bright partials only strike.
  const std::vector<synth::Partial> mallet{
      {1.f, 1.f, 3.f}, {2.f, 0.3f, 7.f}, {3.f, 0.1f, 10.f}, {4.f, 0.12f, 28.f}};
  for (int bar = 0; bar < kBars; ++bar) {
    float t = float(bar) * kBar;
    for (const TuneNote& n : kTune[bar]) {
      Note note;
      note.start = t;
      note.held = float(n.eighths) * kEighth * 0.9f;
      note.hz = Midi(n.note);
      note.volume = 0.28f;
      note.env = {0.004f, 0.1f, 0.6f, 0.18f};
      note.partials = mallet;
      b.Add(note);
      t += float(n.eighths) * kEighth;
    }
  }
}

void Piano(synth::Buffer& b) {
  // Short chords on the off-beats: the "pah" of an oom-pah.
  const std::vector<synth::Partial> piano{{1.f, 1.f, 6.f}, {2.f, 0.4f, 10.f}, {3.f, 0.15f, 14.f}};
  for (int bar = 0; bar < kBars; ++bar)
    for (int beat = 0; beat < 4; ++beat)
      for (int n : kChords[bar].notes) {
        Note stab;
        stab.start = float(bar) * kBar + float(beat) * kBeat + kEighth;
        stab.held = 0.12f;
        stab.hz = Midi(n);
        stab.volume = beat % 2 ? 0.09f : 0.07f;
        stab.env = {0.004f, 0.05f, 0.6f, 0.1f};
        stab.partials = piano;
        b.Add(stab);
      }
}

void Bass(synth::Buffer& b) {
  // Root on the beat, fifth on the third beat, a walk up to the next bar at the end.
  const std::vector<synth::Partial> pluck{{1.f, 1.f, 3.f}, {2.f, 0.5f, 6.f}, {3.f, 0.2f, 9.f}};
  constexpr int kSteps[4] = {0, 12, 7, 12};  // semitones over the root, a beat each
  for (int bar = 0; bar < kBars; ++bar)
    for (int beat = 0; beat < 4; ++beat) {
      Note n;
      n.start = float(bar) * kBar + float(beat) * kBeat;
      n.held = kBeat * 0.7f;
      n.hz = Midi(kChords[bar].root + kSteps[beat]);
      n.volume = beat % 2 ? 0.22f : 0.3f;
      n.env = {0.005f, 0.1f, 0.5f, 0.08f};
      n.partials = pluck;
      b.Add(n);
    }
}

void Drums(synth::Buffer& b) {
  for (int bar = 0; bar < kBars; ++bar)
    for (int eighth = 0; eighth < 8; ++eighth) {
      const float t = float(bar) * kBar + float(eighth) * kEighth;
      if (eighth % 4 == 0) {  // a soft kick on one and three
        Note kick;
        kick.start = t;
        kick.held = 0.06f;
        kick.hz = 120.f;
        kick.hz_end = 50.f;
        kick.volume = 0.35f;
        kick.env = {0.002f, 0.f, 1.f, 0.1f};
        b.Add(kick);
      }
      if (eighth % 4 == 2) {  // a brushed snare on two and four
        Noise snare;
        snare.start = t;
        snare.held = 0.02f;
        snare.low_cut = 900.f;
        snare.high_cut = 6000.f;
        snare.volume = 0.12f;
        snare.env = {0.002f, 0.f, 1.f, 0.1f};
        snare.seed = uint32_t(300 + bar * 8 + eighth);
        b.Add(snare);
      }
      Noise hat;  // every eighth, the off-beats a little louder
      hat.start = t;
      hat.held = 0.005f;
      hat.low_cut = 6000.f;
      hat.high_cut = 10000.f;
      hat.volume = eighth % 2 ? 0.12f : 0.07f;
      hat.env = {0.001f, 0.f, 1.f, 0.035f};
      hat.seed = uint32_t(500 + bar * 8 + eighth);
      b.Add(hat);
    }
}
}  // namespace

std::vector<float> Music() {
  synth::Buffer b(float(kBars) * kBar, true);
  Melody(b);
  Piano(b);
  Bass(b);
  Drums(b);
  b.Finish(0.85f);
  return b.samples();
}

}  // namespace ws::effects
