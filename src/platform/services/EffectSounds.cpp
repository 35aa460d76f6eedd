// The one-shot effects and the vacuum's hum, made with the synthesiser.
#include "platform/services/EffectSounds.h"

#include <cmath>

#include "platform/services/Synth.h"

namespace ws::effects {

using synth::Buffer;
using synth::Envelope;
using synth::Noise;
using synth::Note;
using synth::Partial;

namespace {
constexpr float kPeak = 0.8f;  // every effect leaves headroom for the others and the music

// A struck coin: inharmonic partials of a small metal disc, the high ones dying first.
const std::vector<Partial> kCoinPartials{
    {1.f, 1.f, 14.f}, {2.76f, 0.45f, 24.f}, {5.40f, 0.22f, 40.f}, {8.93f, 0.1f, 60.f}};
// A small bell: a strong fundamental with a hum below and bright partials above.
const std::vector<Partial> kBellPartials{
    {1.f, 1.f, 5.f}, {0.5f, 0.25f, 3.f}, {2.f, 0.4f, 8.f}, {3.01f, 0.2f, 12.f}, {4.17f, 0.12f, 20.f}};
const Envelope kStrike{0.002f, 0.f, 1.f, 0.05f};

void Coin(Buffer& b, float at, float hz, float volume) {
  Note n;
  n.start = at;
  n.held = 0.35f;
  n.hz = hz;
  n.volume = volume;
  n.env = kStrike;
  n.partials = kCoinPartials;
  b.Add(n);
  Noise tick;  // the contact of metal on metal
  tick.start = at;
  tick.held = 0.004f;
  tick.low_cut = 3000.f;
  tick.high_cut = 9000.f;
  tick.volume = volume * 0.8f;
  tick.env = {0.0005f, 0.f, 1.f, 0.006f};
  tick.seed = uint32_t(hz);
  b.Add(tick);
}

// Wheels over a rail joint: two quick low knocks (front and back axle of a bogie).
void Clack(Buffer& b, float at, float volume, uint32_t seed) {
  for (int axle = 0; axle < 2; ++axle) {
    const float t = at + 0.09f * float(axle);
    Noise knock;
    knock.start = t;
    knock.held = 0.01f;
    knock.low_cut = 80.f;
    knock.high_cut = 900.f;
    knock.volume = volume;
    knock.env = {0.001f, 0.f, 1.f, 0.05f};
    knock.seed = seed + uint32_t(axle);
    b.Add(knock);
    Note thump;
    thump.start = t;
    thump.held = 0.02f;
    thump.hz = 95.f;
    thump.hz_end = 60.f;
    thump.volume = volume * 0.7f;
    thump.env = {0.002f, 0.f, 1.f, 0.06f};
    b.Add(thump);
  }
}
}  // namespace

std::vector<float> CoinCollect() {
  // A little cascade of coins landing in the purse, each a step higher.
  Buffer b(0.6f);
  constexpr float kCoins[][3] = {{0.f, 1568.f, 0.9f}, {0.06f, 1976.f, 0.8f}, {0.12f, 2349.f, 0.7f}};
  for (const auto& c : kCoins) Coin(b, c[0], c[1], c[2]);
  b.Finish(kPeak);
  return b.samples();
}

std::vector<float> PayTick() {
  Buffer b(0.25f);
  Coin(b, 0.f, 1319.f, 1.f);
  b.Finish(0.6f);  // played many times in a row: softer than a collection
  return b.samples();
}

std::vector<float> PickUp() {
  // A quick rising "bloop", rounded, with a soft papery touch.
  Buffer b(0.16f);
  Note n;
  n.held = 0.07f;
  n.hz = 420.f;
  n.hz_end = 980.f;
  n.volume = 1.f;
  n.env = {0.004f, 0.03f, 0.7f, 0.06f};
  n.partials = {{1.f, 1.f, 8.f}, {2.f, 0.25f, 20.f}, {3.f, 0.08f, 30.f}};
  b.Add(n);
  Noise rustle;  // only at the touch: the blip carries the rest
  rustle.held = 0.01f;
  rustle.low_cut = 2000.f;
  rustle.high_cut = 6000.f;
  rustle.volume = 0.25f;
  rustle.env = {0.002f, 0.f, 1.f, 0.015f};
  rustle.seed = 7u;
  b.Add(rustle);
  b.Finish(0.7f);
  return b.samples();
}

std::vector<float> Drop() {
  // Falling "plop" onto a counter: a downward blip over a soft low thud.
  Buffer b(0.2f);
  Note n;
  n.held = 0.06f;
  n.hz = 700.f;
  n.hz_end = 260.f;
  n.volume = 0.8f;
  n.env = {0.003f, 0.03f, 0.6f, 0.06f};
  n.partials = {{1.f, 1.f, 10.f}, {2.f, 0.2f, 25.f}};
  b.Add(n);
  Note thud;
  thud.start = 0.02f;
  thud.held = 0.03f;
  thud.hz = 140.f;
  thud.hz_end = 80.f;
  thud.volume = 0.9f;
  thud.env = {0.002f, 0.f, 1.f, 0.1f};
  thud.partials = {{1.f, 1.f, 12.f}, {2.f, 0.3f, 25.f}};
  b.Add(thud);
  b.Finish(0.7f);
  return b.samples();
}

std::vector<float> Serve() {
  // The till: the drawer's mechanical clunk, then its bright bell over a coin.
  Buffer b(0.8f);
  for (int k = 0; k < 2; ++k) {
    Noise clunk;
    clunk.start = 0.035f * float(k);
    clunk.held = 0.006f;
    clunk.low_cut = 600.f;
    clunk.high_cut = 5000.f;
    clunk.volume = 0.7f;
    clunk.env = {0.0005f, 0.f, 1.f, 0.02f};
    clunk.seed = 31u + uint32_t(k);
    b.Add(clunk);
  }
  constexpr float kChord[] = {1319.f, 1661.f, 1976.f};  // E6 major: a cheerful "ching"
  for (float hz : kChord) {
    Note bell;
    bell.start = 0.08f;
    bell.held = 0.6f;
    bell.hz = hz;
    bell.volume = 0.45f;
    bell.env = kStrike;
    bell.partials = kBellPartials;
    b.Add(bell);
  }
  Coin(b, 0.1f, 2637.f, 0.4f);
  b.Finish(kPeak);
  return b.samples();
}

std::vector<float> TrainArrive() {
  // The train at the platform: its last slow wheel clacks and the squeal of the brakes, the
  // air brakes sighing out, then the station's two-note chime.
  constexpr float kLength = 3.f;
  Buffer b(kLength);
  Noise rumble;
  rumble.held = 0.3f;
  rumble.low_cut = 30.f;
  rumble.high_cut = 260.f;
  rumble.volume = 1.4f;
  rumble.env = {0.01f, 0.2f, 0.6f, 0.6f};
  rumble.seed = 11u;
  b.Add(rumble);
  Clack(b, 0.f, 0.5f, 100u);
  Clack(b, 0.5f, 0.3f, 102u);
  Note squeal;
  squeal.held = 0.45f;
  squeal.hz = 2650.f;
  squeal.hz_end = 2450.f;
  squeal.volume = 0.06f;
  squeal.vibrato_hz = 9.f;
  squeal.vibrato_depth = 0.006f;
  squeal.env = {0.03f, 0.1f, 0.7f, 0.25f};
  squeal.partials = {{1.f, 1.f, 0.f}, {2.f, 0.2f, 0.f}};
  b.Add(squeal);
  Noise hiss;  // the air brakes letting go
  hiss.start = 0.55f;
  hiss.held = 0.25f;
  hiss.low_cut = 2500.f;
  hiss.high_cut = 9000.f;
  hiss.volume = 0.45f;
  hiss.env = {0.02f, 0.1f, 0.6f, 0.5f};
  hiss.seed = 12u;
  b.Add(hiss);
  constexpr float kChime[][2] = {{1.1f, 659.f}, {1.55f, 523.f}};  // E5 then C5: "ding-dong"
  for (const auto& c : kChime) {
    Note bell;
    bell.start = c[0];
    bell.held = 1.2f;
    bell.hz = c[1];
    bell.volume = 0.5f;
    bell.env = {0.003f, 0.f, 1.f, 0.2f};
    bell.partials = {{1.f, 1.f, 2.5f}, {2.f, 0.3f, 4.f}, {3.f, 0.1f, 6.f}, {4.2f, 0.05f, 12.f}};
    b.Add(bell);
  }
  b.Finish(kPeak);
  return b.samples();
}

std::vector<float> TrainDepart() {
  // Pulling away: steam chuffs that quicken, under a rumble that grows and then fades away.
  constexpr float kLength = 3.4f;
  Buffer b(kLength);
  Noise rumble;
  rumble.start = 0.2f;
  rumble.held = 1.8f;
  rumble.low_cut = 30.f;
  rumble.high_cut = 240.f;
  rumble.volume = 1.4f;
  rumble.env = {1.f, 0.3f, 0.8f, 1.3f};
  rumble.seed = 21u;
  b.Add(rumble);
  float gap = 0.42f;  // between chuffs: shrinks as the train gathers speed
  uint32_t seed = 200u;
  for (float t = 0.f; t < 2.9f; t += gap, gap = std::max(0.14f, gap * 0.86f)) {
    const float fade = t < 2.f ? 1.f : 1.f - (t - 2.f) / 0.9f;  // into the distance
    Noise chuff;
    chuff.start = t;
    chuff.held = 0.05f;
    chuff.low_cut = 400.f;
    chuff.high_cut = 3500.f;
    chuff.volume = 0.55f * fade;
    chuff.env = {0.008f, 0.04f, 0.5f, 0.12f};
    chuff.seed = seed++;
    b.Add(chuff);
  }
  for (float t = 0.9f, g = 0.5f; t < 2.8f; t += g, g = std::max(0.22f, g * 0.85f))
    Clack(b, t, 0.35f * (t < 2.f ? 1.f : 0.5f), seed += 2u);
  b.Finish(kPeak);
  return b.samples();
}

std::vector<float> Whistle() {
  // A steam whistle: three pipes sounding a chord, a breathy rush of steam around them, the
  // pitch settling as the pressure builds; a short blast, then a long one.
  Buffer b(1.55f);
  constexpr float kBlasts[][2] = {{0.f, 0.32f}, {0.45f, 0.85f}};  // start, held
  constexpr float kPipes[] = {698.f, 880.f, 1047.f};             // F5 A5 C6
  for (const auto& blast : kBlasts) {
    for (float hz : kPipes) {
      Note pipe;
      pipe.start = blast[0];
      pipe.held = blast[1];
      pipe.hz = hz * 0.97f;
      pipe.hz_end = hz;
      pipe.volume = 0.3f;
      pipe.vibrato_hz = 5.5f;
      pipe.vibrato_depth = 0.004f;
      pipe.env = {0.05f, 0.1f, 0.85f, 0.15f};
      pipe.partials = {{1.f, 1.f, 0.f}, {2.f, 0.3f, 0.f}, {3.f, 0.12f, 0.f}};
      b.Add(pipe);
    }
    Noise steam;
    steam.start = blast[0];
    steam.held = blast[1];
    steam.low_cut = 1200.f;
    steam.high_cut = 4500.f;
    steam.volume = 0.35f;
    steam.env = {0.03f, 0.1f, 0.7f, 0.2f};
    steam.seed = uint32_t(41 + blast[0] * 100.f);
    b.Add(steam);
  }
  b.Finish(kPeak);
  return b.samples();
}

std::vector<float> Vacuum() {
  // A seamless two-second loop: the motor's buzz and whine and the rush of air. Every tone and
  // flutter repeats a whole number of times in the loop, and the air noise wraps around it.
  constexpr float kLength = 2.f;
  Buffer b(kLength, true);
  Note motor;
  motor.held = kLength;
  motor.hz = 110.f;  // 220 cycles in the loop
  motor.volume = 0.22f;
  motor.env = {0.f, 0.f, 1.f, 0.f};
  motor.partials = {{1.f, 1.f, 0.f}, {2.f, 0.5f, 0.f}, {3.f, 0.33f, 0.f}, {4.f, 0.25f, 0.f},
                    {5.f, 0.2f, 0.f}, {6.f, 0.16f, 0.f}, {8.f, 0.3f, 0.f}};
  b.Add(motor);
  Note whine;
  whine.held = kLength;
  whine.hz = 1320.f;
  whine.volume = 0.05f;
  whine.vibrato_hz = 4.f;  // 8 wobbles in the loop
  whine.vibrato_depth = 0.003f;
  whine.env = {0.f, 0.f, 1.f, 0.f};
  b.Add(whine);
  Noise air;
  air.held = kLength + 0.3f;  // the extra wraps onto the start
  air.low_cut = 500.f;
  air.high_cut = 3200.f;
  air.volume = 1.1f;
  air.wobble_hz = 7.f;  // 14 flutters in the loop
  air.wobble_depth = 0.15f;
  air.env = {0.3f, 0.f, 1.f, 0.3f};
  air.seed = 51u;
  b.Add(air);
  b.Finish(0.6f);
  return b.samples();
}

std::vector<float> Unlock() {
  // A rising sparkle of bells that settles on a bright chord.
  Buffer b(1.2f);
  constexpr float kArpeggio[] = {1047.f, 1319.f, 1568.f, 2093.f};  // C6 E6 G6 C7
  float t = 0.f;
  for (float hz : kArpeggio) {
    Note bell;
    bell.start = t;
    bell.held = 0.7f;
    bell.hz = hz;
    bell.volume = 0.35f;
    bell.env = kStrike;
    bell.partials = kBellPartials;
    b.Add(bell);
    t += 0.07f;
  }
  Noise shimmer;
  shimmer.start = 0.2f;
  shimmer.held = 0.2f;
  shimmer.low_cut = 5000.f;
  shimmer.high_cut = 10000.f;
  shimmer.volume = 0.12f;
  shimmer.wobble_hz = 18.f;
  shimmer.wobble_depth = 0.8f;
  shimmer.env = {0.05f, 0.f, 1.f, 0.6f};
  shimmer.seed = 61u;
  b.Add(shimmer);
  b.Finish(kPeak);
  return b.samples();
}

std::vector<float> LevelUp() {
  // A little brass fanfare: three quick notes and a long top note with vibrato, over a chord.
  Buffer b(1.6f);
  // Brass: many harmonics, the upper ones falling away after the blare of the attack.
  const std::vector<Partial> brass{{1.f, 1.f, 1.f},  {2.f, 0.7f, 2.f}, {3.f, 0.5f, 3.f},
                                   {4.f, 0.35f, 4.f}, {5.f, 0.25f, 6.f}, {6.f, 0.15f, 8.f}};
  constexpr float kTune[][3] = {// start, held, hz: G5 C6 E6 then G6
                                {0.f, 0.09f, 784.f},
                                {0.12f, 0.09f, 1047.f},
                                {0.24f, 0.09f, 1319.f},
                                {0.36f, 0.7f, 1568.f}};
  for (const auto& n : kTune) {
    Note horn;
    horn.start = n[0];
    horn.held = n[1];
    horn.hz = n[2];
    horn.volume = 0.3f;
    horn.env = {0.015f, 0.06f, 0.75f, 0.2f};
    horn.partials = brass;
    if (n[1] > 0.5f) {
      horn.vibrato_hz = 6.f;
      horn.vibrato_depth = 0.006f;
    }
    b.Add(horn);
  }
  constexpr float kChord[] = {523.f, 659.f, 784.f};  // C5 E5 G5 under the top note
  for (float hz : kChord) {
    Note pad;
    pad.start = 0.36f;
    pad.held = 0.7f;
    pad.hz = hz;
    pad.volume = 0.15f;
    pad.env = {0.03f, 0.1f, 0.8f, 0.35f};
    pad.partials = {{1.f, 1.f, 0.5f}, {2.f, 0.4f, 1.f}, {3.f, 0.15f, 2.f}};
    b.Add(pad);
  }
  b.Finish(kPeak);
  return b.samples();
}

std::vector<float> Tap() {
  // A crisp, woody tick: a short knock with a tuned ping in it.
  Buffer b(0.06f);
  Note ping;
  ping.held = 0.005f;
  ping.hz = 1800.f;
  ping.hz_end = 1400.f;
  ping.volume = 0.8f;
  ping.env = {0.001f, 0.f, 1.f, 0.04f};
  ping.partials = {{1.f, 1.f, 60.f}, {2.3f, 0.3f, 90.f}};
  b.Add(ping);
  Noise knock;
  knock.held = 0.003f;
  knock.low_cut = 800.f;
  knock.high_cut = 5000.f;
  knock.volume = 0.6f;
  knock.env = {0.0005f, 0.f, 1.f, 0.012f};
  knock.seed = 71u;
  b.Add(knock);
  b.Finish(0.6f);
  return b.samples();
}

}  // namespace ws::effects
