#pragma once
// FieldTable<C>: the names a scene file may give the fields of a component or
// record C, each bound to its member. Every registered class fills its table
// in one small function:
//   void Fields(FieldTable<PlayerController>& f) { f.Add("speed", &PlayerController::speed); }
// A reference the component cannot work without is added with AddRequired: every build that
// leaves it pointing at nothing says so, one line per field (see SceneBuild::Finish).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "scene/FieldCodec.h"

namespace ws {

template <class C>
class FieldTable {
 public:
  // A member of C or of one of its bases.
  template <class M, class Base>
  FieldTable& Add(std::string name, M Base::*member) {
    static_assert(std::is_base_of_v<Base, C>, "the member belongs to another class");
    Field field{std::move(name), [member](C& target, const Json& j, FieldContext& ctx) {
                  return ReadField(j, target.*member, ctx);
                }};
    if constexpr (IsReference<M>())
      field.unwired = [member](const C& target) { return IsUnwired(target.*member); };
    fields_.push_back(std::move(field));
    return *this;
  }

  // A reference (Ref<T>, or a list of them) that must point somewhere once the build is done;
  // a list must hold at least one entry and no empty one. Checked on components' tables (a
  // record's marks are not looked at).
  template <class M, class Base>
  FieldTable& AddRequired(std::string name, M Base::*member) {
    static_assert(IsReference<M>(), "only references can be required");
    Add(std::move(name), member);
    fields_.back().required = true;
    return *this;
  }

  // A value handed to a setter (a property, or state the class keeps private). The value is
  // read into a temporary, so references cannot go this way.
  template <class V, class Fn>
  FieldTable& AddSetter(std::string name, Fn set) {
    static_assert(!detail::RefOf<V>::value && !detail::VectorOf<V>::value,
                  "references must be fields: they are filled after every object exists");
    fields_.push_back({std::move(name), [set](C& target, const Json& j, FieldContext& ctx) {
                         V value{};
                         if (!ReadField(j, value, ctx)) return false;
                         set(target, value);
                         return true;
                       }});
    return *this;
  }

  // Reads one named value into `target`; an unknown name is an error line listing the known ones.
  bool Read(C& target, std::string_view name, const Json& j, FieldContext& ctx) const {
    for (const Field& f : fields_)
      if (f.name == name) return f.read(target, j, ctx);
    std::string known;
    for (const Field& f : fields_) known += (known.empty() ? "" : ", ") + f.name;
    ctx.Error("unknown field (known: " + (known.empty() ? std::string("none") : known) + ")");
    return false;
  }

  // The required references of `target` that point at nothing, by field name.
  std::vector<std::string> UnwiredRequired(const C& target) const {
    std::vector<std::string> out;
    for (const Field& f : fields_)
      if (f.required && f.unwired(target)) out.push_back(f.name);
    return out;
  }

  bool Has(std::string_view name) const {
    for (const Field& f : fields_)
      if (f.name == name) return true;
    return false;
  }

 private:
  struct Field {
    std::string name;
    std::function<bool(C&, const Json&, FieldContext&)> read;
    bool required = false;
    std::function<bool(const C&)> unwired;  // references only
  };

  template <class M>
  static constexpr bool IsReference() {
    if constexpr (detail::VectorOf<M>::value)
      return detail::RefOf<typename detail::VectorOf<M>::Item>::value;
    else
      return detail::RefOf<M>::value;
  }
  template <class T>
  static bool IsUnwired(const Ref<T>& ref) {
    return !ref;
  }
  template <class T>
  static bool IsUnwired(const std::vector<Ref<T>>& refs) {
    if (refs.empty()) return true;
    for (const Ref<T>& r : refs)
      if (!r) return true;
    return false;
  }
  std::vector<Field> fields_;
};

}  // namespace ws
