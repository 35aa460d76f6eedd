#pragma once
// The object graph of one NRBF stream: class objects, arrays and strings keyed by object id,
// plus the libraries their classes come from. The writer lays a Document out; the reader
// fills one from bytes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/serialization/nrbf/Types.h"

namespace ws::nrbf {

// A member's or an array item's declared type (MemberTypeInfo / AdditionalTypeInfo).
struct MemberType {
  BinaryType binary_type = BinaryType::Object;
  PrimitiveType primitive_type = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
  std::string class_name;                               // SystemClass and Class only
  ObjectId library_id = 0;                              // Class only

  static MemberType Primitive(PrimitiveType type);
  static MemberType PrimitiveArray(PrimitiveType type);
  static MemberType String();
  static MemberType Object();
  static MemberType ObjectArray();
  static MemberType StringArray();
  static MemberType SystemClass(std::string name);
  static MemberType Class(std::string name, ObjectId library_id);

  bool operator==(const MemberType&) const = default;
};

// A class's name and member list: what a class record declares and a ClassWithId reuses.
struct ClassLayout {
  std::string name;
  std::vector<std::string> member_names;
  // One per member, or empty for the untyped forms (records 2 and 3) whose values are records.
  std::vector<MemberType> member_types;
  bool is_system = false;  // system classes carry no library id
  ObjectId library_id = 0;

  bool operator==(const ClassLayout&) const = default;
};

// A null value; inside an array one null stands for `count` consecutive empty items.
struct Null {
  std::int32_t count = 1;
  bool operator==(const Null&) const = default;
};
// A member or item that points at another object of the graph.
struct Reference {
  ObjectId id = 0;
  bool operator==(const Reference&) const = default;
};
// Primitives without a C++ type of their own keep their wire form.
struct Char {
  std::string utf8;  // one character, UTF-8 encoded
  bool operator==(const Char&) const = default;
};
struct Decimal {
  std::string text;  // the decimal number as .NET formats it
  bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
  std::int64_t ticks = 0;
  bool operator==(const TimeSpan&) const = default;
};
struct DateTime {
  std::uint64_t raw = 0;  // ticks with the kind in the top two bits
  bool operator==(const DateTime&) const = default;
};

// A std::string value is a string object written inline where it stands. The reader gives
// strings as references to StringObjects, so that a stream's shared strings stay shared.
using Value = std::variant<Null, Reference, bool, std::uint8_t, std::int8_t, std::int16_t,
                           std::uint16_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                           float, double, Char, Decimal, TimeSpan, DateTime, std::string>;

struct ClassObject {
  std::shared_ptr<const ClassLayout> layout;
  std::vector<Value> values;  // one per member, in the layout's order

  // The value of the member with this name, or nullptr.
  const Value* Member(std::string_view name) const;
};

struct ArrayObject {
  BinaryArrayType array_type = BinaryArrayType::Single;
  std::vector<std::int32_t> lengths;       // one per rank
  std::vector<std::int32_t> lower_bounds;  // offset array types only
  MemberType item_type;
  std::vector<Value> items;  // row-major; a Null may cover a run of items

  // Items covered by `items` (null runs counted in full).
  std::int64_t ItemCount() const;
  // Items the lengths declare.
  std::int64_t DeclaredCount() const;
};

struct StringObject {
  std::string text;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Document {
  ObjectId root_id = 0;
  ObjectId header_id = kDefaultHeaderId;
  std::map<ObjectId, std::string> libraries;  // library id -> library name
  std::unordered_map<ObjectId, Object> objects;

  const Object* Find(ObjectId id) const;
  // The object with this id if it is a class object, else nullptr.
  const ClassObject* FindClass(ObjectId id) const;
  const ArrayObject* FindArray(ObjectId id) const;
  // The text of a string value: inline, or a reference to a string object. Else nullptr.
  const std::string* TextOf(const Value& value) const;
};

// The primitive type code a value is written as, or false for nulls, references and strings.
bool PrimitiveTypeOf(const Value& value, PrimitiveType& type);

}  // namespace ws::nrbf
