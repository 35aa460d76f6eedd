#include "services/AdManager_Max.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"

void AdManager_Max::Awake() {
  if (AdManager_Max* live = Instance.get(); live && live != this && !live->destroyed()) {
    if (ws::Scene* scene = ws::Scene::Current()) scene->Destroy(&gameObject());
    return;
  }
  Instance = ref<AdManager_Max>();
}

bool AdManager_Max::IsRewardedAdReady() const { return false; }

void AdManager_Max::ShowRewardedAd(RewardedAction) { ws::Log::Error("Rewarded Ad not loaded"); }

void AdManager_Max::ShowRewarded(std::function<void()> on_reward) {
  AdManager_Max* ads = Instance.get();
  if (!ads || ads->destroyed()) {
    ws::Log::Error("Rewarded Ad not loaded");
    return;
  }
  ads->ShowRewardedAd([on_reward = std::move(on_reward)](const std::string&, const AdReward&,
                                                         const AdInfo&) {
    if (on_reward) on_reward();
  });
}
