#pragma once
// ListHolder: the tutorial money by the entrance, a holder of notes the player
// picks up once.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

class ListHolder : public ws::Component {
 public:
  // Listed in ws::Registry<ListHolder> from its Awake to its OnDestroy.
  using RegistryKind = ListHolder;
  void Awake() override { ws::Registry<ListHolder>::Join(*this); }
  void OnDestroy() override { ws::Registry<ListHolder>::Leave(*this); }
  std::vector<ws::Ref<ws::GameObject>> childs;
};
