#pragma once
// Walkable: marks ground for the walk mesh bake. The object's shape (its solid
// colliders, else its mesh renderer, else a unit plane through its transform)
// and, with includeChildren, the shapes of its active children are ground:
// their tops are walkable where flat enough; a tall block among them still
// blocks with its sides. A child with a NavObstacle (and its subtree) is not
// ground; a child with a Walkable of its own follows its own setting.
#include "platform/engine/Component.h"

namespace ws {

class Walkable : public Component {
 public:
  bool includeChildren = true;
};

}  // namespace ws
