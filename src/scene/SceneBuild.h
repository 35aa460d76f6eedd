#pragma once
// SceneBuild: one pass of making objects from scene descriptions. Objects and
// components are made as the description is walked; their field values are
// read once the whole tree, with every template override, is known (so each
// field is written once); object references are looked up once every object
// of the pass exists. Bad input is logged, one line per fault, and the pass
// goes on with what it could make. Once references are set, every required
// reference still pointing at nothing is an error line of its own ("unwired"),
// and a bare name that several objects carry is a warning line.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Scene.h"
#include "scene/ComponentRegistry.h"
#include "scene/FieldContext.h"

namespace ws {

class TemplateBank;

class SceneBuild final : public FieldSink {
 public:
  // `bank` may be null (no templates). Outside a scene load the first object made (the root)
  // stays inactive until Finish, so nothing wakes before its fields are filled.
  SceneBuild(Scene& scene, TemplateBank* bank);
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // Makes the object `desc` describes (a plain object or a template instance) under `parent`.
  // Null when `desc` is not an object description (or only a note).
  GameObject* BuildObject(const Json& desc, Transform* parent, const SceneDocument& doc);
  // Applies `overrides` (a patch entry's {components, children, ...}) to an object made before.
  void Override(GameObject& object, const Json& overrides, const SceneDocument& doc);
  // Reads every component's values, resolves the references, then lets the root wake.
  void Finish();

  // A piece of a scene (the game frame on its own) leaves its outward references to whoever
  // includes it: its required fields are not reported as unwired.
  void LeaveRequiredToIncluder() { check_required_ = false; }

  int errors() const { return errors_; }  // every error line, the unwired ones included
  int unwired() const { return unwired_; }  // required references left pointing at nothing
  int warnings() const { return warnings_; }
  int objects() const { return objects_; }

  // FieldSink.
  void Error(const std::string& where, std::string_view what) override;
  void AddReference(std::string path, GameObject& base, std::string where, std::string wanted,
                    std::function<bool(GameObject&)> assign) override;
  std::shared_ptr<const ObjectTemplate> FindTemplate(std::string_view name) override;

 private:
  struct Value {
    std::string key;
    const Json* json;
    const SceneDocument* doc;  // the file that wrote it: its materials
  };
  struct Pending {
    Component* component;
    const ComponentType* type;
    const SceneDocument* doc;   // the file that added it
    std::vector<Value> values;  // one per key; an override replaces the template's
  };
  // A field whose reference could not be set: it already has its error line.
  struct FieldKey {
    const Component* component;
    std::string key;
    bool operator==(const FieldKey&) const = default;
  };
  struct Reference {
    std::string path;
    Ref<GameObject> base;
    std::string where;
    std::string wanted;
    std::function<bool(GameObject&)> assign;
    FieldKey field;
  };

  GameObject* Build(const Json& desc, Transform* parent, const SceneDocument& doc, int depth);
  GameObject* MakeObject(std::string name, Transform* parent);
  // Applies what `desc` says to `object` (made here, or from a template).
  void Apply(GameObject& object, const Json& desc, const SceneDocument& doc, int depth);
  void ApplyTransform(GameObject& object, const Json& desc, const SceneDocument& doc);
  void ApplyComponents(GameObject& object, const Json& desc, const SceneDocument& doc);
  void ApplyComponent(GameObject& object, const ComponentType& type, Component* component,
                      const Json& values, const SceneDocument& doc);
  void ApplyPatch(GameObject& object, const Json& patch, const SceneDocument& doc, int depth);
  void SetActive(GameObject& object, bool on);
  void ResolveReferences();
  void ReportUnwired(const std::vector<Pending>& built, const std::vector<FieldKey>& failed);
  // Warns when `r` is a bare name that more than one object carries.
  void WarnIfAmbiguous(const Reference& r);
  void Warning(const std::string& where, std::string_view what);
  std::string Where(const SceneDocument& doc, const GameObject* object) const;
  void ObjectError(const SceneDocument& doc, const GameObject* object, std::string_view what);

  Scene& scene_;
  TemplateBank* bank_;
  bool hold_root_;
  Ref<GameObject> root_;
  bool root_active_ = true;
  std::vector<Pending> pending_;
  std::unordered_map<Component*, size_t> pending_index_;
  std::vector<Reference> references_;
  FieldKey reading_{nullptr, {}};  // the field whose value is being read, for its references
  std::unordered_map<std::string, int> name_counts_;  // objects per name, once a bare name asks
  int errors_ = 0;
  int unwired_ = 0;
  bool check_required_ = true;
  int warnings_ = 0;
  int objects_ = 0;
};

}  // namespace ws
