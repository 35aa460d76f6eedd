/*
 * Turns single JSON values into C++ values for the field tables. ReadField picks a reader by the
 * field's type; the reader checks the value's shape, logs one line through the context when it
 * doesn't fit, and returns false. The scalar, list and colour readers write their output only
 * after the whole value has passed. Materials are looked up in the document being read, templates
 * through the build's sink, and sounds in the clip bank.
 */
#include "scene/FieldCodec.h"

#include <cmath>

#include "scene/ClipBank.h"
#include "scene/SceneKeys.h"

namespace ws {

namespace {
constexpr size_t kBriefLength = 48;  // characters of a bad value shown in an error line
constexpr float kByteScale = 255.f;  // "#rrggbb" channels run 0..255
constexpr double kExactWholeFloats = 9e15;  // "3.0" reads as 3 while a double holds it exactly

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ParseHexColor(const std::string& text, Vec4& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255, so the six-digit form, which fills only three channels, comes out opaque.
  float channels[4] = {0.f, 0.f, 0.f, kByteScale};
  size_t count = (text.size() - 1) / 2;
  for (size_t c = 0; c < count; ++c) {
    int hi = HexDigit(text[1 + 2 * c]);
    int lo = HexDigit(text[2 + 2 * c]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo);
  }
  // Written only once every digit has parsed, so a bad digit leaves the colour untouched.
  // "#ff8000" gives 255, 128, 0, 255, which becomes about (1, 0.502, 0, 1).
  out = Vec4(channels[0], channels[1], channels[2], channels[3]) / kByteScale;
  return true;
}
}  // namespace

MaterialRef SceneDocument::FindMaterial(std::string_view name) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  auto it = materials.find(name);
  return it == materials.end() ? nullptr : it->second;
}

std::string Brief(const Json& value) {
  std::string text = value.dump();
  // The dots count towards the limit: 45 characters of text plus three dots make 48.
  if (text.size() > kBriefLength) text = text.substr(0, kBriefLength - 3) + "...";
  return text;
}

