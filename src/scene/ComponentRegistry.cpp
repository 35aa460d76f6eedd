/*
 * Holds the lookups that turn names and C++ types into registered descriptions, and the readers
 * that use them to fill enums and records from scene JSON. RegisterAllComponents fills the one
 * global registry and has to run before anything is read, since an unregistered type makes a
 * reader report an error and return false. Failures go through the FieldContext, which carries the
 * path of the field being read.
 */
#include "scene/ComponentRegistry.h"

#include "scene/SceneKeys.h"

namespace ws {

// Matches the exact dynamic type, so a component of a derived class is not listed under its base.
// Destroyed ones are skipped, and the pointers returned do not own their components.
std::vector<Component*> ComponentType::On(const GameObject& object) const {
  std::vector<Component*> out;
  for (const std::shared_ptr<Component>& c : object.components())
    if (!c->destroyed() && std::type_index(typeid(*c)) == type) out.push_back(c.get());
  return out;
}

ComponentRegistry& ComponentRegistry::Global() {
  // Built on the first call, so it is ready whichever caller comes first.
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = components_.find(name);
  return it == components_.end() ? nullptr : &it->second;
}

const RecordType* ComponentRegistry::FindRecord(std::type_index type) const {
  auto it = records_.find(type);
  return it == records_.end() ? nullptr : &it->second;
}

const EnumType* ComponentRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

// An unregistered type falls back to the compiler's own name for it, so error lines still have
// something to print.
std::string ComponentRegistry::NameOf(std::type_index type) const {
  auto it = names_.find(type);
  return it == names_.end() ? std::string(type.name()) : it->second;
}

void RegisterRunnerComponents(ComponentRegistry& r);  // scene/RegisterRunner.cpp
void RegisterSortingComponents(ComponentRegistry& r);  // the seat sorting game
void RegisterAdsComponents(ComponentRegistry& r);      // scene/RegisterAds.cpp
void RegisterGoalComponents(ComponentRegistry& r);  // scene/RegisterGoal.cpp
void RegisterStringComponents(ComponentRegistry& r);  // scene/RegisterStrings.cpp
void RegisterSettingsComponents(ComponentRegistry& r);  // scene/RegisterSettings.cpp
void RegisterCounterComponents(ComponentRegistry& r);  // the player upgrade counter
void RegisterGateComponents(ComponentRegistry& r);  // scene/RegisterGates.cpp
void RegisterKitchenComponents(ComponentRegistry& r);  // scene/RegisterKitchen.cpp
void RegisterCoffeeComponents(ComponentRegistry& r);  // scene/RegisterCoffee.cpp

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  // Set before the registrars run, so a nested call would return at once instead of starting over.
  done = true;
  ComponentRegistry& r = ComponentRegistry::Global();
  RegisterPlatformComponents(r);
  RegisterCoreComponents(r);
  RegisterPersistenceComponents(r);
  RegisterPlayerComponents(r);
  RegisterPassengerComponents(r);
  RegisterStationComponents(r);
  RegisterKitchenComponents(r);
  RegisterTrainComponents(r);
  RegisterSortingComponents(r);
  RegisterTutorialComponents(r);
  RegisterUiComponents(r);
  RegisterUpgradeComponents(r);
  RegisterCounterComponents(r);
  RegisterProgressionComponents(r);
  RegisterServiceComponents(r);
  RegisterGuidanceComponents(r);
  RegisterRunnerComponents(r);
  RegisterStaffComponents(r);
  RegisterAdsComponents(r);
  RegisterGoalComponents(r);
  RegisterStringComponents(r);
  RegisterSettingsComponents(r);
  RegisterGateComponents(r);
  RegisterCoffeeComponents(r);
}

std::string TypeName(std::type_index type) { return ComponentRegistry::Global().NameOf(type); }

// Leaves out untouched on failure. Only a string that matches a registered name exactly is
// accepted; a number is refused even if it equals a value.
bool ReadEnumValue(const Json& j, std::type_index type, long long& out, const FieldContext& ctx) {
  const EnumType* e = ComponentRegistry::Global().FindEnum(type);
  if (!e) {
    ctx.Error("the enum " + TypeName(type) + " has no value names registered");
    return false;
  }
  std::string names;
  for (const auto& [name, value] : e->values) {
    // is_string goes first because get_ref needs the value to be a string.
    if (j.is_string() && j.get_ref<const std::string&>() == name) {
      out = value;
      return true;
    }
    // Collects the names passed so far, so the list is complete by the time the error needs it:
    // "a", then "a, b".
    names += (names.empty() ? "" : ", ") + name;
  }
  ctx.Error("expects one of " + names + ", got " + Brief(j));
  return false;
}

// The target must really be an object of the given type, as the void pointer carries no check.
// Fields absent from the JSON are not visited here.
bool ReadRecord(const Json& j, std::type_index type, void* target, FieldContext& ctx) {
  const RecordType* r = ComponentRegistry::Global().FindRecord(type);
  if (!r) {
    ctx.Error("the type " + TypeName(type) + " cannot be read from a scene file");
    return false;
  }
  if (!j.is_object()) {
    ctx.Error("expects {fields of " + r->name + "}, got " + Brief(j));
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : j.items()) {
    if (IsCommentKey(key)) continue;
    FieldContext field_ctx = ctx.Nested("." + key);
    // The read stands left of && so it runs even after an earlier failure: if the second of three
    // fields fails, the third is still read and the result stays false.
    ok = r->read(target, key, value, field_ctx) && ok;
  }
  return ok;
}

}  // namespace ws
