#include "core/SoundManager.h"

void SoundManager::playBgMusic() {
  if (auto* music = _musicSource.get()) music->Play();
}

void SoundManager::PlayEffect(const ws::AudioClipRef& clip) {
  if (auto* effects = _soundSource.get()) effects->PlayOneShot(clip);
}
