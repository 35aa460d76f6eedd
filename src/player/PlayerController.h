#pragma once
// PlayerController: the one player character. Coins, the speed and capacity
// levels and their tables live here; every change of money goes through coin.
#include <memory>
#include <vector>

#include "core/GenericS.h"
#include "persistence/GameData.h"
#include "platform/ui/Text.h"

class PlayerController : public GenericS<PlayerController> {
 public:
  static constexpr float kDefaultSpeed = 5.f;

  std::shared_ptr<PlayerVO> _playerVo;
  float speed = kDefaultSpeed;
  int Capacity = 0;
  int PaperCapacity = 0;
  std::vector<float> _speedValue;
  std::vector<int> _capacityValue;
  int latC = 0;
  ws::Ref<ws::Text> Coin_txt;
  ws::Ref<ws::GameObject> monyRef;  // the money anchor, published as GD.MoneyRef
  bool isPlayerMovementStop = false;

  void Awake() override;
  void Start() override;

  int coin() const { return _coin; }
  // The one place money changes: label, record and, when it rose, OnUPdateUI.
  void coin(int value);

  void SetPlayerData(std::shared_ptr<PlayerVO> pv);
  // 2 raises the speed level, 1 the capacity level; then stores and re-applies them.
  void UpdatePlayerData(int increseTYpe);

 private:
  int _coin = 0;
};
