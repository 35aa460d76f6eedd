/*
 * Hands control back from a mini-game in one pass, skipping whatever object is absent. Following
 * and the mover stop first, positions change next, and both start again only after cameras and
 * screens have been swapped.
 */
#include "minigames/MiniGameView.h"

#include "platform/physics/CharacterMover.h"
#include "player/CameraHelpers.h"
#include "player/PlayerController.h"
#include "ui/ScreenType.h"
#include "ui/UIController.h"

namespace minigame {

void SetPlayerMoverOn(PlayerController* p, bool on) {
  if (p && p->characterController) p->characterController->SetEnabled(on);
}

void BackToPlatform(const ws::Ref<ws::GameObject>& player, const ws::Ref<ws::GameObject>& stand,
                    const ws::Ref<CamFollower>& follow, const ws::Ref<ws::GameObject>& game_camera) {
  PlayerController* p = PlayerController::Instance();
  if (follow) follow->StartFollow(false);
  SetPlayerMoverOn(p, false);
  if (player && stand) player->transform().SetPosition(stand->transform().position());
  // Reads the player's position after the move above, so the follower lands where the player now
  // stands; without a stand it goes to the player's present place.
  if (follow && player) follow->transform().SetPosition(player->transform().position());
  if (game_camera) game_camera->SetActive(false);
  if (p) {
    if (p->PlayerCamera) p->PlayerCamera->SetActive(true);
    p->SetForTrain();
  }
  if (UIController* ui = UIController::Instance()) {
    ui->HideThisScreen(ScreenType::CleaningGame);
    ui->ShowThisScreen(ScreenType::GamePlayScreen);
  }
  SetPlayerMoverOn(p, true);
  if (follow) follow->StartFollow(true);
}

}  // namespace minigame
