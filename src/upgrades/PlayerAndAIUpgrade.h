#pragma once
// PlayerAndAIUpgrade: the player upgrade screen. Its rows sell the player's capacity and speed
// and, once hired, each ticket runner's; the counter sets them up each time it opens the screen.
// The rows shown are stacked from the panel's top without gaps, and the panel fits them.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ws {
class Button;
class RectTransform;
}  // namespace ws
class TicketFiller;
class UpgradeButtonVO;

class PlayerAndAIUpgrade : public ws::Listed<PlayerAndAIUpgrade> {
 public:
  ws::Ref<UpgradeButtonVO> playerCapacity;
  ws::Ref<UpgradeButtonVO> playerSpeed;
  ws::Ref<UpgradeButtonVO> AI_Helper_1_Capacity;
  ws::Ref<UpgradeButtonVO> _AI_Helper_1_Speed;
  ws::Ref<UpgradeButtonVO> _AI_Helper_2_Capacity;
  ws::Ref<UpgradeButtonVO> _AI_Helper_2_Speed;
  ws::Ref<TicketFiller> AI_1_TF;  // the ticket desk supply pads whose runners the rows upgrade
  ws::Ref<TicketFiller> AI_2_TF;
  ws::Ref<ws::Button> closeBtn;   // runs CLoseBtn
  // Layout of the shown rows (canvas units from the panel's top; a step of 0 leaves the rows
  // where the scene puts them): the first row's middle, the step to the next, and the room
  // below the last row's middle.
  ws::Ref<ws::RectTransform> panel;
  float firstRowY = 0.f;
  float rowStep = 0.f;
  float panelBottom = 0.f;

  void Awake() override;
  void OnDestroy() override;

  void SetUpUI();
  void CLoseBtn();

  // The rows as SetUpUI sets them up: the row, its kind (UpgradeButtonVO::kPlayerRow or
  // kRunnerRow) and the hire pad of a runner's row; the player's speed first.
  struct Row {
    ws::Ref<UpgradeButtonVO> row;
    int id = 0;
    ws::Ref<TicketFiller> pad;
  };
  std::vector<Row> Rows() const;

 private:
  void StackRows();
};
