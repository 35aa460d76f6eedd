#pragma once
// Small fixtures for the player upgrade screen: the bare frame's player and save with the
// upgrade prices and level tables given, and rows built as the scene builds them.
#include <memory>
#include <string>
#include <vector>

#include "persistence/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "support/World.h"
#include "upgrades/UpgradeButtonVO.h"

namespace countertest {

inline const std::vector<int> kFiveCosts{100, 250, 500, 1000, 2000};

// A row with its two buttons and labels; woken once its fields are set, as a loaded scene does.
inline UpgradeButtonVO* MakeRow(ws::Scene& s, const std::string& name, Btntype type, ws::Transform* parent = nullptr) {
  ws::GameObject* o = s.CreateObject(name, parent);
  o->SetActive(false);
  o->AddComponent<ws::RectTransform>();
  auto* row = o->AddComponent<UpgradeButtonVO>();
  row->_btnType = type;
  auto button = [&](const char* what) {
    ws::GameObject* b = s.CreateObject(what, &o->transform());
    b->AddComponent<ws::RectTransform>();
    b->AddComponent<ws::Image>();
    return b->AddComponent<ws::Button>()->ref<ws::Button>();
  };
  row->_CostBtn = button("Buy");
  row->_videoBtn = button("Video");
  row->costText = s.CreateObject("Cost", &o->transform())->AddComponent<ws::Text>()->ref<ws::Text>();
  row->levelText = s.CreateObject("Level", &o->transform())->AddComponent<ws::Text>()->ref<ws::Text>();
  o->SetActive(true);
  return row;
}

struct Purse {
  wstest::World& world;
  PlayerController* player = PlayerController::Instance();
  DataManager* data = DataManager::Instance();

  // Five levels in each of the player's tables unless told otherwise.
  explicit Purse(wstest::World& w, std::vector<int> costs = kFiveCosts, size_t table_levels = 5) : world(w) {
    data->AllUpdateCost = std::move(costs);
    player->_speedValue.clear();
    player->_capacityValue.clear();
    for (size_t i = 0; i < table_levels; ++i) {
      player->_speedValue.push_back(5.f + 0.5f * static_cast<float>(i));
      player->_capacityValue.push_back(5 + 2 * static_cast<int>(i));
    }
    if (!data->data._playerVO) data->data._playerVO = std::make_shared<PlayerVO>();
    player->SetPlayerData(data->data._playerVO);
  }
  PlayerVO& levels() { return *player->_playerVo; }
  void Levels(int speed, int capacity) {
    levels().SpeedLevel = speed;
    levels().capacityLevel = capacity;
  }
};

}  // namespace countertest
