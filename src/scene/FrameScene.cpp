#include "scene/FrameScene.h"

#include "core/GameManager.h"
#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "core/Tags.h"
#include "core/TimingClass.h"
#include "persistence/DataManager.h"
#include "player/PlayerController.h"
#include "platform/services/Audio.h"
#include "scene/ClipBank.h"

namespace {
ws::AudioClipRef Clip(const char* name) { return ws::ClipBank::Find(name); }
}  // namespace

void BuildFrameObjects(ws::Scene& scene) {
  scene.CreateObject("TimingClass")->AddComponent<TimingClass>();

  ws::GameObject* tutorial = scene.CreateObject("TutorialManager");
  tutorial->SetActive(false);

  ws::GameObject* player = scene.CreateObject("Player");
  player->tag = tags::kPlayer;
  auto* controller = player->AddComponent<PlayerController>();
  ws::GameObject* coin_label = scene.CreateObject("CoinText");
  controller->Coin_txt = coin_label->AddComponent<ws::Text>()->ref<ws::Text>();
  ws::GameObject* money_anchor = scene.CreateObject("MoneyRef", &player->transform());
  money_anchor->transform().SetLocalPosition({0.f, 1.2f, 0.f});
  controller->monyRef = money_anchor->ref();

  auto* data = scene.CreateObject("DataManager")->AddComponent<DataManager>();
  data->tutorilManager = tutorial->ref();

  scene.CreateObject("HapticManager")->AddComponent<HapticManager>();

  ws::GameObject* sound = scene.CreateObject("SoundManager");
  auto* sounds = sound->AddComponent<SoundManager>();
  auto* music = scene.CreateObject("Music", &sound->transform())->AddComponent<ws::AudioSource>();
  music->loop = true;
  music->volume = 0.4f;
  music->clip = Clip("music");
  auto* effects = scene.CreateObject("Effects", &sound->transform())->AddComponent<ws::AudioSource>();
  sounds->_musicSource = music->ref<ws::AudioSource>();
  sounds->_soundSource = effects->ref<ws::AudioSource>();
  sounds->trainSound = Clip("trainSound");
  sounds->moneyCollection = Clip("moneyCollection");
  sounds->vistle = Clip("vistle");

  scene.CreateObject("GameManager")->AddComponent<GameManager>();
}
