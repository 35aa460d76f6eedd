// The game frame's components (core/) as scene files name them.
#include "core/GameManager.h"
#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "core/TimingClass.h"
#include "scene/ComponentRegistry.h"

namespace ws {

namespace {

void Fields(FieldTable<SoundManager>& f) {
  f.AddRequired("_musicSource", &SoundManager::_musicSource);
  f.AddRequired("_soundSource", &SoundManager::_soundSource);
  f.Add("trainSound", &SoundManager::trainSound);
  f.Add("moneyCollection", &SoundManager::moneyCollection);
  f.Add("vistle", &SoundManager::vistle);
  f.Add("trainDepart", &SoundManager::trainDepart);
  f.Add("payTick", &SoundManager::payTick);
  f.Add("pickUp", &SoundManager::pickUp);
  f.Add("drop", &SoundManager::drop);
  f.Add("serve", &SoundManager::serve);
  f.Add("vacuum", &SoundManager::vacuum);
  f.Add("unlock", &SoundManager::unlock);
  f.Add("levelUp", &SoundManager::levelUp);
  f.Add("tap", &SoundManager::tap);
}

}  // namespace

void RegisterCoreComponents(ComponentRegistry& r) {
  r.AddComponent<TimingClass>("TimingClass");
  r.AddComponent<HapticManager>("HapticManager");
  r.AddComponent<SoundManager>("SoundManager", Fields);
  // FIXME: m_AdManager_max joins the table once the ad facade's class exists.
  r.AddComponent<GameManager>("GameManager");
}

}  // namespace ws