bool ReadBool(const Json& j, bool& out, const FieldContext& ctx) {
  if (!j.is_boolean()) {
    ctx.Error("expects true or false, got " + Brief(j));
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool ReadInteger(const Json& j, long long min, long long max, long long& out,
                 const FieldContext& ctx) {
  long long v = 0;
  // Tested first because the JSON library also counts unsigned numbers as integers. The comparison
  // is made unsigned: a value above the long long range would turn negative in the cast and could
  // slip past the range check below.
  if (j.is_number_unsigned()) {
    if (j.get<unsigned long long>() > static_cast<unsigned long long>(max)) {
      ctx.Error("the number " + Brief(j) + " is out of range");
      return false;
    }
    v = static_cast<long long>(j.get<unsigned long long>());
  } else if (j.is_number_integer()) {
    v = j.get<long long>();
  } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
             std::abs(j.get<double>()) < kExactWholeFloats) {
    // A fraction such as 3.5 fails the floor test and ends in the error below, as does NaN, which
    // equals nothing; infinity fails the size test. The bound also keeps this cast within long
    // long.
    v = static_cast<long long>(j.get<double>());
  } else {
    ctx.Error("expects a whole number, got " + Brief(j));
    return false;
  }
  if (v < min || v > max) {
    ctx.Error("the number " + Brief(j) + " is out of range");
    return false;
  }
  out = v;
  return true;
}

bool ReadNumber(const Json& j, double& out, const FieldContext& ctx) {
  if (!j.is_number()) {
    ctx.Error("expects a number, got " + Brief(j));
    return false;
  }
  out = j.get<double>();
  return true;
}

bool ReadString(const Json& j, std::string& out, const FieldContext& ctx) {
  if (!j.is_string()) {
    ctx.Error("expects text, got " + Brief(j));
    return false;
  }
  out = j.get<std::string>();
  return true;
}

bool ReadFloats(const Json& j, float* out, int count, const FieldContext& ctx) {
  bool shaped = j.is_array() && static_cast<int>(j.size()) == count;
  // Every item is checked before the first is stored, so [1, "x", 3] changes nothing in the
  // output.
  for (size_t i = 0; shaped && i < j.size(); ++i) shaped = j[i].is_number();
  if (!shaped) {
    ctx.Error("expects a list of " + std::to_string(count) + " numbers, got " + Brief(j));
    return false;
  }
  for (int i = 0; i < count; ++i) out[i] = j[static_cast<size_t>(i)].get<float>();
  return true;
}

bool ReadColor(const Json& j, Vec4& out, const FieldContext& ctx) {
  if (j.is_string()) {
    // A malformed hex string falls through to the shared error at the end, while the list forms
    // return directly because ReadFloats logs its own error.
    if (ParseHexColor(j.get<std::string>(), out)) return true;
  } else if (j.is_array() && j.size() == 3) {
    Vec3 rgb{0.f};
    if (!ReadFloats(j, &rgb[0], 3, ctx)) return false;
    out = Vec4(rgb, 1.f);
    return true;
  } else if (j.is_array() && j.size() == 4) {
    return ReadFloats(j, &out[0], 4, ctx);
  }
  ctx.Error("expects a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1), got " +
            Brief(j));
  return false;
}

bool ReadMaterial(const Json& j, MaterialRef& out, FieldContext& ctx) {
  if (j.is_string()) {
    MaterialRef named = ctx.doc.FindMaterial(j.get<std::string>());
    if (!named) {
      ctx.Error("no material named " + Brief(j) + " in " + ctx.doc.origin);
      return false;
    }
    out = named;  // shared: one fade reaches every renderer that names it
    return true;
  }
  if (!j.is_object()) {
    ctx.Error("expects a material name or {material fields}, got " + Brief(j));
    return false;
  }
  auto made = std::make_shared<Material>();
  // A copy, since "like" has to be taken out before the rest is read: it names the base material
  // and is handled here, not by the record's field table. With {"like": "Wall", ...} the copy of
  // Wall is made first, then the remaining fields overwrite it.
  Json fields = j;
  if (auto like = j.find(scene_keys::kLike); like != j.end()) {
    MaterialRef base = like->is_string() ? ctx.doc.FindMaterial(like->get<std::string>()) : nullptr;
    if (!base) {
      ctx.Error("\"like\": no material named " + Brief(*like) + " in " + ctx.doc.origin);
    } else {
      *made = *base;  // a copy of its own, so it can fade alone
    }
    fields.erase(scene_keys::kLike);
  }
  bool ok = ReadRecord(fields, typeid(Material), made.get(), ctx);
  out = std::move(made);
  return ok;
}

bool ReadClip(const Json& j, AudioClipRef& out, const FieldContext& ctx) {
  // Null is a valid value that clears the clip, whereas an unknown name is an error and keeps the
  // old one.
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_string()) {
    ctx.Error("expects a sound name, got " + Brief(j));
    return false;
  }
  AudioClipRef clip = ClipBank::Find(j.get<std::string>());
  if (!clip) {
    ctx.Error("no sound named " + Brief(j) + " (known: " + ClipBank::KnownNames() + ")");
    return false;
  }
  out = std::move(clip);
  return true;
}

bool ReadTemplate(const Json& j, std::shared_ptr<const ObjectTemplate>& out,
                  const FieldContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_string()) {
    ctx.Error("expects a template name, got " + Brief(j));
    return false;
  }
  auto found = ctx.sink.FindTemplate(j.get<std::string>());
  if (!found) {
    ctx.Error("no template named " + Brief(j));
    return false;
  }
  out = std::move(found);
  return true;
}

// Checks only that the value is text. Whether the path leads to an object is settled later, when
// the sink resolves references after every object exists.
bool ReadPath(const Json& j, std::string& path, const FieldContext& ctx) {
  if (!j.is_string()) {
    ctx.Error("expects an object path (\"Station/Hall/Desk1\", \"./Child\", \"../Sibling\"), got " +
              Brief(j));
    return false;
  }
  path = j.get<std::string>();
  return true;
}

}  // namespace ws
