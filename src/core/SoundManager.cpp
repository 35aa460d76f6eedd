/*
 * Turns game events into clips on two audio sources, one for music and one for effects. Start
 * hooks the settings and button signals, and OnDestroy unhooks them and ends the vacuum loop.
 * One-shots pass through PlayEffect, which reads the current settings on each call; quick repeats
 * go through PlayRun first, which picks their pitch.
 */
#include "core/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameSettings.h"
#include "platform/engine/Time.h"
#include "platform/ui/Ui.h"

namespace {
constexpr double kRunGap = 0.08;        // seconds: closer repeats are dropped, not stacked
constexpr double kRunEnds = 0.45;       // seconds of quiet after which a run starts low again
constexpr int kPayTopStep = 12;         // paying climbs an octave: the pad fills up
constexpr float kSemitone = 1.0594631f;

float Switched(bool on, float volume) { return on ? std::clamp(volume, 0.f, 1.f) : 0.f; }
}  // namespace

void SoundManager::Start() {
  if (!listening_) {
    GameSettings::Changed().Add(this, &SoundManager::ApplySettings);
    ws::Button::AnyClicked().Add(this, &SoundManager::playTap);
    listening_ = true;
  }
  // started_ is still false during this first call, so it sets the gains but leaves the first play
  // of the music to playBgMusic.
  ApplySettings();
  playBgMusic();
  started_ = true;
}

void SoundManager::OnDestroy() {
  if (listening_) {
    GameSettings::Changed().Remove(this, &SoundManager::ApplySettings);
    ws::Button::AnyClicked().Remove(this, &SoundManager::playTap);
  }
  listening_ = false;
  StopVacuum();
}

void SoundManager::playBgMusic() {
  auto* music = _musicSource.get();
  if (!music || !GameSettings::Current().music) return;
  music->Play();
}

void SoundManager::ApplySettings() {
  const PlayerSettings& s = GameSettings::Current();
  if (auto* music = _musicSource.get()) {
    music->SetGain(Switched(s.music, s.musicVolume));
    // The switch acts at once: off stops the loop, on starts it again from its top (once the
    // start has played it the first time).
    if (!s.music && music->isPlaying()) music->Stop();
    else if (s.music && started_ && !music->isPlaying() && music->isActiveAndEnabled()) music->Play();
  }
  if (auto* effects = _soundSource.get()) {
    effects->SetGain(Switched(s.sound, s.soundVolume));
    // Voice 0 means no loop is running. Switching sound off clears the voice but keeps
    // vacuum_wanted_, so switching it on again resumes the loop.
    if (!s.sound && vacuum_voice_ != 0) {
      effects->StopLoop(vacuum_voice_);
      vacuum_voice_ = 0;
    } else if (s.sound && vacuum_wanted_ && vacuum_voice_ == 0) {
      vacuum_voice_ = effects->PlayLoop(vacuum);
    }
  }
}

void SoundManager::PlayEffect(const ws::AudioClipRef& clip, float pitch) {
  const PlayerSettings& s = GameSettings::Current();
  if (!s.sound || s.soundVolume <= 0.f) return;
  if (auto* effects = _soundSource.get()) {
    effects->SetGain(Switched(s.sound, s.soundVolume));  // a volume set before we listened
    effects->PlayOneShot(clip, pitch);
  }
}

void SoundManager::PlayRun(const ws::AudioClipRef& clip, Run& run, int top_step) {
  const double now = ws::Time::unscaledTime();
  // A dropped repeat leaves run.last alone, so the gap is measured from the last one played: calls
  // every 0.05 s play at 0, 0.1 and 0.2 s.
  if (run.last >= 0.0 && now - run.last < kRunGap) return;
  // Plays at 0, 0.2 and 0.4 s get steps 0, 1 and 2, the last at about 1.12 times the normal pitch.
  run.step = run.last >= 0.0 && now - run.last < kRunEnds ? std::min(run.step + 1, top_step) : 0;
  run.last = now;
  PlayEffect(clip, std::pow(kSemitone, float(run.step)));
}

void SoundManager::playPayTick() { PlayRun(payTick, pay_run_, kPayTopStep); }

void SoundManager::StartVacuum() {
  // Recorded before the early return, so a vacuum started with sound off is heard once
  // ApplySettings sees sound on.
  vacuum_wanted_ = true;
  if (vacuum_voice_ != 0 || !GameSettings::Current().sound) return;
  if (auto* effects = _soundSource.get()) vacuum_voice_ = effects->PlayLoop(vacuum);
}

void SoundManager::StopVacuum() {
  vacuum_wanted_ = false;
  if (auto* effects = _soundSource.get()) effects->StopLoop(vacuum_voice_);
  vacuum_voice_ = 0;
}

void SoundManager::Cue(void (SoundManager::*play)()) {
  if (SoundManager* sound = Find()) (sound->*play)();
}
