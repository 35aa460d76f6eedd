/*
 * Filters trigger contacts by the garbage tag and passes a match's game object to
 * CleaningGameManager for counting.
 */
#include "minigames/VacumeController.h"

#include "minigames/CleaningGameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

void VacumeController::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(CleaningGameManager::kGarbageTag)) return;
  CleaningGameManager::Instance()->UpdateCount(other.gameObject());
}
