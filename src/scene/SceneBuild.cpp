/*
 * Builds game objects from JSON descriptions in two phases. BuildObject() and Override() create
 * objects and components at once, but only note the component fields in pending_. Finish() then
 * reads those fields, binds the object references they asked for, reports required fields left
 * empty and finally activates a held root. The notes point into the JSON and its documents, so
 * these, including those of templates, must live until Finish() is done. Bad input is logged and
 * counted, and the rest of the description is still built.
 */
#include "scene/SceneBuild.h"

#include <algorithm>

#include "platform/services/Log.h"
#include "scene/ObjectPath.h"
#include "scene/SceneKeys.h"
#include "scene/TemplateBank.h"

namespace ws {

namespace {
namespace k = scene_keys;

// Templates inside templates: deeper than this is a template that holds itself.
constexpr int kMaxTemplateDepth = 16;
// The last resort, when neither the description nor a template name offers anything better.
constexpr const char* kDefaultObjectName = "GameObject";

// {"//": "..."} alone in a list of objects is a note between them, not an object.
bool IsNoteOnly(const Json& desc) {
  // An empty {} is not a note: it becomes a plain object with the default name.
  if (!desc.is_object() || desc.empty()) return false;
  for (const auto& [key, value] : desc.items())
    if (!IsCommentKey(key)) return false;
  return true;
}

// The name a description gives, or `fallback` when it gives none (or no text).
std::string NameIn(const Json& desc, const std::string& fallback) {
  // A name of the wrong type gives the fallback without a word here; Apply() reports it once the
  // object exists.
  auto n = desc.find(k::kName);
  return n != desc.end() && n->is_string() ? n->get<std::string>() : fallback;
}

// Must list every key that Build() and Apply() read. A key handled there but missing here would
// take effect and still be reported as unknown.
bool IsObjectKey(std::string_view key) {
  for (const char* known : {k::kName, k::kTag, k::kActive, k::kTransform, k::kComponents,
                            k::kChildren, k::kTemplate, k::kPatch})
    if (key == known) return true;
  return IsCommentKey(key);
}
}  // namespace

// A root is held back only when the scene is not loading, that is, when objects are added to a
// scene already running.
SceneBuild::SceneBuild(Scene& scene, TemplateBank* bank)
    : scene_(scene), bank_(bank), hold_root_(!scene.loading()) {}

// Returns nullptr for a note or for something that is not an object. Component fields are not set
// until Finish() is called.
GameObject* SceneBuild::BuildObject(const Json& desc, Transform* parent,
                                    const SceneDocument& doc) {
  return Build(desc, parent, doc, 0);
}

// Creates and counts one object. With hold_root_ set, the first one made becomes the root and is
// switched off; its children are made under it, so they stay inactive with it.
GameObject* SceneBuild::MakeObject(std::string name, Transform* parent) {
  GameObject* o = scene_.CreateObject(std::move(name), parent);
  ++objects_;
  if (hold_root_ && !root_) {
    o->SetActive(false);  // before any component: nothing wakes yet
    root_ = o->ref();
  }
  return o;
}

// For the held root the wish is only remembered in root_active_. Switching it on here would wake
// components whose fields have not been read yet.
void SceneBuild::SetActive(GameObject& object, bool on) {
  if (root_ && root_.get() == &object)
    root_active_ = on;
  else
    object.SetActive(on);
}

// Makes one object, from scratch or from a template, then applies the description to it. depth
// counts templates inside templates, not levels of children: Apply() passes it on unchanged, and
// only building a template's own root adds 1.
GameObject* SceneBuild::Build(const Json& desc, Transform* parent, const SceneDocument& doc,
                              int depth) {
  if (IsNoteOnly(desc)) return nullptr;
  if (!desc.is_object()) {
    Error(doc.origin + ": " + (parent ? PathOf(parent->gameObject()) : std::string("(root)")),
          "expects an object description {name, transform, components, ...}, got " + Brief(desc));
    return nullptr;
  }
  auto tmpl_key = desc.find(k::kTemplate);
  if (tmpl_key == desc.end()) {
    GameObject* o = MakeObject(NameIn(desc, kDefaultObjectName), parent);
    Apply(*o, desc, doc, depth);
    return o;
  }

  GameObject* o = nullptr;
  std::string tmpl_name = tmpl_key->is_string() ? tmpl_key->get<std::string>() : "";
  std::string where = doc.origin + ": " + (parent ? PathOf(parent->gameObject()) + "/" : "") +
                      NameIn(desc, tmpl_name);
  // A "template" value that is not text leaves tmpl_name empty, so nothing is found and the error
  // below shows the value as written.
  std::shared_ptr<const ObjectTemplate> tmpl = FindTemplate(tmpl_name);
  // Stops a template that contains itself. Depths 0 to 15 are expanded; the use at depth 16 is
  // reported and gets a bare placeholder instead.
  if (depth >= kMaxTemplateDepth) {
    Error(where, "templates nested more than " + std::to_string(kMaxTemplateDepth) +
                     " deep (does \"" + tmpl_name + "\" hold itself?)");
  } else if (!tmpl) {
    Error(where, "no template named " + Brief(*tmpl_key));
  } else if (auto* json_tmpl = dynamic_cast<const JsonTemplate*>(tmpl.get())) {
    // The template's content is built with its own document, so errors in it name that document
    // and not the one using it.
    o = Build(json_tmpl->rootObject(), parent, json_tmpl->document(), depth + 1);
  } else {
    // Other kinds of template build themselves, and the result counts as one object however many
    // it made.
    o = tmpl->Build(scene_, parent);
    if (o) ++objects_;
  }
  // A template that could not be made still leaves an object, so paths to it and its
  // children stay good.
  if (!o) o = MakeObject(NameIn(desc, tmpl_name.empty() ? kDefaultObjectName : tmpl_name), parent);
  // Runs after the template has applied its own content, so the values given by its user win.
  Apply(*o, desc, doc, depth);
  return o;
}

// Applies a description to an object that already exists, whether new, from a template or patched.
// The name is set first, because later error texts contain the object's path. An unknown key is
// reported, but the known ones still take effect.
void SceneBuild::Apply(GameObject& object, const Json& desc, const SceneDocument& doc,
                       int depth) {
  for (const auto& [key, value] : desc.items())
    if (!IsObjectKey(key)) ObjectError(doc, &object, "unknown key \"" + key + "\"");

  if (auto v = desc.find(k::kName); v != desc.end()) {
    if (v->is_string())
      object.name = v->get<std::string>();
    else
      ObjectError(doc, &object, "\"name\" expects text, got " + Brief(*v));
  }
  if (auto v = desc.find(k::kTag); v != desc.end()) {
    if (v->is_string())
      object.tag = v->get<std::string>();
    else
      ObjectError(doc, &object, "\"tag\" expects text, got " + Brief(*v));
  }
  if (auto v = desc.find(k::kActive); v != desc.end()) {
    if (v->is_boolean())
      SetActive(object, v->get<bool>());
    else
      ObjectError(doc, &object, "\"active\" expects true or false, got " + Brief(*v));
  }
  ApplyTransform(object, desc, doc);
  ApplyComponents(object, desc, doc);
  if (auto v = desc.find(k::kChildren); v != desc.end()) {
    if (!v->is_array()) {
      ObjectError(doc, &object, "\"children\" expects a list, got " + Brief(*v));
    } else {
      // Children are added to those a template already made, never matched with them by name;
      // changing an existing child is what "patch" is for.
      for (const Json& child : *v) Build(child, &object.transform(), doc, depth);
    }
  }
  // Comes last so that its paths can reach both the template's children and those just added.
  if (auto v = desc.find(k::kPatch); v != desc.end()) ApplyPatch(object, *v, doc, depth);
}

// Takes effect at once, unlike component fields. Each part starts from the current local value and
// is written back only if it was read well, so a bad or absent part leaves the transform as it
// was.
void SceneBuild::ApplyTransform(GameObject& object, const Json& desc, const SceneDocument& doc) {
  auto t = desc.find(k::kTransform);
  if (t == desc.end()) return;
  if (!t->is_object()) {
    ObjectError(doc, &object, "\"transform\" expects {position, rotation, scale}, got " + Brief(*t));
    return;
  }
  FieldContext ctx{*this, &object, doc, Where(doc, &object) + ": transform"};
  Transform& tr = object.transform();
  for (const auto& [key, value] : t->items()) {
    FieldContext field = ctx.Nested("." + key);
    if (key == k::kPosition) {
      Vec3 p = tr.localPosition();
      if (ReadField(value, p, field)) tr.SetLocalPosition(p);
    } else if (key == k::kRotation) {
      Quat r = tr.localRotation();
      if (ReadField(value, r, field)) tr.SetLocalRotation(r);
    } else if (key == k::kScale) {
      // A single number scales all axes alike: 2 gives (2, 2, 2).
      if (value.is_number()) {
        tr.SetLocalScale(Vec3(value.get<float>()));
      } else {
        Vec3 s = tr.localScale();
        if (ReadField(value, s, field)) tr.SetLocalScale(s);
      }
    } else if (!IsCommentKey(key)) {
      field.Error("unknown key (known: position, rotation, scale)");
    }
  }
}

// Component classes are looked up by name; an unknown one is reported and the others still go on.
void SceneBuild::ApplyComponents(GameObject& object, const Json& desc, const SceneDocument& doc) {
  auto list = desc.find(k::kComponents);
  if (list == desc.end()) return;
  if (!list->is_object()) {
    ObjectError(doc, &object,
                "\"components\" expects {\"ClassName\": {fields}, ...}, got " + Brief(*list));
    return;
  }
  const ComponentRegistry& registry = ComponentRegistry::Global();
  for (const auto& [class_name, values] : list->items()) {
    if (IsCommentKey(class_name)) continue;
    const ComponentType* type = registry.Find(class_name);
    if (!type) {
      ObjectError(doc, &object, "unknown component class \"" + class_name + "\"");
      continue;
    }
    // One component, or a list of them; the n-th one given overrides the n-th one the
    // object already has from its template, further ones are added.
    std::vector<Component*> existing = type->On(object);
    // The components are collected before the loop, so ones added here are not matched again. If
    // the template has two of a class and the list gives three, the first two are overridden and
    // the third is added.
    if (values.is_array()) {
      for (size_t i = 0; i < values.size(); ++i)
        ApplyComponent(object, *type, i < existing.size() ? existing[i] : nullptr, values[i], doc);
    } else {
      ApplyComponent(object, *type, existing.empty() ? nullptr : existing[0], values, doc);
    }
  }
}

// Adds the component now if there is none to override, but only notes its fields. Template values
// and later overrides thus meet in one Pending entry, and each field is read once with its final
// value.
void SceneBuild::ApplyComponent(GameObject& object, const ComponentType& type,
                                Component* component, const Json& values,
                                const SceneDocument& doc) {
  if (!values.is_object()) {
    ObjectError(doc, &object, type.name + " expects {fields}, got " + Brief(values));
    return;
  }
  if (!component) component = type.add(object);
  // Maps a component to its position in pending_. A position stays right when the vector grows,
  // where a pointer to the entry would not.
  auto [slot, made] = pending_index_.try_emplace(component, pending_.size());
  if (made) pending_.push_back(Pending{component, &type, &doc, {}});
  Pending& p = pending_[slot->second];
  for (const auto& [key, value] : values.items()) {
    if (IsCommentKey(key)) continue;
    // "enabled" belongs to every component and not to a field table, so it is applied here at
    // once.
    if (key == k::kEnabled) {
      if (value.is_boolean())
        component->SetEnabled(value.get<bool>());
      else
        ObjectError(doc, &object, type.name + ".enabled expects true or false, got " + Brief(value));
      continue;
    }
    // A later value replaces the earlier one in place and brings its own document along for error
    // texts. If a template gives speed 1 and the scene 3, only 3 is read. Lists are replaced
    // whole, not merged.
    bool replaced = false;
    for (Value& v : p.values) {
      if (v.key != key) continue;
      v = Value{key, &value, &doc};
      replaced = true;
    }
    if (!replaced) p.values.push_back(Value{key, &value, &doc});
  }
}

// Each key is a path from this object down to a child. A wrong path or override is reported and
// skipped, without stopping the others.
void SceneBuild::ApplyPatch(GameObject& object, const Json& patch, const SceneDocument& doc,
                            int depth) {
  if (!patch.is_object()) {
    ObjectError(doc, &object, "\"patch\" expects {\"Child/Path\": {overrides}}, got " + Brief(patch));
    return;
  }
  for (const auto& [path, overrides] : patch.items()) {
    if (IsCommentKey(path)) continue;
    Transform* target = object.transform().Find(path);
    if (!target) {
      ObjectError(doc, &object, "\"patch\": no child at \"" + path + "\"");
      continue;
    }
    // The child has already been made, so a template could no longer be used to build it.
    if (!overrides.is_object() || overrides.contains(k::kTemplate)) {
      ObjectError(doc, &target->gameObject(),
                  "a patch expects {overrides} without a template, got " + Brief(overrides));
      continue;
    }
    // Overrides go through Apply() like any description, so they may hold components, children or
    // further patches.
    Apply(target->gameObject(), overrides, doc, depth);
  }
}

// Name, transform and the like change right away, while component fields wait for the next
// Finish().
void SceneBuild::Override(GameObject& object, const Json& overrides, const SceneDocument& doc) {
  Apply(object, overrides, doc, 0);
}

// The order matters: reading the fields collects the references, binding them needs every object
// to exist, and the required check needs them bound.
void SceneBuild::Finish() {
  for (Pending& p : pending_) {
    // A component destroyed since it was noted is skipped, so nothing is written to it.
    if (p.component->destroyed()) continue;
    std::string where = PathOf(p.component->gameObject()) + ": " + p.type->name + ".";
    for (const Value& v : p.values) {
      FieldContext ctx{*this, &p.component->gameObject(), *v.doc,
                       v.doc->origin + ": " + where + v.key};
      // Tells AddReference() which field is being read, so a path that fails later can be traced
      // back to it.
      reading_ = FieldKey{p.component, v.key};
      p.type->read(*p.component, v.key, *v.json, ctx);
    }
  }
  reading_ = FieldKey{nullptr, {}};
  // Moved out because the required check below still needs the list, while the members are
  // emptied.
  std::vector<Pending> built = std::move(pending_);
  pending_.clear();
  pending_index_.clear();

  std::vector<FieldKey> failed;
  for (Reference& r : references_) {
    // The base is held by reference handle; if it has been destroyed, the path counts as not
    // found. A target that exists but lacks the wanted part gets its own error text.
    GameObject* base = r.base.get();
    GameObject* target = base ? ResolvePath(scene_, *base, r.path) : nullptr;
    if (!target) {
      Error(r.where, "no object at \"" + r.path + "\"");
      failed.push_back(r.field);
    } else if (!r.assign(*target)) {
      Error(r.where, "\"" + r.path + "\" has no " + r.wanted);
      failed.push_back(r.field);
    } else {
      WarnIfAmbiguous(r);
    }
  }
  references_.clear();
  name_counts_.clear();
  if (check_required_) ReportUnwired(built, failed);

  // Last of all, so components wake with their fields and references in place. A root destroyed
  // meanwhile is passed over.
  if (GameObject* root = root_.get()) root->SetActive(root_active_);
  root_.reset();
}

// Checks only components named in a description during this build. Types without an unwired
// function are skipped.
void SceneBuild::ReportUnwired(const std::vector<Pending>& built,
                               const std::vector<FieldKey>& failed) {
  for (const Pending& p : built) {
    if (p.component->destroyed() || !p.type->unwired) continue;
    // A field whose path failed to bind is empty as well; leaving it out here gives one error for
    // it and not two.
    for (const std::string& field : p.type->unwired(*p.component)) {
      // A path that led nowhere has said so already.
      if (std::find(failed.begin(), failed.end(), FieldKey{p.component, field}) != failed.end())
        continue;
      ++unwired_;
      Error(Where(*p.doc, &p.component->gameObject()) + ": " + p.type->name + "." + field,
            "required, but wired to nothing");
    }
  }
}

// With two live objects called "Door", the bare name "Door" gives a warning, while "Room/Door" and
// "./Door" do not. The reference is bound either way.
void SceneBuild::WarnIfAmbiguous(const Reference& r) {
  // Paths and relative references say which object they mean; a bare name takes the first.
  if (r.path.empty() || r.path[0] == '.' || r.path.find('/') != std::string::npos) return;
  // Names are counted on the first bare name and reused for the rest of this Finish(), which saves
  // walking the scene for each reference.
  if (name_counts_.empty())
    for (const auto& o : scene_.objects())
      if (!o->destroyed()) ++name_counts_[o->name];
  auto it = name_counts_.find(r.path);
  if (it == name_counts_.end() || it->second < 2) return;
  Warning(r.where, "\"" + r.path + "\" names " + std::to_string(it->second) +
                       " objects; the first one is bound (a path would say which)");
}

void SceneBuild::Error(const std::string& where, std::string_view what) {
  ++errors_;
  Log::Error("scene: " + where + ": " + std::string(what));
}

// Counted apart from errors and logged with Log::Info, so a warning does not make a build count as
// failed.
void SceneBuild::Warning(const std::string& where, std::string_view what) {
  ++warnings_;
  Log::Info("scene: " + where + ": warning: " + std::string(what));
}

// Called while a field is being read; the target may not exist yet, so the path is kept until
// Finish(). assign does the binding and returns false if the object does not fit; wanted is only
// used in the error text.
void SceneBuild::AddReference(std::string path, GameObject& base, std::string where,
                              std::string wanted, std::function<bool(GameObject&)> assign) {
  references_.push_back(
      Reference{std::move(path), base.ref(), std::move(where), std::move(wanted), std::move(assign),
                reading_});
}

// Gives nullptr without a bank or for an empty name, which Build() reports as a missing template.
std::shared_ptr<const ObjectTemplate> SceneBuild::FindTemplate(std::string_view name) {
  return bank_ && !name.empty() ? bank_->Get(name) : nullptr;
}

// Starts error texts with the document's origin, then the object's path, or "(file)" when there is
// no object to name.
std::string SceneBuild::Where(const SceneDocument& doc, const GameObject* object) const {
  return doc.origin + ": " + (object ? PathOf(*object) : std::string("(file)"));
}

void SceneBuild::ObjectError(const SceneDocument& doc, const GameObject* object,
                             std::string_view what) {
  Error(Where(doc, object), what);
}

}  // namespace ws
