#pragma once
// Templates ("prefabs") written as JSON: assets/templates/<name>.json, or
// written inline in a scene file's "templates" table. Game code makes copies
// at run time with scene.Instantiate(*TemplateBank::Find("note"), pos, rot).
// The palette beside the templates folder (assets/palette.json) names the
// materials every template and scene file may use; a file's own "materials"
// table adds to it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ObjectTemplate.h"
#include "scene/FieldContext.h"

namespace ws {

class TemplateBank;

using MaterialTable = std::map<std::string, MaterialRef, std::less<>>;

class JsonTemplate final : public ObjectTemplate {
 public:
  JsonTemplate(std::string name, SceneDocument doc, TemplateBank* bank);

  const std::string& TemplateName() const override { return name_; }
  // Makes the object tree; outside a scene load it wakes once every field is filled.
  GameObject* Build(Scene& scene, Transform* parent) const override;
  GameObject* BuildAt(Scene& scene, Transform* parent, const Vec3& position,
                      const Quat& rotation) const override;

  const SceneDocument& document() const { return doc_; }
  // The description of the template's root object.
  const Json& rootObject() const;

 private:
  std::string name_;
  SceneDocument doc_;
  TemplateBank* bank_;
};

class TemplateBank {
 public:
  // `folder` holds <name>.json files; empty: only templates added in memory.
  explicit TemplateBank(std::string folder = "");
  TemplateBank(const TemplateBank&) = delete;
  TemplateBank& operator=(const TemplateBank&) = delete;

  // The template of that name, read from its file the first time; null when there is none
  // (a damaged file logs one error line the first time it is asked for).
  std::shared_ptr<const ObjectTemplate> Get(std::string_view name);
  // A template written in memory; it replaces one of the same name. `materials` are the
  // writing file's named materials, which the template may name too.
  void Add(std::string name, const Json& desc, const std::string& origin,
           const MaterialTable& materials = {});
  const std::string& folder() const { return folder_; }
  // The shared named materials, read the first time they are asked for (none without a folder
  // or a palette file; a damaged one logs its error lines once).
  const MaterialTable& palette();

  // The bank game code reaches by name (the running session's).
  static TemplateBank* Current();
  static void SetCurrent(TemplateBank* bank);
  static std::shared_ptr<const ObjectTemplate> Find(std::string_view name);

 private:
  std::shared_ptr<const ObjectTemplate> Load(const std::string& name);

  std::string folder_;
  std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> templates_;
  bool palette_read_ = false;
  MaterialTable palette_;
};

// Reads a scene or template file's text; false, with an error line that gives the line and
// column, when it is not JSON.
bool ParseSceneDocument(const std::string& text, std::string origin, SceneDocument& out);
// Builds the document's "materials" table ({"name": {material fields}}); a material may be
// "like" one written before it.
void ReadMaterialTable(SceneDocument& doc, FieldSink& sink);

}  // namespace ws
