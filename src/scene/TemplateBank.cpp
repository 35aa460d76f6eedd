/*
 * Keeps object templates by name and makes objects from them. Get answers from the map or loads a
 * JSON file from the bank's folder, and Add stores one written inline in a scene; either way the
 * result is a JsonTemplate that owns its document and material table. Build and BuildAt each run a
 * SceneBuild of their own over that document. The palette is read on first use and copied into a
 * template file's table before the file's own entries. The parsing and material functions at the
 * end serve the scene loader too.
 */
#include "scene/TemplateBank.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Log.h"
#include "scene/FieldCodec.h"
#include "scene/SceneBuild.h"
#include "scene/SceneKeys.h"

namespace ws {

namespace {
namespace k = scene_keys;
// Not owned. Find goes through this pointer, so it must be cleared or moved to another bank before
// the bank it points to is destroyed.
TemplateBank* g_current = nullptr;
constexpr const char* kTemplateSuffix = ".json";
constexpr const char* kPaletteFile = "palette.json";  // beside the templates folder

// Errors of a file read outside any build (a template's materials).
class LogSink final : public FieldSink {
 public:
  // Goes to the log alone: no SceneBuild counts these errors, so they are not in a load's error
  // total.
  void Error(const std::string& where, std::string_view what) override {
    Log::Error("scene: " + where + ": " + std::string(what));
  }
  void AddReference(std::string, GameObject&, std::string where, std::string,
                    std::function<bool(GameObject&)>) override {
    Error(where, "references cannot be made here");
  }
  std::shared_ptr<const ObjectTemplate> FindTemplate(std::string_view) override { return nullptr; }
};

// One lasting object, so rootObject can return a reference even when the document holds no object.
const Json& EmptyObject() {
  static const Json empty = Json::object();
  return empty;
}
}  // namespace

// The bank is kept as a bare pointer and used at each build, so it must outlive the template, even
// one that somebody still holds through a shared_ptr.
JsonTemplate::JsonTemplate(std::string name, SceneDocument doc, TemplateBank* bank)
    : name_(std::move(name)), doc_(std::move(doc)), bank_(bank) {}

const Json& JsonTemplate::rootObject() const {
  if (!doc_.root.is_object()) return EmptyObject();
  auto it = doc_.root.find(k::kObject);
  return it == doc_.root.end() ? EmptyObject() : *it;
}

// A pass of its own: the template's references are resolved by this Finish, not by that of a build
// which may be running around it.
GameObject* JsonTemplate::Build(Scene& scene, Transform* parent) const {
  SceneBuild build(scene, bank_);
  GameObject* root = build.BuildObject(rootObject(), parent, doc_);
  build.Finish();
  return root;
}

GameObject* JsonTemplate::BuildAt(Scene& scene, Transform* parent, const Vec3& position,
                                  const Quat& rotation) const {
  SceneBuild build(scene, bank_);
  GameObject* root = build.BuildObject(rootObject(), parent, doc_);
  if (root) {  // still asleep: Finish wakes it where it now stands
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
  }
  build.Finish();
  return root;
}

TemplateBank::TemplateBank(std::string folder) : folder_(std::move(folder)) {}

std::shared_ptr<const ObjectTemplate> TemplateBank::Get(std::string_view name) {
  // A stored null counts as an answer, so a file that appears after a miss is not looked for
  // again. Add can still fill the name.
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  std::string key(name);
  auto made = Load(key);
  templates_[key] = made;  // a missing one is remembered too: one error line, not one per ask
  return made;
}

std::shared_ptr<const ObjectTemplate> TemplateBank::Load(const std::string& name) {
  // The name becomes a file name, so a slash or a leading dot means no template: "a/b" and "../a"
  // give null, while "a.b" looks for "a.b.json".
  if (folder_.empty() || name.find('/') != std::string::npos || name.find('.') == 0) return nullptr;
  std::string path = folder_ + "/" + name + kTemplateSuffix;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream text;
  text << in.rdbuf();
  SceneDocument doc;
  if (!ParseSceneDocument(text.str(), "templates/" + name + kTemplateSuffix, doc)) return nullptr;
  // Has to come before ReadMaterialTable, which writes into this table: an entry of the file then
  // wins over the palette's entry of the same name. This is a copy, so the palette itself does not
  // change.
  doc.materials = palette();
  if (!doc.root.is_object() || !doc.root.contains(k::kObject)) {
    Log::Error("scene: " + doc.origin + ": expects {\"materials\": {...}, \"object\": {...}}");
    return nullptr;
  }
  for (const auto& [key, value] : doc.root.items())
    if (key != k::kObject && key != k::kMaterials && !IsCommentKey(key))
      Log::Error("scene: " + doc.origin + ": unknown key \"" + key + "\"");
  LogSink sink;
  ReadMaterialTable(doc, sink);
  return std::make_shared<JsonTemplate>(name, std::move(doc), this);
}

const MaterialTable& TemplateBank::palette() {
  if (palette_read_ || folder_.empty()) return palette_;
  // Set before the read, so a missing or broken palette is tried once and its errors are logged
  // once. Later calls return whatever palette_ holds.
  palette_read_ = true;
  std::filesystem::path folder(folder_);
  if (!folder.has_filename()) folder = folder.parent_path();  // "assets/templates/"
  std::filesystem::path path = folder.parent_path() / kPaletteFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) return palette_;  // a bank without a palette: every file names its own materials
  std::stringstream text;
  text << in.rdbuf();
  SceneDocument doc;
  if (!ParseSceneDocument(text.str(), kPaletteFile, doc)) return palette_;
  if (!doc.root.is_object() || !doc.root.contains(k::kMaterials)) {
    Log::Error(std::string("scene: ") + kPaletteFile + ": expects {\"materials\": {...}}");
    return palette_;
  }
  for (const auto& [key, value] : doc.root.items())
    if (key != k::kMaterials && !IsCommentKey(key))
      Log::Error(std::string("scene: ") + kPaletteFile + ": unknown key \"" + key + "\"");
  LogSink sink;
  ReadMaterialTable(doc, sink);
  palette_ = std::move(doc.materials);
  return palette_;
}

