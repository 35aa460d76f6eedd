/*
 * Rigs a character model under the player and moves the shared effects and anchors onto its bones.
 * SetObject first resets the model's own pose under the player, then passes each transform to Hang
 * with the local pose kept for it in the constants above.
 */
#include "player/PlayerModelVO.h"

#include "platform/engine/GameObject.h"

namespace {
// Rig values: each effect and anchor sits on its bone at these local poses.
constexpr float kFootDustScale = 0.001928142f;
const ws::Vec3 kFootDustPosition{0.f, 0.0033f, -0.0072f};
const ws::Vec3 kFootDustRotation{0.257f, 2.378f, -5.14f};
constexpr float kMoneyAnchorScale = 0.10771f;
const ws::Vec3 kStackAnchorPosition{0.001f, 0.017f, -0.013f};
constexpr float kVacuumScale = 2.435f;
const ws::Vec3 kVacuumPosition{0.f, -0.112f, 0.f};
constexpr float kGadgetHolderScale = 0.08062622f;

// A null scale or rotation leaves that part of the transform as it was; a missing transform or
// bone skips the whole step, so a model without some bones can still be rigged.
void Hang(ws::Transform* t, ws::GameObject* bone, const float* scale, const ws::Vec3& pos,
          const ws::Vec3* rot) {
  if (!t || !bone) return;
  // Parenting comes first because the values that follow are local to the bone.
  t->SetParent(&bone->transform(), false);
  if (scale) t->SetLocalScale(ws::Vec3(*scale));
  t->SetLocalPosition(pos);
  if (rot) t->SetLocalEulerAngles(*rot);
}
}  // namespace

void PlayerModelVO::SetObject(ws::Transform* leftParticle, ws::Transform* RirghtParticle,
                              ws::Transform* moneyTrans, ws::Transform* tickettrans,
                              ws::Transform* PlayerParent, ws::Transform* GdgetHolder,
                              ws::Transform* thingHolder, ws::Transform* Vacume) {
  const ws::Vec3 zero{0.f};
  ws::Transform& self = transform();
  self.SetParent(PlayerParent, false);
  self.SetLocalScale(ws::Vec3(LocalScale));
  self.SetLocalPosition(zero);
  self.SetLocalEulerAngles(zero);

  Hang(leftParticle, LeftFoot.get(), &kFootDustScale, kFootDustPosition, &kFootDustRotation);
  Hang(RirghtParticle, RIghtFoot.get(), &kFootDustScale, kFootDustPosition, &kFootDustRotation);
  Hang(moneyTrans, MoneyObejct.get(), &kMoneyAnchorScale, kStackAnchorPosition, &zero);
  Hang(Vacume, MoneyObejct.get(), &kVacuumScale, kVacuumPosition, &zero);
  // The vacuum shares the bone of the money and ticket anchors and starts switched off.
  if (Vacume) Vacume->gameObject().SetActive(false);
  Hang(tickettrans, MoneyObejct.get(), nullptr, kStackAnchorPosition, &zero);
  const float one = 1.f;
  // The two holders hang on the model itself, not on a bone, and keep the rotation they had.
  Hang(GdgetHolder, &gameObject(), &kGadgetHolderScale, zero, nullptr);
  Hang(thingHolder, &gameObject(), &one, zero, nullptr);
}
