// The game's sounds, checked by numbers rather than by ear: levels, silence at the ends, no DC,
// loops whose ends meet, and envelopes of the right shape. To listen to them, name a folder in
// WS_SOUNDS_DIR and each is written there as a WAV file; a plain run writes nothing, so test
// processes side by side (and other builds on the machine) share no files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/SoundClips.h"
#include "support/World.h"

namespace {

using ws::AudioClipRef;
using ws::SoundClips;

// Root mean square of the samples from `from` to `to` seconds.
float Rms(const ws::AudioClip& c, float from, float to) {
  const size_t a = size_t(std::max(0.f, from) * float(c.sample_rate));
  const size_t b = std::min(c.samples.size(), size_t(to * float(c.sample_rate)));
  if (b <= a) return 0.f;
  double sum = 0.0;
  for (size_t i = a; i < b; ++i) sum += double(c.samples[i]) * c.samples[i];
  return float(std::sqrt(sum / double(b - a)));
}

float Peak(const ws::AudioClip& c) {
  float peak = 0.f;
  for (float v : c.samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

double Mean(const ws::AudioClip& c) {
  double sum = 0.0;
  for (float v : c.samples) sum += v;
  return sum / double(c.samples.size());
}

// Sign changes a second between `from` and `to`: rises and falls with the pitch.
float Crossings(const ws::AudioClip& c, float from, float to) {
  const size_t a = size_t(from * float(c.sample_rate)), b = size_t(to * float(c.sample_rate));
  int n = 0;
  for (size_t i = a + 1; i < b && i < c.samples.size(); ++i)
    n += (c.samples[i - 1] < 0.f) != (c.samples[i] < 0.f);
  return float(n) / (to - from);
}

// 16-bit mono PCM, as any player reads it.
void WriteWav(const ws::AudioClip& c, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = uint32_t(c.samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(uint32_t(c.sample_rate));
  u32(uint32_t(c.sample_rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float v : c.samples) u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f))));
}

struct ClipCase {
  const char* name;
  float min_seconds, max_seconds;
  bool loops;
};
constexpr ClipCase kClips[] = {
    {"music", 8.f, 40.f, true},         {"vacuum", 1.f, 4.f, true},
    {"trainSound", 1.5f, 5.f, false},   {"trainDepart", 1.5f, 5.f, false},
    {"vistle", 0.6f, 2.5f, false},      {"moneyCollection", 0.2f, 1.f, false},
    {"payTick", 0.05f, 0.5f, false},    {"pickUp", 0.05f, 0.5f, false},
    {"drop", 0.05f, 0.5f, false},       {"serve", 0.3f, 1.5f, false},
    {"unlock", 0.4f, 2.f, false},       {"levelUp", 0.6f, 2.5f, false},
    {"click", 0.02f, 0.3f, false},
};

TEST(SoundClips, EveryClipIsLoudEnoughNeverClipsHasNoDcAndStartsAndEndsCleanly) {
  const char* listen_dir = std::getenv("WS_SOUNDS_DIR");
  if (listen_dir && *listen_dir) std::filesystem::create_directories(listen_dir);
  for (const ClipCase& k : kClips) {
    SCOPED_TRACE(k.name);
    AudioClipRef clip = SoundClips::Make(k.name);
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_EQ(clip->name, k.name);
    EXPECT_GE(clip->length(), k.min_seconds);
    EXPECT_LE(clip->length(), k.max_seconds);
    const float peak = Peak(*clip);
    EXPECT_LT(peak, 0.95f) << "room left before clipping";
    EXPECT_GT(peak, 0.1f) << "audible beside the others";
    EXPECT_LT(std::fabs(Mean(*clip)), 2e-3) << "no DC offset";
    for (float v : clip->samples) ASSERT_TRUE(std::isfinite(v));
    if (k.loops) {
      // The seam is no bigger a step than the clip's usual one from sample to sample.
      std::vector<float> steps;
      for (size_t i = 1; i < clip->samples.size(); ++i)
        steps.push_back(std::fabs(clip->samples[i] - clip->samples[i - 1]));
      std::nth_element(steps.begin(), steps.begin() + long(steps.size() / 2), steps.end());
      EXPECT_LE(std::fabs(clip->samples.front() - clip->samples.back()), steps[steps.size() / 2]);
      // And it keeps going to the end: no fade-out gap before the seam.
      EXPECT_GT(Rms(*clip, clip->length() - 0.25f, clip->length()), 0.2f * Rms(*clip, 0.f, clip->length()));
    } else {
      EXPECT_LT(std::fabs(clip->samples.front()), 0.05f) << "no click at the start";
      EXPECT_LT(Rms(*clip, clip->length() - 0.005f, clip->length()), 0.02f) << "faded out";
    }
    if (listen_dir && *listen_dir) WriteWav(*clip, std::string(listen_dir) + "/" + k.name + ".wav");
  }
}

TEST(SoundClips, EnvelopesHaveTheirShapes) {
  // A coin strikes and rings away.
  AudioClipRef coin = SoundClips::Make("payTick");
  EXPECT_GT(Rms(*coin, 0.f, 0.03f), 4.f * Rms(*coin, 0.15f, 0.25f));
  // A pick-up sweeps up, a drop down.
  AudioClipRef up = SoundClips::Make("pickUp"), down = SoundClips::Make("drop");
  EXPECT_GT(Crossings(*up, 0.055f, 0.07f), 1.2f * Crossings(*up, 0.03f, 0.045f));
  EXPECT_LT(Crossings(*down, 0.04f, 0.06f), 0.7f * Crossings(*down, 0.003f, 0.02f));
  // The whistle is two blasts with a breath between them.
  AudioClipRef whistle = SoundClips::Make("vistle");
  const float first = Rms(*whistle, 0.1f, 0.3f), gap = Rms(*whistle, 0.43f, 0.46f),
              second = Rms(*whistle, 0.7f, 1.1f);
  EXPECT_GT(first, 4.f * gap);
  EXPECT_GT(second, 4.f * gap);
  // The train at the platform: brakes, then the chime ringing away; the leaving one swells
  // before it goes.
  AudioClipRef arrive = SoundClips::Make("trainSound");
  EXPECT_GT(Rms(*arrive, 1.1f, 1.5f), 3.f * Rms(*arrive, 2.7f, 3.f));
  EXPECT_GT(Rms(*arrive, 0.f, 0.4f), 3.f * Rms(*arrive, 2.7f, 3.f));
  AudioClipRef leave = SoundClips::Make("trainDepart");
  EXPECT_GT(Rms(*leave, 1.2f, 2.f), Rms(*leave, 0.f, 0.3f));
  // The music keeps a steady level bar after bar: no silent stretch in the loop.
  AudioClipRef music = SoundClips::Make("music");
  const float whole = Rms(*music, 0.f, music->length());
  for (float t = 0.f; t + 2.f <= music->length(); t += 2.f)
    EXPECT_GT(Rms(*music, t, t + 2.f), 0.5f * whole) << "bar at " << t << " s";
}

TEST(SoundClips, WithoutTheSoundThemeOrWithABrokenFileTheClipsAreSynthesised) {
  const std::string theme = SoundClips::ThemeDir();
  if (std::filesystem::exists(theme + "/complete.oga")) {
    EXPECT_EQ(SoundClips::Make("unlock")->sample_rate, 44100) << "the theme's own chime";
  }
  wstest::TempDir dir;
  SoundClips::SetThemeDir(dir.path());
  AudioClipRef missing = SoundClips::Make("unlock");
  std::ofstream(dir.File("complete.oga")) << "not a sound file";
  AudioClipRef broken = SoundClips::Make("unlock");
  SoundClips::SetThemeDir(theme);
  for (const AudioClipRef& clip : {missing, broken}) {
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.4f);
    EXPECT_GT(Peak(*clip), 0.1f);
  }
  EXPECT_EQ(SoundClips::Make("no such sound"), nullptr);
  EXPECT_EQ(SoundClips::MakeSilent("no such sound"), nullptr);
  EXPECT_TRUE(SoundClips::MakeSilent("music")->samples.empty()) << "named and counted only";
}

TEST(SoundClips, AClipMadeOnAWorkerIsWhollyThereOnceWaitedFor) {
  AudioClipRef soon = SoundClips::MakeSoon("music");
  AudioClipRef now = SoundClips::Make("music");
  soon->Wait();
  EXPECT_EQ(soon->samples, now->samples);
}

}  // namespace