void TemplateBank::Add(std::string name, const Json& desc, const std::string& origin,
                       const MaterialTable& materials) {
  SceneDocument doc;
  doc.origin = origin + " (template \"" + name + "\")";
  doc.root = Json::object();
  // A copy of the description, so the template does not depend on the scene document, which is
  // gone once the load returns.
  doc.root[k::kObject] = desc;
  doc.materials = materials;
  // Replaces whatever the name held, a remembered null included. Anyone holding the old template
  // through its shared_ptr keeps that one.
  templates_[name] = std::make_shared<JsonTemplate>(name, std::move(doc), this);
}

TemplateBank* TemplateBank::Current() { return g_current; }
void TemplateBank::SetCurrent(TemplateBank* bank) { g_current = bank; }

std::shared_ptr<const ObjectTemplate> TemplateBank::Find(std::string_view name) {
  if (!g_current) {
    Log::Error("no template bank: \"" + std::string(name) + "\" asked for before the game loaded");
    return nullptr;
  }
  auto found = g_current->Get(name);
  // Get says nothing when there is simply no such file, so the line comes from here, and on each
  // failing ask.
  if (!found) Log::Error("no template named \"" + std::string(name) + "\"");
  return found;
}

bool ParseSceneDocument(const std::string& text, std::string origin, SceneDocument& out) {
  // Set before parsing because the error line below needs it.
  out.origin = std::move(origin);
  try {
    out.root = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    // The byte offset as a line and column, the way an editor shows it.
    size_t at = std::min(static_cast<size_t>(e.byte == 0 ? 0 : e.byte - 1), text.size());
    int line = 1;
    size_t line_start = 0;
    for (size_t i = 0; i < at; ++i)
      if (text[i] == '\n') {
        ++line;
        line_start = i + 1;
      }
    Log::Error("scene: " + out.origin + ": not valid JSON at line " + std::to_string(line) +
               ", column " + std::to_string(at - line_start + 1) + " (" + e.what() + ")");
    return false;
  }
  return true;
}

void ReadMaterialTable(SceneDocument& doc, FieldSink& sink) {
  if (!doc.root.is_object()) return;
  auto table = doc.root.find(k::kMaterials);
  if (table == doc.root.end()) return;
  FieldContext ctx{sink, nullptr, doc, doc.origin + ": materials"};
  if (!table->is_object()) {
    ctx.Error("expects {\"name\": {material fields}}, got " + Brief(*table));
    return;
  }
  for (const auto& [name, fields] : table->items()) {
    if (IsCommentKey(name)) continue;
    FieldContext item = ctx.Nested("." + name);
    MaterialRef m;
    ReadMaterial(fields, m, item);
    // An entry that gave no material is passed over, so a palette material of the same name stays
    // in the table.
    if (!m) continue;
    if (m->name.empty()) m->name = name;  // a string entry is another name for a material
    doc.materials[name] = m;
  }
}

}  // namespace ws
