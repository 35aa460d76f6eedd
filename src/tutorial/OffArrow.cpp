/*
 * When the player walks into this trigger, both the arrow set here and the one the player carries
 * are hidden.
 */
#include "tutorial/OffArrow.h"

#include "core/Tags.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

void OffArrow::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  if (ws::GameObject* arrow = Arrow.get()) arrow->SetActive(false);
  if (PlayerController* player = PlayerController::Find())
    if (ws::GameObject* own = player->Arrow.get()) own->SetActive(false);
}
