#pragma once
// Sound facade: the background music and the one-shot effects of the game's events, each
// through its own player with its own switch and volume from the player's settings.
#include "core/GenericS.h"
#include "platform/services/Audio.h"

class SoundManager : public GenericS<SoundManager> {
 public:
  ws::Ref<ws::AudioSource> _musicSource;  // looping and volume are the player's settings
  ws::Ref<ws::AudioSource> _soundSource;  // one-shot effects
  ws::AudioClipRef trainSound;
  ws::AudioClipRef moneyCollection;
  ws::AudioClipRef vistle;
  // The other events' clips.
  ws::AudioClipRef trainDepart;
  ws::AudioClipRef payTick;  // a coin paid into a pad, stepping up in pitch along a run
  ws::AudioClipRef pickUp;
  ws::AudioClipRef drop;
  ws::AudioClipRef serve;
  ws::AudioClipRef vacuum;   // a loop while the vacuum is out
  ws::AudioClipRef unlock;
  ws::AudioClipRef levelUp;
  ws::AudioClipRef tap;

  void Start() override;
  void OnDestroy() override;
  void playBgMusic();
  void playTrainSound() { PlayEffect(trainSound); }
  void playMoneCollectionSound() { PlayEffect(moneyCollection); }
  void playVistle() { PlayEffect(vistle); }
  void playTrainDepart() { PlayEffect(trainDepart); }
  void playPayTick();
  void playPickUp() { PlayRun(pickUp, pick_up_run_); }
  void playDrop() { PlayRun(drop, drop_run_); }
  void playServe() { PlayEffect(serve); }
  void playUnlock() { PlayEffect(unlock); }
  void playLevelUp() { PlayEffect(levelUp); }
  void playTap() { PlayEffect(tap); }
  void StartVacuum();
  void StopVacuum();

  // For events that may happen in a scene without a sound manager (a test's small station):
  // plays on the scene's one when there is one, and never makes one.
  static void Cue(void (SoundManager::*play)());

 private:
  // Quick repeats of one effect (a stack of tickets taken one by one): at most one every
  // kRunGap, each a step higher than the last while the run lasts.
  struct Run {
    double last = -1.0;  // real time of the last one played
    int step = 0;
  };
  void PlayEffect(const ws::AudioClipRef& clip, float pitch = 1.f);
  void PlayRun(const ws::AudioClipRef& clip, Run& run, int top_step = kRunTopStep);
  void ApplySettings();

  static constexpr int kRunTopStep = 7;  // semitones: a run climbs a fifth, then holds
  Run pay_run_, pick_up_run_, drop_run_;
  int vacuum_voice_ = 0;
  bool vacuum_wanted_ = false;
  bool listening_ = false;
  bool started_ = false;
};
