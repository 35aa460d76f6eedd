/*
 * Turns an object into a slash-separated path by climbing its parent transforms, and a path back
 * into an object, either through the scene or by walking from a base object.
 */
#include "scene/ObjectPath.h"

#include "platform/engine/Scene.h"

namespace ws {

std::string PathOf(const GameObject& object) {
  std::string path = object.name;
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

GameObject* ResolvePath(const Scene& scene, const GameObject& base, std::string_view path) {
  if (path.empty()) return nullptr;
  if (path[0] != '.') return scene.FindIncludingInactive(path);
  const Transform* at = &base.transform();
  while (!path.empty()) {
    // From Station/Desk1, "../Desk2/Spot" first moves `at` up to Station; then "Desk2/Spot" goes
    // to a single Find.
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part == ".") continue;
    if (part == "..") {
      at = at->parent();
      // Climbing above a root object resolves to nothing.
      if (!at) return nullptr;
      continue;
    }
    // The rest is a plain path of names below `at`.
    std::string rest(part);
    if (!path.empty()) rest += "/" + std::string(path);
    Transform* found = at->Find(rest);
    return found ? &found->gameObject() : nullptr;
  }
  // Reached when the path held only dot parts, such as "." or "../..".
  return &at->gameObject();
}

}  // namespace ws
