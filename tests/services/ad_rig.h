#pragma once
// A small scene for the rewarded ads: the game frame and the station's own ads file (the
// network stand-in, the facade and the full-screen panel), with the ad settings a test asks for.
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiLayout.h"
#include "scene/GameSession.h"
#include "scene/RunState.h"
#include "services/AdManager_Max.h"
#include "services/AdStandIn.h"
#include "support/World.h"
#include "ui/AdPanel.h"
#include "ui/UIScreen.h"

namespace wstest {

class AdRig {
 public:
  using SettingValues = std::map<std::string, std::string>;

  // Ads that always load within a frame and always display, unless `overrides` says otherwise.
  explicit AdRig(const SettingValues& overrides = {}) {
    ws::SessionOptions options;
    options.data_dir = dir_.path();
    options.memory_preferences = true;
    options.seed = 77;
    options.scene_json = R"({"objects": [{"include": "frame.json"}, {"include": "areas/ads.json"}]})";
    session_ = std::make_unique<ws::GameSession>(options);
    SettingValues values{{ad_settings::kFillRate, "1"}, {ad_settings::kFailureRate, "0"},
                         {ad_settings::kLoadSeconds, "0"}, {ad_settings::kWatchSeconds, "5"}};
    for (const auto& [key, value] : overrides) values[key] = value;
    for (const auto& [key, value] : values) ws::Services::Config().Set(key, value);
    session_->Load();
  }
  ~AdRig() {
    session_.reset();
    ws::ResetRunState();
  }

  ws::GameSession& session() { return *session_; }
  AdManager_Max* ads() { return AdManager_Max::Instance.get(); }
  AdStandIn* network() { return ads() ? ads()->GetComponent<AdStandIn>() : nullptr; }
  AdPanel* panel() { return network() ? network()->panel.get() : nullptr; }
  bool PanelShown() {
    const UIScreen* screen = panel() ? panel()->GetComponent<UIScreen>() : nullptr;
    return screen && screen->shown();
  }

  bool StepUntil(const std::function<bool()>& pred, double max_seconds) {
    const int frames = static_cast<int>(max_seconds * 60.0) + 1;
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      session_->StepFrames(1);
    }
    return pred();
  }
  void Step(double seconds) { session_->StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
  bool WaitForAd() {
    return StepUntil([&] { return ads() && ads()->IsRewardedAdReady(); }, 5.0);
  }

  // A person's tap on the middle of `object`: press one frame, release the next.
  void Tap(const ws::GameObject& object) {
    const ws::UiPlacement at = ws::UiLayout::PlacementOf(object, ws::Input::ScreenSize());
    const ws::Vec2 middle{at.pixels.x + at.pixels.w * 0.5f, at.pixels.y + at.pixels.h * 0.5f};
    ws::Input::PointerDown(middle);
    session_->StepFrames(1);
    ws::Input::PointerUp(middle);
    session_->StepFrames(1);
  }
  void TapClose() { Tap(panel()->closeButton->gameObject()); }

  // The event lines of one service and event name in the data folder's log.
  std::vector<nlohmann::json> Events(const std::string& service, const std::string& event) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_.File("analytics.jsonl"));
    std::string line;
    while (std::getline(in, line)) {
      nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("service", "") == service && j.value("event", "") == event)
        out.push_back(std::move(j));
    }
    return out;
  }

 private:
  TempDir dir_;
  std::unique_ptr<ws::GameSession> session_;
};

}  // namespace wstest
