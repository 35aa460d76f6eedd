#pragma once
// ListHolder: the tutorial money by the entrance, a holder of notes the player
// picks up once.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class ListHolder : public ws::Component {
 public:
  std::vector<ws::Ref<ws::GameObject>> childs;
};
