/*
 * Slides one or two door leaves along local x or z in answer to the door event. Start records
 * where the leaves stand, and closing returns them there, so they must be shut when it runs.
 */
#include "trains/DoorAnim.h"

#include "core/Events.h"
#include "platform/tween/Tweens.h"

float DoorAnim::LeafCoordinate(const ws::Ref<ws::GameObject>& leaf) const {
  if (!leaf) return 0.f;
  const ws::Vec3& p = leaf->transform().localPosition();
  return isZ ? p.z : p.x;
}

void DoorAnim::SlideLeaf(const ws::Ref<ws::GameObject>& leaf, float to) const {
  if (!leaf) return;
  if (isZ)
    ws::tw::LocalMoveZ(leaf, to, kLeafSeconds);
  else
    ws::tw::LocalMoveX(leaf, to, kLeafSeconds);
}

void DoorAnim::Start() {
  leftstartAmount = LeafCoordinate(LeftDoor);
  if (DorAnimType == kTwoLeaves) rightStartAmount = LeafCoordinate(RightDoor);
}

// Only a shown model listens, so the door event moves the doors of the trains on view.
void DoorAnim::OnEnable() {
  // The flag keeps the handler registered at most once and makes the second OnDisable call, from
  // OnDestroy, do nothing.
  if (listening_) return;
  Events::DoorOpenEvent.Add(this, &DoorAnim::DoorEvent);
  listening_ = true;
}

void DoorAnim::OnDisable() {
  if (!listening_) return;
  Events::DoorOpenEvent.Remove(this, &DoorAnim::DoorEvent);
  listening_ = false;
}

void DoorAnim::OnDestroy() { OnDisable(); }

void DoorAnim::DoorEvent(bool isOpen) {
  SlideLeaf(LeftDoor, isOpen ? leftAMount : leftstartAmount);
  if (DorAnimType == kTwoLeaves) SlideLeaf(RightDoor, isOpen ? rightAmount : rightStartAmount);
}
