/*
 * Turns scene text into objects: a document is read and parsed, its materials and inline templates
 * are prepared, and its object entries go to one SceneBuild that is finished at the end.
 * BuildDocument and Include call each other to walk nested files, sharing the scene, build, bank
 * and parsed documents through Inclusion. Entries run in list order, so an "under" or patch path
 * finds just what has been made by then. Finish must run while the parsed documents are still
 * alive and before the load scope closes.
 */
#include "scene/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>

#include "platform/services/Log.h"
#include "scene/ComponentRegistry.h"
#include "scene/SceneBuild.h"
#include "scene/SceneKeys.h"
#include "scene/TemplateBank.h"

namespace ws {

namespace {
namespace k = scene_keys;

// Files including files: deeper than this is a file that includes itself.
constexpr int kMaxIncludeDepth = 8;
// A scene written in memory includes files from beside the templates folder (the assets), or
// from the working folder when the bank has none.
constexpr const char* kFixtureFolder = ".";

// Opens a load unless one is open already, and closes only its own.
class LoadScope {
 public:
  // Asks loading() before BeginLoad can change the answer. With a load already open own_ is false,
  // so several files loaded between a caller's BeginLoad and EndLoad wake together at the caller's
  // EndLoad.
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

// Included files stay alive until the build is finished: the build keeps pointers into them.
struct Inclusion {
  Scene& scene;
  SceneBuild& build;
  TemplateBank& bank;
  // A list, because adding an element leaves the others where they are: a nested include appends
  // here while the document that named it is still being walked by reference.
  std::list<SceneDocument> included;
};

// An empty file still counts as read: out becomes an empty string, and it is the JSON parse that
// rejects it.
bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// Declared ahead because Include and BuildDocument call each other.
void BuildDocument(Inclusion& in, SceneDocument& doc, const std::string& folder, Transform* under,
                   int depth);

// {"include": "areas/hall.json", "under": "Station", "patch": {"Root/Path": {overrides}}} in a
// list of objects: the file's objects are made there (below the object "under" names, else as
// root objects), then the patch is applied to objects made so far.
void Include(Inclusion& in, const Json& entry, const SceneDocument& doc, const std::string& folder,
             int depth) {
  SceneBuild& build = in.build;
  // Indexing a const Json does not insert, so the key must already be there; BuildDocument checks
  // for it before calling.
  const Json& file = entry[k::kInclude];
  if (!file.is_string()) {
    build.Error(doc.origin + ": include", "expects a file name, got " + Brief(file));
    return;
  }
  for (const auto& [key, value] : entry.items())
    if (key != k::kInclude && key != k::kUnder && key != k::kPatch && !IsCommentKey(key))
      build.Error(doc.origin + ": include " + Brief(file), "unknown key \"" + key + "\"");
  std::string name = file.get<std::string>();
  // The top file has depth 0, so include entries are followed in files at depth 0 to 7 and refused
  // at depth 8. A file with one entry that includes itself is built nine times before this ends
  // the chain.
  if (depth >= kMaxIncludeDepth) {
    build.Error(doc.origin + ": include " + Brief(file),
                "files included more than " + std::to_string(kMaxIncludeDepth) +
                    " deep (does it include itself?)");
    return;
  }
  Transform* under = nullptr;
  if (auto u = entry.find(k::kUnder); u != entry.end()) {
    // Looked up before the file is read, so "under" can name an object made earlier in the load
    // but not one this file is about to make. The search has to cover inactive objects because
    // nothing has woken yet.
    GameObject* parent = u->is_string() ? in.scene.FindIncludingInactive(u->get<std::string>()) : nullptr;
    if (!parent) {
      build.Error(doc.origin + ": include " + Brief(file), "\"under\": no object at " + Brief(*u));
      return;
    }
    under = &parent->transform();
  }
  // Names start from the including file's folder: "areas/hall.json" in "assets" gives
  // "assets/areas/hall.json", and that file's own includes then start from "assets/areas".
  std::filesystem::path path = std::filesystem::path(folder) / name;
  std::string text;
  if (!ReadText(path.string(), text)) {
    build.Error(doc.origin + ": include " + Brief(file), "cannot be read");
    return;
  }
  SceneDocument& part = in.included.emplace_back();
  if (!ParseSceneDocument(text, name, part)) return;  // the parse error is its line
  BuildDocument(in, part, path.parent_path().string(), under, depth + 1);
  // Patches come after the file's objects exist but before Finish, while the build has yet to read
  // the field values they override. They are passed with the including document, so their material
  // names are those of the file that wrote the patch.
  if (auto patch = entry.find(k::kPatch); patch != entry.end()) {
    if (!patch->is_object()) {
      build.Error(doc.origin + ": include " + Brief(file),
                  "\"patch\" expects {\"Root/Path\": {overrides}}, got " + Brief(*patch));
      return;
    }
    for (const auto& [target_path, overrides] : patch->items()) {
      if (IsCommentKey(target_path)) continue;
      std::string where = doc.origin + ": patch \"" + target_path + "\"";
      GameObject* target = in.scene.FindIncludingInactive(target_path);
      if (!target)
        build.Error(where, "no object there");
      else if (!overrides.is_object() || overrides.contains(k::kTemplate))
        build.Error(where, "expects {overrides} without a template, got " + Brief(overrides));
      else
        build.Override(*target, overrides, doc);
    }
  }
}

void BuildDocument(Inclusion& in, SceneDocument& doc, const std::string& folder, Transform* under,
                   int depth) {
  SceneBuild& build = in.build;
  // LoadDocument has already checked the top file; for an included one a failure here is one build
  // error, and the rest of the load goes on.
  if (!doc.root.is_object() || !doc.root.contains(k::kObjects)) {
    build.Error(doc.origin, "expects {\"materials\": {...}, \"templates\": {...}, \"objects\": [...]}");
    return;
  }
  for (const auto& [key, value] : doc.root.items())
    if (key != k::kObjects && key != k::kMaterials && key != k::kTemplates && !IsCommentKey(key))
      build.Error(doc.origin, "unknown key \"" + key + "\"");

  // The order matters. The palette goes in first so the file's own entries replace those of the
  // same name; materials come before templates because Add is given the finished table; templates
  // come before objects so an object may use one written anywhere in the file. An included file
  // starts again from the palette, not from its includer's table.
  doc.materials = in.bank.palette();  // a file's own table may add to it or rename
  ReadMaterialTable(doc, build);
  if (auto t = doc.root.find(k::kTemplates); t != doc.root.end()) {
    if (!t->is_object()) {
      build.Error(doc.origin + ": templates", "expects {\"name\": {object}}, got " + Brief(*t));
    } else {
      // Inline templates go into the caller's bank, so they stay there after this load and replace
      // a template that had the same name.
      for (const auto& [name, desc] : t->items())
        if (!IsCommentKey(name)) in.bank.Add(name, desc, doc.origin, doc.materials);
    }
  }
  const Json& objects = doc.root[k::kObjects];
  if (!objects.is_array()) {
    build.Error(doc.origin + ": objects", "expects a list, got " + Brief(objects));
    return;
  }
  for (const Json& desc : objects) {
    if (desc.is_object() && desc.contains(k::kInclude))
      Include(in, desc, doc, folder, depth);
    else
      build.BuildObject(desc, under, doc);
  }
}

SceneLoadResult LoadDocument(Scene& scene, SceneDocument& doc, TemplateBank& bank,
                             const std::string& folder, SceneLoadCheck check) {
  SceneLoadResult result;
  // Checked before the load begins, so a document of the wrong shape makes no objects and leaves
  // loaded false. Faults found further on are counted but loaded still becomes true.
  if (!doc.root.is_object() || !doc.root.contains(k::kObjects)) {
    Log::Error("scene: " + doc.origin +
               ": expects {\"materials\": {...}, \"templates\": {...}, \"objects\": [...]}");
    result.errors = 1;
    return result;
  }
  RegisterAllComponents();
  // Declared before build and in, so it is destroyed after them: when this scope owns the load,
  // EndLoad comes after Finish has set the fields and references.
  LoadScope scope(scene);
  SceneBuild build(scene, &bank);
  if (check == SceneLoadCheck::kPiece) build.LeaveRequiredToIncluder();
  Inclusion in{scene, build, bank, {}};
  BuildDocument(in, doc, folder, nullptr, 0);
  build.Finish();
  result.loaded = true;
  result.errors = build.errors();
  result.unwired = build.unwired();
  result.warnings = build.warnings();
  result.objects = build.objects();
  return result;
}
}  // namespace

SceneLoadResult LoadSceneFile(Scene& scene, const std::string& path, TemplateBank& bank,
                              SceneLoadCheck check) {
  std::string text;
  if (!ReadText(path, text)) {
    Log::Error("scene: " + path + ": cannot be read");
    return SceneLoadResult{false, 1, 0};
  }
  SceneDocument doc;
  if (!ParseSceneDocument(text, std::filesystem::path(path).filename().string(), doc))
    return SceneLoadResult{false, 1, 0};
  return LoadDocument(scene, doc, bank, std::filesystem::path(path).parent_path().string(), check);
}

SceneLoadResult LoadSceneJson(Scene& scene, const std::string& json_text,
                              const std::string& origin, TemplateBank& bank) {
  SceneDocument doc;
  if (!ParseSceneDocument(json_text, origin, doc)) return SceneLoadResult{false, 1, 0};
  std::filesystem::path templates(bank.folder());
  // For "assets/templates/" this parent_path only drops the last slash, and the next one gives
  // "assets". Without this step includes would be looked for inside the templates folder.
  if (!templates.has_filename()) templates = templates.parent_path();  // "assets/templates/"
  std::string folder = bank.folder().empty() ? kFixtureFolder : templates.parent_path().string();
  return LoadDocument(scene, doc, bank, folder, SceneLoadCheck::kWhole);
}

}  // namespace ws
