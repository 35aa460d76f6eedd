#include "scene/ClipBank.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace ws {

namespace {
constexpr int kSampleRate = 22050;
constexpr float kTwoPi = 6.2831853f;

// A tone from `start` s to `start + length` s with a short fade in and out.
void AddTone(std::vector<float>& s, float start, float length, float hz_from, float hz_to,
             float volume) {
  constexpr float kFade = 0.01f;  // seconds: no clicks at the ends
  int first = static_cast<int>(start * kSampleRate);
  int count = static_cast<int>(length * kSampleRate);
  if (static_cast<int>(s.size()) < first + count) s.resize(static_cast<size_t>(first + count), 0.f);
  float phase = 0.f;
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float hz = hz_from + (hz_to - hz_from) * (t / length);
    phase += kTwoPi * hz / kSampleRate;
    float env = std::fmin(1.f, std::fmin(t, length - t) / kFade);
    s[static_cast<size_t>(first + i)] += volume * env * std::sin(phase);
  }
}

std::vector<float> Music() {
  // A light station jingle over eight seconds, looped by the music player.
  constexpr float kBeat = 0.5f;
  constexpr float kNotes[] = {523.f, 659.f, 784.f, 659.f, 587.f, 698.f, 880.f, 698.f,
                              523.f, 659.f, 784.f, 1047.f, 784.f, 659.f, 587.f, 523.f};
  std::vector<float> s;
  float t = 0.f;
  for (float hz : kNotes) {
    AddTone(s, t, kBeat * 0.9f, hz, hz, 0.18f);
    AddTone(s, t, kBeat * 0.9f, hz / 2.f, hz / 2.f, 0.10f);
    t += kBeat;
  }
  return s;
}

std::vector<float> TrainRumble() {
  // Chugs of filtered noise, slowing as the train pulls in.
  constexpr float kLength = 3.f;
  std::vector<float> s(static_cast<size_t>(kLength * kSampleRate), 0.f);
  uint32_t noise = 22222u;  // its own generator: the game's stays untouched
  float low = 0.f;
  for (size_t i = 0; i < s.size(); ++i) {
    noise = noise * 1664525u + 1013904223u;
    float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
    low += 0.05f * (white - low);
    float t = static_cast<float>(i) / kSampleRate;
    float chug = 0.5f + 0.5f * std::sin(kTwoPi * (3.f - t * 0.6f) * t);
    float env = std::fmin(1.f, t * 4.f) * std::fmin(1.f, (kLength - t) * 2.f);
    s[i] = 0.6f * low * chug * env;
  }
  return s;
}

std::vector<float> CoinBlip() {
  std::vector<float> s;
  AddTone(s, 0.f, 0.06f, 1318.f, 1568.f, 0.3f);
  AddTone(s, 0.05f, 0.08f, 1976.f, 2093.f, 0.25f);
  return s;
}

std::vector<float> Whistle() {
  std::vector<float> s;
  AddTone(s, 0.f, 0.35f, 1760.f, 1780.f, 0.3f);
  AddTone(s, 0.f, 0.35f, 2093.f, 2110.f, 0.2f);
  AddTone(s, 0.4f, 0.5f, 1760.f, 1700.f, 0.3f);
  AddTone(s, 0.4f, 0.5f, 2093.f, 2040.f, 0.2f);
  return s;
}

std::vector<float> Click() {
  std::vector<float> s;
  AddTone(s, 0.f, 0.03f, 900.f, 600.f, 0.3f);
  return s;
}

struct Recipe {
  const char* name;
  std::vector<float> (*make)();
};
constexpr Recipe kRecipes[] = {
    {"music", Music},        {"trainSound", TrainRumble}, {"moneyCollection", CoinBlip},
    {"vistle", Whistle},     {"click", Click},
};
}  // namespace

AudioClipRef ClipBank::Find(std::string_view name) {
  static std::map<std::string, AudioClipRef, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  for (const Recipe& r : kRecipes) {
    if (name != r.name) continue;
    auto clip = std::make_shared<AudioClip>();
    clip->name = r.name;
    clip->sample_rate = kSampleRate;
    clip->samples = r.make();
    made.emplace(r.name, clip);
    return clip;
  }
  return nullptr;
}

std::string ClipBank::KnownNames() {
  std::string out;
  for (const Recipe& r : kRecipes) out += (out.empty() ? "" : ", ") + std::string(r.name);
  return out;
}

}  // namespace ws
