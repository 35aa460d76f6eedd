#include "scene/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Log.h"
#include "scene/ComponentRegistry.h"
#include "scene/SceneBuild.h"
#include "scene/SceneKeys.h"
#include "scene/TemplateBank.h"

namespace ws {

namespace {
namespace k = scene_keys;

// Opens a load unless one is open already, and closes only its own.
class LoadScope {
 public:
  explicit LoadScope(Scene& scene) : scene_(scene), own_(!scene.loading()) {
    if (own_) scene_.BeginLoad();
  }
  ~LoadScope() {
    if (own_) scene_.EndLoad();
  }
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;

 private:
  Scene& scene_;
  bool own_;
};

SceneLoadResult LoadDocument(Scene& scene, SceneDocument& doc, TemplateBank& bank) {
  SceneLoadResult result;
  if (!doc.root.is_object() || !doc.root.contains(k::kObjects)) {
    Log::Error("scene: " + doc.origin +
               ": expects {\"materials\": {...}, \"templates\": {...}, \"objects\": [...]}");
    result.errors = 1;
    return result;
  }
  RegisterAllComponents();
  LoadScope scope(scene);
  SceneBuild build(scene, &bank);
  for (const auto& [key, value] : doc.root.items())
    if (key != k::kObjects && key != k::kMaterials && key != k::kTemplates && !IsCommentKey(key))
      build.Error(doc.origin, "unknown key \"" + key + "\"");

  ReadMaterialTable(doc, build);
  if (auto t = doc.root.find(k::kTemplates); t != doc.root.end()) {
    if (!t->is_object()) {
      build.Error(doc.origin + ": templates", "expects {\"name\": {object}}, got " + Brief(*t));
    } else {
      for (const auto& [name, desc] : t->items())
        if (!IsCommentKey(name)) bank.Add(name, desc, doc.origin, doc.materials);
    }
  }
  const Json& objects = doc.root[k::kObjects];
  if (!objects.is_array()) {
    build.Error(doc.origin + ": objects", "expects a list, got " + Brief(objects));
  } else {
    for (const Json& desc : objects) build.BuildObject(desc, nullptr, doc);
  }
  build.Finish();
  result.loaded = true;
  result.errors = build.errors();
  result.unwired = build.unwired();
  result.warnings = build.warnings();
  result.objects = build.objects();
  return result;
}
}  // namespace

SceneLoadResult LoadSceneFile(Scene& scene, const std::string& path, TemplateBank& bank) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("scene: " + path + ": cannot be read");
    return SceneLoadResult{false, 1, 0};
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadSceneJson(scene, text.str(), std::filesystem::path(path).filename().string(), bank);
}

SceneLoadResult LoadSceneJson(Scene& scene, const std::string& json_text,
                              const std::string& origin, TemplateBank& bank) {
  SceneDocument doc;
  if (!ParseSceneDocument(json_text, origin, doc)) return SceneLoadResult{false, 1, 0};
  return LoadDocument(scene, doc, bank);
}

}  // namespace ws
