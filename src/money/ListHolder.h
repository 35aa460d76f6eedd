#pragma once
// ListHolder: the tutorial money by the entrance, a holder of notes the player
// picks up once.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

class ListHolder : public ws::Listed<ListHolder> {
 public:
  std::vector<ws::Ref<ws::GameObject>> childs;
};
