#pragma once
// ReadField: one JSON value into one C++ field, chosen by the field's type.
// Numbers, bools, text, vectors (Vec2, Vec3, colours as Vec4 or "#rrggbb"),
// rotations as Euler angles, enums by name, lists, object references (paths,
// resolved later), materials, audio clips and templates by name, and records
// that have a field table of their own. A bad value logs one error line and
// leaves the field as it was.
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/services/Audio.h"
#include "scene/FieldContext.h"

namespace ws {

// Readers that do not depend on the field's type (FieldCodec.cpp).
bool ReadBool(const Json& j, bool& out, const FieldContext& ctx);
bool ReadInteger(const Json& j, long long min, long long max, long long& out,
                 const FieldContext& ctx);
bool ReadNumber(const Json& j, double& out, const FieldContext& ctx);
bool ReadString(const Json& j, std::string& out, const FieldContext& ctx);
bool ReadFloats(const Json& j, float* out, int count, const FieldContext& ctx);
bool ReadColor(const Json& j, Vec4& out, const FieldContext& ctx);
bool ReadMaterial(const Json& j, MaterialRef& out, FieldContext& ctx);
bool ReadClip(const Json& j, AudioClipRef& out, const FieldContext& ctx);
bool ReadTemplate(const Json& j, std::shared_ptr<const ObjectTemplate>& out,
                  const FieldContext& ctx);
// An object path to look up later; false (with an error) when the value is no path.
bool ReadPath(const Json& j, std::string& path, const FieldContext& ctx);
// Enums and records are found by type in the component registry.
bool ReadEnumValue(const Json& j, std::type_index type, long long& out, const FieldContext& ctx);
bool ReadRecord(const Json& j, std::type_index type, void* target, FieldContext& ctx);
// The registered name of a type, for error lines.
std::string TypeName(std::type_index type);

namespace detail {
template <class T>
struct VectorOf : std::false_type {};
template <class T, class A>
struct VectorOf<std::vector<T, A>> : std::true_type {
  using Item = T;
};
template <class T>
struct RefOf : std::false_type {};
template <class T>
struct RefOf<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct SharedOf : std::false_type {};
template <class T>
struct SharedOf<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};

// Points `slot` at `object` itself or at its first component of type T.
template <class T>
bool AssignRef(Ref<T>& slot, GameObject& object) {
  if constexpr (std::is_same_v<T, GameObject>) {
    slot = object.ref();
    return true;
  } else {
    for (const std::shared_ptr<Component>& c : object.components()) {
      if (c->destroyed()) continue;
      if (auto typed = std::dynamic_pointer_cast<T>(c)) {
        slot = Ref<T>(typed);
        return true;
      }
    }
    return false;
  }
}
}  // namespace detail

template <class T>
bool ReadField(const Json& j, T& out, FieldContext& ctx) {
  if constexpr (std::is_same_v<T, bool>) {
    return ReadBool(j, out, ctx);
  } else if constexpr (std::is_enum_v<T>) {
    long long v = 0;
    if (!ReadEnumValue(j, typeid(T), v, ctx)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    long long v = 0;
    constexpr unsigned long long kTop = std::numeric_limits<T>::max();
    constexpr long long kMax = kTop > static_cast<unsigned long long>(
                                           std::numeric_limits<long long>::max())
                                   ? std::numeric_limits<long long>::max()
                                   : static_cast<long long>(kTop);
    if (!ReadInteger(j, static_cast<long long>(std::numeric_limits<T>::min()), kMax, v, ctx))
      return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    double v = 0;
    if (!ReadNumber(j, v, ctx)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ReadString(j, out, ctx);
  } else if constexpr (std::is_same_v<T, Vec2>) {
    return ReadFloats(j, &out[0], 2, ctx);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return ReadFloats(j, &out[0], 3, ctx);
  } else if constexpr (std::is_same_v<T, Vec4>) {
    return ReadColor(j, out, ctx);
  } else if constexpr (std::is_same_v<T, Quat>) {
    Vec3 euler{0.f};
    if (!ReadFloats(j, &euler[0], 3, ctx)) return false;
    out = Euler(euler);
    return true;
  } else if constexpr (std::is_same_v<T, MaterialRef>) {
    return ReadMaterial(j, out, ctx);
  } else if constexpr (std::is_same_v<T, AudioClipRef>) {
    return ReadClip(j, out, ctx);
  } else if constexpr (std::is_same_v<T, std::shared_ptr<const ObjectTemplate>>) {
    return ReadTemplate(j, out, ctx);
  } else if constexpr (detail::RefOf<T>::value) {
    using Target = typename detail::RefOf<T>::Target;
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
      out.reset();  // written empty on purpose
      return true;
    }
    std::string path;
    if (!ReadPath(j, path, ctx)) return false;
    if (!ctx.object) {
      ctx.Error("a reference needs an object to start from");
      return false;
    }
    T* slot = &out;
    ctx.sink.AddReference(std::move(path), *ctx.object, ctx.where, TypeName(typeid(Target)),
                          [slot](GameObject& target) { return detail::AssignRef(*slot, target); });
    return true;
  } else if constexpr (detail::VectorOf<T>::value) {
    using Item = typename detail::VectorOf<T>::Item;
    if (!j.is_array()) {
      ctx.Error("expects a list, got " + Brief(j));
      return false;
    }
    // Sized once before any item is read: references keep the items' addresses.
    out.assign(j.size(), Item{});
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      FieldContext item_ctx = ctx.Nested("[" + std::to_string(i) + "]");
      if constexpr (std::is_same_v<Item, bool>) {
        bool b = false;
        ok = ReadBool(j[i], b, item_ctx) && ok;
        out[i] = b;
      } else {
        ok = ReadField(j[i], out[i], item_ctx) && ok;
      }
    }
    return ok;
  } else if constexpr (detail::SharedOf<T>::value) {
    using Target = std::remove_const_t<typename detail::SharedOf<T>::Target>;
    if (j.is_null()) {
      out.reset();
      return true;
    }
    auto made = std::make_shared<Target>();
    bool ok = ReadRecord(j, typeid(Target), made.get(), ctx);
    out = std::move(made);
    return ok;
  } else {
    static_assert(std::is_class_v<T>, "a field of this type cannot be read from a scene file");
    return ReadRecord(j, typeid(T), &out, ctx);
  }
}

}  // namespace ws
