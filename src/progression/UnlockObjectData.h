#pragma once
// One entry of the star sequence: at a star total, a set of objects appears (further pads, an
// area). Scene data, listed in order on the star controller.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

enum class ObjectType { unlock_normal = 0, unlock_Spacial = 1 };  // a tag only

struct UnlockObjectData {
  ObjectType objectType = ObjectType::unlock_normal;
  int UnlockCount = 0;          // the star total at which the entry is reached
  bool isOnNextTime = false;    // shown again at every launch once reached
  float startDelayTime = 0.f;   // seconds between reaching it and its objects appearing
  std::vector<ws::Ref<ws::GameObject>> OnObejcts;
  std::vector<ws::Ref<ws::GameObject>> OffObejcts;  // listed with the entry; nothing uses them
};
