#pragma once
// Sound facade: background music and the one-shot effects.
#include "core/GenericS.h"
#include "platform/services/Audio.h"

class SoundManager : public GenericS<SoundManager> {
 public:
  ws::Ref<ws::AudioSource> _musicSource;  // looping and volume are the player's settings
  ws::Ref<ws::AudioSource> _soundSource;  // one-shot effects
  ws::AudioClipRef trainSound;
  ws::AudioClipRef moneyCollection;
  ws::AudioClipRef vistle;

  void Start() override { playBgMusic(); }
  void playBgMusic();
  void playTrainSound() { PlayEffect(trainSound); }
  void playMoneCollectionSound() { PlayEffect(moneyCollection); }
  void playVistle() { PlayEffect(vistle); }

 private:
  void PlayEffect(const ws::AudioClipRef& clip);
};
