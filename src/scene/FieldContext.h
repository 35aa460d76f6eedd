#pragma once
// What a field reader needs beside the value: where the value stands (for
// error lines), the file it was written in (its materials) and the build it
// belongs to (object references wait until every object of the build exists).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/graphics/MeshRenderer.h"

namespace ws {

// Scene files keep their keys in the order written: components are added in
// that order, and that order is the order their trigger callbacks run in.
using Json = nlohmann::ordered_json;

class ObjectTemplate;

// One parsed scene or template file with its table of named materials.
struct SceneDocument {
  std::string origin;  // the file's name, or what a fixture calls itself
  Json root;
  std::map<std::string, MaterialRef, std::less<>> materials;

  MaterialRef FindMaterial(std::string_view name) const;
};

// What the value readers call back into; the scene build implements it.
class FieldSink {
 public:
  virtual ~FieldSink() = default;
  // One error line; `where` names the file, the object and the field.
  virtual void Error(const std::string& where, std::string_view what) = 0;
  // Looks `path` up from `base` once every object of the build exists and hands the object to
  // `assign`, which says false when the object lacks the component `wanted` names.
  virtual void AddReference(std::string path, GameObject& base, std::string where,
                            std::string wanted, std::function<bool(GameObject&)> assign) = 0;
  virtual std::shared_ptr<const ObjectTemplate> FindTemplate(std::string_view name) = 0;
};

struct FieldContext {
  FieldSink& sink;
  GameObject* object;  // the object whose component is filled; null for materials
  const SceneDocument& doc;
  // "station.json: Station/TicketHall/Desk1: MeshRenderer.material"
  std::string where;

  void Error(std::string_view what) const { sink.Error(where, what); }
  // The same place one step deeper: ".Money", "[2]".
  FieldContext Nested(std::string_view suffix) const {
    return FieldContext{sink, object, doc, where + std::string(suffix)};
  }
};

// A value as it reads in an error line, cut short when long.
std::string Brief(const Json& value);

}  // namespace ws
