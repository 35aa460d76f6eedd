/*
 * Sets up the rows of the upgrade screen and closes it. SetUpUI lets every row read its own level
 * and price, which also decides whether a runner's row is active, and StackRows then places the
 * active ones. Rows() supplies the order for both passes, so changing it there moves the rows on
 * screen.
 */
#include "upgrades/PlayerAndAIUpgrade.h"

#include "core/HapticManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"
#include "staff/HireRoles.h"
#include "ui/UIController.h"
#include "upgrades/UpgradeButtonVO.h"

void PlayerAndAIUpgrade::Awake() {
  Listed::Awake();
  if (ws::Button* close = closeBtn.get()) close->onClick.Add(this, &PlayerAndAIUpgrade::CLoseBtn);
}

void PlayerAndAIUpgrade::OnDestroy() {
  Listed::OnDestroy();
  if (ws::Button* close = closeBtn.get()) close->onClick.Remove(this, &PlayerAndAIUpgrade::CLoseBtn);
}

std::vector<PlayerAndAIUpgrade::Row> PlayerAndAIUpgrade::Rows() const {
  constexpr int kPlayer = UpgradeButtonVO::kPlayerRow;
  constexpr int kRunner = UpgradeButtonVO::kRunnerRow;
  return {{playerSpeed, kPlayer, {}},          {playerCapacity, kPlayer, {}},
          {AI_Helper_1_Capacity, kRunner, AI_1_TF}, {_AI_Helper_1_Speed, kRunner, AI_1_TF},
          {_AI_Helper_2_Capacity, kRunner, AI_2_TF}, {_AI_Helper_2_Speed, kRunner, AI_2_TF}};
}

// The runners' rows show only for a runner at work.
void PlayerAndAIUpgrade::SetUpUI() {
  for (const Row& r : Rows())
    if (UpgradeButtonVO* row = r.row.get()) row->SetUi(r.id, r.pad);
  // Has to follow the loop above, because the stacking reads the active flags that SetUi has just
  // set.
  StackRows();
}

void PlayerAndAIUpgrade::StackRows() {
  if (rowStep <= 0.f) return;
  float y = firstRowY;
  int shown = 0;
  for (const Row& r : Rows()) {
    UpgradeButtonVO* row = r.row.get();
    // activeSelf is the row's own flag, so the stacking also works while the screen around it is
    // still closed.
    if (!row || !row->gameObject().activeSelf()) continue;
    if (auto* rect = row->GetComponent<ws::RectTransform>()) rect->anchoredPosition.y = y;
    y -= rowStep;
    ++shown;
  }
  // With firstRowY -100, rowStep 120, panelBottom 80 and three rows shown, the height is 100 + 2 *
  // 120 + 80 = 420.
  if (ws::RectTransform* frame = panel.get(); frame && shown > 0)
    frame->sizeDelta.y = -firstRowY + static_cast<float>(shown - 1) * rowStep + panelBottom;
}

void PlayerAndAIUpgrade::CLoseBtn() {
  if (HapticManager* haptics = HapticManager::Find()) haptics->mediumImpect();
  if (UIController* ui = GenericS<UIController>::Find()) ui->HideThisScreen(ScreenType::playerUpgrade);
}
