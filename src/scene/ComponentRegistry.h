#pragma once
// The component registry: every class a scene file may name, by the name the
// game uses for it ("PlayerController", "MeshRenderer", "BoxCollider"), with a
// way to add it to an object and its field table; plus the enums (by value
// name) and records (by field table) those fields use.
//
// RegisterAllComponents() fills it by explicit calls, one registration
// function per source folder, so the static library keeps every class.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "scene/FieldTable.h"

namespace ws {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<Component*(GameObject&)> add;
  // Reads one field; an unknown name is an error line.
  std::function<bool(Component&, std::string_view, const Json&, FieldContext&)> read;
  // The names of its required references that point at nothing.
  std::function<std::vector<std::string>(const Component&)> unwired;

  // The object's components of exactly this class, in order.
  std::vector<Component*> On(const GameObject& object) const;
};

struct RecordType {
  std::string name;
  std::function<bool(void*, std::string_view, const Json&, FieldContext&)> read;
};

struct EnumType {
  std::string name;
  std::vector<std::pair<std::string, long long>> values;
};

class ComponentRegistry {
 public:
  // The one registry of the program; RegisterAllComponents() fills it once.
  static ComponentRegistry& Global();

  template <class C>
  void AddComponent(std::string name, void (*fields)(FieldTable<C>&) = nullptr);
  template <class R>
  void AddRecord(std::string name, void (*fields)(FieldTable<R>&));
  template <class E>
  void AddEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values);
  // The same from names the game already keeps (a table of (name, value) pairs).
  template <class E>
  void AddEnum(std::string name, const std::vector<std::pair<std::string, E>>& values);

  const ComponentType* Find(std::string_view name) const;
  const RecordType* FindRecord(std::type_index type) const;
  const EnumType* FindEnum(std::type_index type) const;
  // The registered name of any type above, else the compiler's name for it.
  std::string NameOf(std::type_index type) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

 private:
  std::map<std::string, ComponentType, std::less<>> components_;
  std::map<std::type_index, RecordType> records_;
  std::map<std::type_index, EnumType> enums_;
  std::map<std::type_index, std::string> names_;
};

// Fills the global registry (every folder below); later calls do nothing.
void RegisterAllComponents();
// One per source folder, each in its own file.
void RegisterPlatformComponents(ComponentRegistry& r);
void RegisterCoreComponents(ComponentRegistry& r);
void RegisterPersistenceComponents(ComponentRegistry& r);
void RegisterPlayerComponents(ComponentRegistry& r);
void RegisterPassengerComponents(ComponentRegistry& r);
void RegisterStationComponents(ComponentRegistry& r);
void RegisterTrainComponents(ComponentRegistry& r);
void RegisterTutorialComponents(ComponentRegistry& r);
void RegisterUiComponents(ComponentRegistry& r);
void RegisterUpgradeComponents(ComponentRegistry& r);
void RegisterProgressionComponents(ComponentRegistry& r);
void RegisterServiceComponents(ComponentRegistry& r);
void RegisterGuidanceComponents(ComponentRegistry& r);
void RegisterStaffComponents(ComponentRegistry& r);

template <class C>
void ComponentRegistry::AddComponent(std::string name, void (*fields)(FieldTable<C>&)) {
  static_assert(std::is_base_of_v<Component, C>, "only components go on objects");
  auto table = std::make_shared<FieldTable<C>>();
  if (fields) fields(*table);
  ComponentType t;
  t.name = name;
  t.type = typeid(C);
  t.add = [](GameObject& o) -> Component* { return o.AddComponent<C>(); };
  t.read = [table](Component& c, std::string_view field, const Json& j, FieldContext& ctx) {
    return table->Read(static_cast<C&>(c), field, j, ctx);
  };
  t.unwired = [table](const Component& c) {
    return table->UnwiredRequired(static_cast<const C&>(c));
  };
  names_[typeid(C)] = name;
  components_[name] = std::move(t);
}

template <class R>
void ComponentRegistry::AddRecord(std::string name, void (*fields)(FieldTable<R>&)) {
  auto table = std::make_shared<FieldTable<R>>();
  fields(*table);
  names_[typeid(R)] = name;
  records_[typeid(R)] = RecordType{
      std::move(name), [table](void* target, std::string_view field, const Json& j,
                               FieldContext& ctx) {
        return table->Read(*static_cast<R*>(target), field, j, ctx);
      }};
}

template <class E>
void ComponentRegistry::AddEnum(std::string name,
                                std::initializer_list<std::pair<const char*, E>> values) {
  AddEnum<E>(std::move(name), std::vector<std::pair<std::string, E>>(values.begin(), values.end()));
}

template <class E>
void ComponentRegistry::AddEnum(std::string name,
                                const std::vector<std::pair<std::string, E>>& values) {
  static_assert(std::is_enum_v<E>);
  EnumType t{name, {}};
  for (const auto& [value_name, value] : values)
    t.values.emplace_back(value_name, static_cast<long long>(value));
  names_[typeid(E)] = name;
  enums_[typeid(E)] = std::move(t);
}

}  // namespace ws
