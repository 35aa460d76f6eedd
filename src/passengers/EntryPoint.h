#pragma once
// EntryPoint: the doors passengers head for first. Each carries a zone tagged
// "EP" where the passenger asks for a ticket line.
#include <vector>

#include "platform/engine/GameObject.h"

class EntryPoint : public ws::Component {
 public:
  std::vector<ws::Ref<ws::GameObject>> positions;
  ws::Transform* GetEntryPoint() const;  // one of positions, uniformly; null when none live
};
