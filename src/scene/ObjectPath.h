#pragma once
// Object paths as scene files write them: "Station/TicketHall/Desk1" starts at
// a root object (a single name finds the first object of that name anywhere);
// "." is the object itself, "./Anchor" a child of it, "../Desk2/Spot" starts
// at its parent, "../../X" one more level up.
#include <string>
#include <string_view>

namespace ws {

class GameObject;
class Scene;

// The object's path from its root ("Station/TicketHall/Desk1").
std::string PathOf(const GameObject& object);
// The object `path` names, seen from `base`, inactive ones included; null when none.
GameObject* ResolvePath(const Scene& scene, const GameObject& base, std::string_view path);

}  // namespace ws
