#pragma once
// FieldTable<C>: the names a scene file may give the fields of a component or
// record C, each bound to its member. Every registered class fills its table
// in one small function:
//   void Fields(FieldTable<PlayerController>& f) { f.Add("speed", &PlayerController::speed); }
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
    fields_.push_back({std::move(name), [member](C& target, const Json& j, FieldContext& ctx) {
                         return ReadField(j, target.*member, ctx);
                       }});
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

  bool Has(std::string_view name) const {
    for (const Field& f : fields_)
      if (f.name == name) return true;
    return false;
  }

 private:
  struct Field {
    std::string name;
    std::function<bool(C&, const Json&, FieldContext&)> read;
  };
  std::vector<Field> fields_;
};

}  // namespace ws
