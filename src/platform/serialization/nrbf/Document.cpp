/*
 * Builds member type descriptions and answers lookups over an object graph held by id. Find is the
 * base of the typed lookups and of TextOf, which follows a reference to its string object. Array
 * counts come from two sides, the stored items and the declared lengths, so the two can be
 * compared. Lookups return pointers into the graph rather than copies, and null when nothing fits.
 */
#include "platform/serialization/nrbf/Document.h"

#include <utility>

namespace ws::nrbf {

// Each factory sets only the fields its kind uses and leaves the rest at their defaults, so two
// descriptions of the same type compare equal under the member-wise ==.
MemberType MemberType::Primitive(PrimitiveType type) {
  MemberType result;
  result.binary_type = BinaryType::Primitive;
  result.primitive_type = type;
  return result;
}

MemberType MemberType::PrimitiveArray(PrimitiveType type) {
  MemberType result;
  result.binary_type = BinaryType::PrimitiveArray;
  result.primitive_type = type;
  return result;
}

MemberType MemberType::String() {
  MemberType result;
  result.binary_type = BinaryType::String;
  return result;
}

// The default member values already describe an Object.
MemberType MemberType::Object() { return MemberType{}; }

MemberType MemberType::ObjectArray() {
  MemberType result;
  result.binary_type = BinaryType::ObjectArray;
  return result;
}

MemberType MemberType::StringArray() {
  MemberType result;
  result.binary_type = BinaryType::StringArray;
  return result;
}

MemberType MemberType::SystemClass(std::string name) {
  MemberType result;
  result.binary_type = BinaryType::SystemClass;
  result.class_name = std::move(name);
  return result;
}

MemberType MemberType::Class(std::string name, ObjectId library_id) {
  MemberType result;
  result.binary_type = BinaryType::Class;
  result.class_name = std::move(name);
  result.library_id = library_id;
  return result;
}

// Names and values are matched by position, and the first match wins if a name repeats. The loop
// stops at the shorter list, so a member whose value is not filled in yet gives nullptr.
const Value* ClassObject::Member(std::string_view name) const {
  if (!layout) return nullptr;
  for (std::size_t i = 0; i < layout->member_names.size() && i < values.size(); ++i) {
    if (layout->member_names[i] == name) return &values[i];
  }
  return nullptr;
}

// Differs from items.size() once nulls are run together: 5, a Null with count 3, then 7 are three
// entries but 1 + 3 + 1 = 5 items.
std::int64_t ArrayObject::ItemCount() const {
  std::int64_t count = 0;
  for (const Value& item : items) {
    const Null* null = std::get_if<Null>(&item);
    count += null != nullptr ? null->count : 1;
  }
  return count;
}

// Lengths {3, 4} give 12, a zero length brings the product to 0, and a negative length met on the
// way gives -1.
std::int64_t ArrayObject::DeclaredCount() const {
  if (lengths.empty()) return 0;
  // Past this the product means nothing anyway; stopping here keeps it from overflowing.
  constexpr std::int64_t kCountCeiling = std::int64_t{1} << 40;
  std::int64_t count = 1;
  for (std::int32_t length : lengths) {
    if (length < 0) return -1;
    count *= length;
    if (count > kCountCeiling) return kCountCeiling;
  }
  return count;
}

// The pointer stays good while other objects are added, since unordered_map does not move its
// elements, but not past the removal of this one.
const Object* Document::Find(ObjectId id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

// An unknown id and an object of another kind both give nullptr, so callers cannot tell them
// apart.
const ClassObject* Document::FindClass(ObjectId id) const {
  const Object* object = Find(id);
  return object != nullptr ? std::get_if<ClassObject>(object) : nullptr;
}

const ArrayObject* Document::FindArray(ObjectId id) const {
  const Object* object = Find(id);
  return object != nullptr ? std::get_if<ArrayObject>(object) : nullptr;
}

// Inline text is returned from `value` itself and referenced text from the document, so the
// pointer lives only as long as whichever holds it. Empty text still gives a non-null pointer.
const std::string* Document::TextOf(const Value& value) const {
  if (const auto* text = std::get_if<std::string>(&value)) return text;
  const auto* reference = std::get_if<Reference>(&value);
  const Object* object = reference != nullptr ? Find(reference->id) : nullptr;
  const auto* string = object != nullptr ? std::get_if<StringObject>(object) : nullptr;
  return string != nullptr ? &string->text : nullptr;
}

namespace {

// Has an exact overload for each alternative of Value, so a std::uint8_t reports Byte instead of
// being promoted to Int32. An alternative added to Value needs its own overload here.
struct PrimitiveTypeVisitor {
  PrimitiveType& type;
  bool operator()(const Null&) const { return false; }
  bool operator()(const Reference&) const { return false; }
  bool operator()(const std::string&) const { return false; }
  bool operator()(bool) const { return Set(PrimitiveType::Boolean); }
  bool operator()(std::uint8_t) const { return Set(PrimitiveType::Byte); }
  bool operator()(std::int8_t) const { return Set(PrimitiveType::SByte); }
  bool operator()(std::int16_t) const { return Set(PrimitiveType::Int16); }
  bool operator()(std::uint16_t) const { return Set(PrimitiveType::UInt16); }
  bool operator()(std::int32_t) const { return Set(PrimitiveType::Int32); }
  bool operator()(std::uint32_t) const { return Set(PrimitiveType::UInt32); }
  bool operator()(std::int64_t) const { return Set(PrimitiveType::Int64); }
  bool operator()(std::uint64_t) const { return Set(PrimitiveType::UInt64); }
  bool operator()(float) const { return Set(PrimitiveType::Single); }
  bool operator()(double) const { return Set(PrimitiveType::Double); }
  bool operator()(const Char&) const { return Set(PrimitiveType::Char); }
  bool operator()(const Decimal&) const { return Set(PrimitiveType::Decimal); }
  bool operator()(const TimeSpan&) const { return Set(PrimitiveType::TimeSpan); }
  bool operator()(const DateTime&) const { return Set(PrimitiveType::DateTime); }
  bool Set(PrimitiveType found) const {
    type = found;
    return true;
  }
};

}  // namespace

// `type` is written only when the result is true; on false it keeps what the caller had in it.
bool PrimitiveTypeOf(const Value& value, PrimitiveType& type) {
  return std::visit(PrimitiveTypeVisitor{type}, value);
}

}  // namespace ws::nrbf
