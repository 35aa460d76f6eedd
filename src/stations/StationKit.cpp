/*
 * Gives stations their common helpers for the meter's end, level models, the player's place, floor
 * plates and passenger lists. They keep no state of their own and work on what the caller passes,
 * apart from the player instance, a stored preference and GD::pickUpTime. Scene objects may be
 * missing, and the helpers then skip them.
 */
#include "stations/StationKit.h"

#include "core/GD.h"
#include "persistence/PrefKeys.h"
#include "platform/physics/CharacterMover.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"

namespace stations {

bool MeterFull(float value) { return value >= GD::pickUpTime - kMeterSlack; }

bool TutorialComplete() { return pref::TutorialComplete(); }

void ShowLevelModel(const std::vector<ws::Ref<ws::GameObject>>& normal,
                    const std::vector<ws::Ref<ws::GameObject>>& premium, int level, bool special) {
  // Both lists are hidden, since a change of special moves the station from one to the other. A
  // level outside the chosen list leaves no model showing.
  for (const auto& m : normal) SetActive(m, false);
  for (const auto& m : premium) SetActive(m, false);
  const auto& models = special ? premium : normal;
  if (level >= 0 && level < static_cast<int>(models.size()))
    SetActive(models[static_cast<size_t>(level)], true);
}

void SnapPlayerToSpot(ws::GameObject* spot, float facing_y) {
  constexpr float kSnapSeconds = 0.2f;  // the step onto the spot and the turn
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  ws::Ref<ws::CharacterMover> mover = player->characterController;
  if (ws::CharacterMover* m = mover.get()) m->SetEnabled(false);
  ws::GameObject& body = player->gameObject();
  if (spot) ws::tw::Move(body, spot->transform().position(), kSnapSeconds);
  // The mover comes back on with the end of the turn, not of the move, because the turn runs even
  // when spot is null.
  ws::tw::Rotate(body, {0.f, facing_y, 0.f}, kSnapSeconds).OnComplete([mover] {
    if (ws::CharacterMover* m = mover.get()) m->SetEnabled(true);
  });
}

void SetPlateColor(ws::MeshRenderer* plate, const ws::Vec4& color) {
  if (plate) plate->OwnMaterial().color = color;
}

void TweenPlate(ws::GameObject* plate, float scale, const ws::Vec4& color, float seconds, int id) {
  if (!plate) return;
  ws::tw::Scale(*plate, scale, seconds).Ease(ws::Ease::Linear).Id(id);
  ws::MeshRenderer* r = plate->GetComponent<ws::MeshRenderer>();
  if (!r) return;
  ws::Ref<ws::MeshRenderer> renderer = r->ref<ws::MeshRenderer>();
  // The renderer may go while the tween runs, so getter and setter each test the reference.
  ws::tw::To<ws::Vec4>(
      renderer,
      [renderer] { return renderer ? renderer->OwnMaterial().color : kPlateWhite; },
      [renderer](ws::Vec4 c) {
        if (renderer) renderer->OwnMaterial().color = c;
      },
      color, seconds)
      .Ease(ws::Ease::Linear)
      .Id(id);
}

void ShowMesh(ws::GameObject* object, bool on) {
  if (!object) return;
  // An object with no mesh renderer of its own is switched on or off as a whole.
  if (ws::MeshRenderer* r = object->GetComponent<ws::MeshRenderer>())
    r->SetEnabled(on);
  else
    object->SetActive(on);
}

void SetActive(const ws::Ref<ws::GameObject>& object, bool on) {
  if (ws::GameObject* o = object.get()) o->SetActive(on);
}

void PruneGone(std::vector<ws::Ref<AI>>& list) {
  std::erase_if(list, [](const ws::Ref<AI>& r) { return !r; });
}

bool RemoveFirst(std::vector<ws::Ref<AI>>& list, const AI* ai) {
  // Only the first match is removed, and a null ai would match the entry of a gone passenger.
  auto it = std::find_if(list.begin(), list.end(),
                         [ai](const ws::Ref<AI>& r) { return r.get() == ai; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace stations
