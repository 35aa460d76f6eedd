#include "player/PlayerController.h"

#include <algorithm>

#include "core/Events.h"
#include "core/GD.h"
#include "persistence/DataManager.h"
#include "platform/engine/Time.h"

namespace {
constexpr int kTargetFrameRate = 60;
constexpr int kRaiseCapacity = 1;
constexpr int kRaiseSpeed = 2;

// Table value at `level`, held inside the table (an empty table keeps `fallback`).
template <class T>
T LevelValue(const std::vector<T>& table, int level, T fallback) {
  if (table.empty()) return fallback;
  size_t i = static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1));
  return table[i];
}
}  // namespace

void PlayerController::Awake() { ws::Time::SetTargetFrameRate(kTargetFrameRate); }

void PlayerController::Start() {
  coin(DataManager::Instance()->data.Money);
  GD::MoneyRef = monyRef;
}

void PlayerController::coin(int value) {
  _coin = value;
  if (auto* label = Coin_txt.get()) label->text = GD::KFormator(static_cast<float>(value));
  DataManager::Instance()->data.Money = value;
  if (latC < value) Events::ResetUI();
  latC = value;
}

void PlayerController::SetPlayerData(std::shared_ptr<PlayerVO> pv) {
  if (!pv) return;
  _playerVo = std::move(pv);
  speed = LevelValue(_speedValue, _playerVo->SpeedLevel, speed);
  Capacity = LevelValue(_capacityValue, _playerVo->capacityLevel, Capacity);
}

void PlayerController::UpdatePlayerData(int increseTYpe) {
  if (!_playerVo) _playerVo = std::make_shared<PlayerVO>();
  if (increseTYpe == kRaiseSpeed) _playerVo->SpeedLevel += 1;
  if (increseTYpe == kRaiseCapacity) _playerVo->capacityLevel += 1;
  DataManager::Instance()->UpdatePlayerData(*_playerVo);
  SetPlayerData(_playerVo);
}
