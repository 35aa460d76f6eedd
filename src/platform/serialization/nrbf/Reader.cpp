/*
 * Turns a byte stream into a Document in one forward pass followed by a check of the finished
 * table. Run reads the header, then hands each top-level record to a reader chosen by its tag;
 * class and array bodies call back into the same object reader for records nested inside them.
 * Every object lands in one flat table under its id, and the place where it was nested keeps only
 * a Reference. Ids and class metadata are checked while reading, but references and library ids
 * wait for Validate, because their targets may come later. The first failure sets the error text
 * and unwinds the whole read.
 */
#include "platform/serialization/nrbf/Reader.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/serialization/nrbf/Primitives.h"
#include "platform/serialization/nrbf/Wire.h"

namespace ws::nrbf {
namespace {

// Inline objects inside objects recurse; real writers nest a level or two at most.
constexpr int kMaxNesting = 64;
// The record, binary and array type codes run from 0 without gaps, so one comparison with the last
// code is enough before a byte is cast to the enum. Primitive codes do have a gap and go through
// IsKnownPrimitive instead.
constexpr std::uint8_t kLastRecordType = static_cast<std::uint8_t>(RecordType::ArraySingleString);
constexpr std::uint8_t kLastBinaryType = static_cast<std::uint8_t>(BinaryType::PrimitiveArray);
constexpr std::uint8_t kLastArrayType =
    static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset);

class StreamReader {
 public:
  StreamReader(std::span<const std::uint8_t> bytes, std::string& error)
      : in_(bytes), error_(error) {}

  // Can be called once per reader, since success moves the document out. MessageEnd ends the
  // stream only here, between top-level records; inside an object the same tag is refused as a
  // value.
  std::optional<Document> Run() {
    if (!ReadHeader()) return std::nullopt;
    while (true) {
      std::uint8_t type = 0;
      if (!in_.U8(type)) {
        Fail("the stream ends before MessageEnd");
        return std::nullopt;
      }
      if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      if (!ReadTopLevel(type)) return std::nullopt;
    }
    if (!Validate()) return std::nullopt;
    return std::move(document_);
  }

 private:
  // Returns false so that callers can write `return Fail(...)`. The offset is where reading
  // stopped, not where the bad record began: an unknown tag right after the 17-byte header is
  // reported at byte 18.
  bool Fail(const std::string& message) {
    error_ = message + " (at byte " + std::to_string(in_.Offset()) + ")";
    return false;
  }
  bool Truncated(const char* what) { return Fail(std::string("the stream ends inside ") + what); }

  bool ReadHeader() {
    std::uint8_t type = 0;
    if (!in_.U8(type)) return Fail("the stream is empty");
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      return Fail("the stream does not start with a serialization header");
    }
    std::int32_t major = 0;
    std::int32_t minor = 0;
    // The root id is only stored here, as no object has been read yet; Validate looks it up at the
    // end. The header id is kept without a check.
    if (!in_.I32(document_.root_id) || !in_.I32(document_.header_id) || !in_.I32(major) ||
        !in_.I32(minor)) {
      return Truncated("the header");
    }
    if (major != kMajorVersion || minor != kMinorVersion) {
      return Fail("unsupported format version " + std::to_string(major) + "." +
                  std::to_string(minor));
    }
    return true;
  }

  bool ReadTopLevel(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
      case RecordType::BinaryLibrary:
        return ReadLibrary();
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        // The object is already in the table under its id, so at top level nobody needs the id
        // back.
        ObjectId unused = 0;
        return ReadObjectRecord(type, unused);
      }
      case RecordType::SerializedStreamHeader:
        return Fail("a second serialization header");
      // Known codes that land here are references, nulls and typed primitives, which have meaning
      // only as the value of a member or item.
      default:
        if (type > kLastRecordType) return Fail("unknown record type " + std::to_string(type));
        return Fail("record type " + std::to_string(type) + " is only valid inside an object");
    }
  }

  bool ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!in_.I32(id) || !in_.String(name)) return Truncated("a library record");
    // Called both between top-level records and in the middle of an object's values; the ids share
    // one table, so a repeat is caught wherever it stands.
    if (!document_.libraries.emplace(id, std::move(name)).second) {
      return Fail("library id " + std::to_string(id) + " appears twice");
    }
    return true;
  }

  // An id must be new when its record begins; it is entered when the record is complete.
  bool CheckNewId(ObjectId id) {
    if (id == 0) return Fail("an object with id 0");
    // An object still being read is not in the table yet, so open_ids_ is what stops a nested
    // object from taking the id of the one around it. Negative ids are accepted.
    if (document_.objects.contains(id) || layouts_.contains(id) || open_ids_.contains(id)) {
      return Fail("object id " + std::to_string(id) + " appears twice");
    }
    return true;
  }

  // Callers must have passed CheckNewId for this id, because emplace would silently keep an older
  // entry. The result is always true, so that the call can end a chain of checks.
  bool Enter(ObjectId id, Object object) {
    open_ids_.erase(id);
    document_.objects.emplace(id, std::move(object));
    return true;
  }

  // Any record that defines an object; `id` is the object's id.
  bool ReadObjectRecord(std::uint8_t type, ObjectId& id) {
    // Bounds the call stack, since a few bytes per level would otherwise be enough to exhaust it.
    // A top-level object enters at depth 0, so 64 levels are read and a 65th is refused.
    if (depth_ >= kMaxNesting) return Fail("objects nested too deeply");
    ++depth_;
    const bool ok = ReadObjectBody(static_cast<RecordType>(type), id);
    --depth_;
    return ok;
  }

  bool ReadObjectBody(RecordType type, ObjectId& id) {
    switch (type) {
      case RecordType::BinaryObjectString: {
        std::string text;
        if (!in_.I32(id) || !in_.String(text)) return Truncated("a string record");
        // A string holds no nested records, so it is entered at once and never passes through
        // open_ids_.
        return CheckNewId(id) && Enter(id, StringObject{std::move(text)});
      }
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return ReadArray(type, id);
      // Both callers pass only tags that define objects, so what is left here is one of the five
      // class records.
      default:
        return ReadClass(type, id);
    }
  }

  // Gets the layout first, either shared from an earlier record or read from this one, then reads
  // one value per member in layout order. The layout is shared through a pointer to const, so
  // objects of the same class do not copy it.
  bool ReadClass(RecordType type, ObjectId& id) {
    std::shared_ptr<const ClassLayout> layout;
    if (type == RecordType::ClassWithId) {
      std::int32_t metadata_id = 0;
      if (!in_.I32(id) || !in_.I32(metadata_id)) return Truncated("a ClassWithId record");
      if (!CheckNewId(id)) return false;
      auto known = layouts_.find(metadata_id);
      if (known == layouts_.end()) {
        return Fail("ClassWithId " + std::to_string(id) + " names metadata " +
                    std::to_string(metadata_id) + " that no earlier class record defines");
      }
      layout = known->second;
    } else {
      if (!in_.I32(id)) return Truncated("a class record");
      if (!CheckNewId(id)) return false;
      auto read = std::make_shared<ClassLayout>();
      if (!ReadLayout(type, *read)) return false;
      layout = std::move(read);
    }
    // Entered before the values, so that a nested object may reuse this metadata.
    layouts_.emplace(id, layout);
    // Must come before the values are read, and Enter removes the id again once they are complete.
    open_ids_.insert(id);

    ClassObject object;
    object.layout = layout;
    const std::size_t count = layout->member_names.size();
    // A reused layout may list more members than there are bytes left. Each value takes at least
    // one byte, so reserving more than Remaining() could never be of use.
    object.values.reserve(std::min(count, in_.Remaining()));
    for (std::size_t i = 0; i < count; ++i) {
      Value value;
      // Without declared types nothing tells how wide a raw value is, so each value must be a
      // record with its own tag; a primitive then arrives as MemberPrimitiveTyped.
      bool ok = layout->member_types.empty() ? ReadRecordValue(value, nullptr)
                                             : ReadTypedValue(layout->member_types[i], value);
      if (!ok) return false;
      object.values.push_back(std::move(value));
    }
    return Enter(id, std::move(object));
  }

  // Reads the parts in stream order: class name, member count, all names, then for typed records
  // all type codes followed by all their details, and last the library id. An Int32 member
  // followed by a string member gives the codes 0 and 1, then a single detail byte 8 for Int32.
  bool ReadLayout(RecordType type, ClassLayout& layout) {
    std::int32_t count = 0;
    if (!in_.String(layout.name) || !in_.I32(count)) return Truncated("a class record");
    // Each member name takes at least its length byte.
    if (count < 0 || static_cast<std::size_t>(count) > in_.Remaining()) {
      return Fail("class " + layout.name + " claims " + std::to_string(count) + " members");
    }
    layout.member_names.resize(static_cast<std::size_t>(count));
    for (std::string& name : layout.member_names) {
      if (!in_.String(name)) return Truncated("a member name");
    }
    const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                       type == RecordType::ClassWithMembersAndTypes;
    if (typed) {
      // Checked once for all the codes, one byte each, which is why the U8 calls in the loop need
      // no check of their own.
      if (static_cast<std::size_t>(count) > in_.Remaining()) return Truncated("member types");
      layout.member_types.resize(static_cast<std::size_t>(count));
      for (MemberType& member : layout.member_types) {
        std::uint8_t code = 0;
        in_.U8(code);
        if (code > kLastBinaryType) return Fail("unknown member type " + std::to_string(code));
        member.binary_type = static_cast<BinaryType>(code);
      }
      for (MemberType& member : layout.member_types) {
        if (!ReadAdditionalInfo(member)) return false;
      }
    }
    layout.is_system = type == RecordType::SystemClassWithMembers ||
                       type == RecordType::SystemClassWithMembersAndTypes;
    // System classes carry no library id, so reading one here would eat the first bytes of the
    // values.
    if (!layout.is_system && !in_.I32(layout.library_id)) return Truncated("a class record");
    return true;
  }

  bool ReadPrimitiveCode(PrimitiveType& type) {
    std::uint8_t code = 0;
    if (!in_.U8(code)) return Truncated("a type code");
    if (!IsKnownPrimitive(code)) return Fail("unknown primitive type " + std::to_string(code));
    type = static_cast<PrimitiveType>(code);
    return true;
  }

  // Only these four kinds have bytes after their code; for the others nothing may be read, or
  // every later field would shift.
  bool ReadAdditionalInfo(MemberType& type) {
    switch (type.binary_type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return ReadPrimitiveCode(type.primitive_type);
      case BinaryType::SystemClass:
        return in_.String(type.class_name) || Truncated("a class name");
      case BinaryType::Class:
        return (in_.String(type.class_name) && in_.I32(type.library_id)) ||
               Truncated("a class type");
      default:
        return true;
    }
  }

  // Only a Primitive member lies raw in the body. Every other kind, PrimitiveArray included,
  // starts with a record tag.
  bool ReadTypedValue(const MemberType& type, Value& value) {
    if (type.binary_type == BinaryType::Primitive) return ReadPrimitive(type.primitive_type, value);
    return ReadRecordValue(value, nullptr);
  }

  bool ReadPrimitive(PrimitiveType type, Value& value) {
    // The full name is needed because this member function hides the free function of the same
    // name.
    switch (ws::nrbf::ReadPrimitive(in_, type, value)) {
      case PrimitiveReadResult::kOk:
        return true;
      case PrimitiveReadResult::kNotUtf8:
        return Fail("a Char that is not UTF-8");
      default:
        return Truncated("a primitive value");
    }
  }

  // A value that is a record of its own. Inside an array, `slots_left` is how many items
  // remain, which a null run may not pass; outside one it is nullptr and runs are refused.
  bool ReadRecordValue(Value& value, const std::int64_t* slots_left) {
    while (true) {
      std::uint8_t type = 0;
      if (!in_.U8(type)) return Truncated("an object's values");
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          // A library may stand in front of the record that first needs it.
          if (!ReadLibrary()) return false;
          // The library record fills no slot, so the loop goes on to the record that holds the
          // value.
          continue;
        case RecordType::MemberReference: {
          Reference reference;
          if (!in_.I32(reference.id)) return Truncated("a reference");
          value = reference;
          return true;
        }
        case RecordType::ObjectNull:
          value = Null{};
          return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
          return ReadNullRun(static_cast<RecordType>(type), value, slots_left);
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType primitive{};
          return ReadPrimitiveCode(primitive) && ReadPrimitive(primitive, value);
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
          Reference reference;
          // The nested object goes into the table and only its id comes back, so an inline object
          // and a reference to one look the same in the finished values.
          if (!ReadObjectRecord(type, reference.id)) return false;
          value = reference;
          return true;
        }
        default:
          if (type > kLastRecordType) return Fail("unknown record type " + std::to_string(type));
          return Fail("record type " + std::to_string(type) + " where a value belongs");
      }
    }
  }

  // Stores the whole run as a single Null that carries its count.
  bool ReadNullRun(RecordType type, Value& value, const std::int64_t* slots_left) {
    if (slots_left == nullptr) return Fail("a run of nulls outside an array");
    Null run;
    if (type == RecordType::ObjectNullMultiple256) {
      std::uint8_t count = 0;
      if (!in_.U8(count)) return Truncated("a null run");
      run.count = count;
    } else if (!in_.I32(run.count)) {
      return Truncated("a null run");
    }
    // A count of zero would fill no slot and a negative one would make the caller's remaining
    // total grow. With 5 items left, a run of 5 passes and a run of 6 fails.
    if (run.count < 1 || run.count > *slots_left) {
      return Fail("a run of " + std::to_string(run.count) + " nulls where " +
                  std::to_string(*slots_left) + " items remain");
    }
    value = run;
    return true;
  }

  // The three single forms give id and length directly, and only the primitive one adds a type
  // code. BinaryArray gives its id and then a full shape with rank, lengths and item type.
  bool ReadArray(RecordType type, ObjectId& id) {
    ArrayObject array;
    std::int32_t length = 0;
    if (type == RecordType::BinaryArray) {
      if (!in_.I32(id)) return Truncated("an array record");
      if (!CheckNewId(id) || !ReadArrayShape(array)) return false;
    } else {
      if (!in_.I32(id) || !in_.I32(length)) return Truncated("an array record");
      if (!CheckNewId(id)) return false;
      if (length < 0) return Fail("an array of negative length");
      array.lengths.push_back(length);
      if (type == RecordType::ArraySinglePrimitive) {
        array.item_type.binary_type = BinaryType::Primitive;
        if (!ReadPrimitiveCode(array.item_type.primitive_type)) return false;
      } else {
        array.item_type =
            type == RecordType::ArraySingleObject ? MemberType::Object() : MemberType::String();
      }
    }
    open_ids_.insert(id);
    if (!ReadItems(array)) return false;
    return Enter(id, std::move(array));
  }

  bool ReadArrayShape(ArrayObject& array) {
    std::uint8_t kind = 0;
    std::int32_t rank = 0;
    if (!in_.U8(kind) || !in_.I32(rank)) return Truncated("an array record");
    if (kind > kLastArrayType) return Fail("unknown array type " + std::to_string(kind));
    array.array_type = static_cast<BinaryArrayType>(kind);
    const std::size_t bounds_per_rank = HasLowerBounds(array.array_type) ? 2 : 1;
    // Each length takes four bytes, and each lower bound four more: rank 2 with offsets needs 16.
    // Checking this first limits the resize and means the I32 calls in both loops below cannot run
    // short.
    if (rank < 1 || static_cast<std::size_t>(rank) * 4 * bounds_per_rank > in_.Remaining()) {
      return Fail("an array of rank " + std::to_string(rank));
    }
    std::int64_t total = 1;
    array.lengths.resize(static_cast<std::size_t>(rank));
    for (std::int32_t& length : array.lengths) {
      in_.I32(length);
      if (length < 0) return Fail("an array of negative length");
      total *= length;
      // Tested after every factor, so the 64-bit product cannot overflow: both factors fit in 31
      // bits. Lengths 65536 and 65536 give 4294967296 and are refused.
      if (total > std::numeric_limits<std::int32_t>::max()) return Fail("an array too large");
    }
    if (bounds_per_rank == 2) {
      array.lower_bounds.resize(static_cast<std::size_t>(rank));
      for (std::int32_t& bound : array.lower_bounds) in_.I32(bound);
    }
    std::uint8_t code = 0;
    if (!in_.U8(code)) return Truncated("an array record");
    if (code > kLastBinaryType) return Fail("unknown item type " + std::to_string(code));
    array.item_type.binary_type = static_cast<BinaryType>(code);
    return ReadAdditionalInfo(array.item_type);
  }

  bool ReadItems(ArrayObject& array) {
    const std::int64_t total = array.DeclaredCount();
    if (array.item_type.binary_type == BinaryType::Primitive) {
      const std::size_t least = MinimumSize(array.item_type.primitive_type);
      // Dividing avoids a product that could overflow. With 10 bytes left and Int32 items, 10 / 4
      // allows 2, so a claim of 3 fails before any memory is taken for it.
      if (static_cast<std::uint64_t>(total) > in_.Remaining() / least) {
        return Fail("an array of " + std::to_string(total) + " items past the end");
      }
      array.items.resize(static_cast<std::size_t>(total));
      for (Value& item : array.items) {
        if (!ReadPrimitive(array.item_type.primitive_type, item)) return false;
      }
      return true;
    }
    // Null runs let few bytes stand for many items, so items grow only as records are read.
    std::int64_t slots_left = total;
    // `items` can end up shorter than the declared count: 5 slots filled by one reference and a
    // run of 4 nulls give two entries. Code that looks items up by position must add up the run
    // counts.
    while (slots_left > 0) {
      Value item;
      if (!ReadRecordValue(item, &slots_left)) return false;
      const Null* null = std::get_if<Null>(&item);
      slots_left -= null != nullptr ? null->count : 1;
      array.items.push_back(std::move(item));
    }
    return true;
  }

  // Runs only after MessageEnd, when the tables are complete; any earlier, a forward reference or
  // a late library record would look like an error. Strings hold no references and need no check.
  bool Validate() {
    if (document_.Find(document_.root_id) == nullptr) {
      return Fail("the root object " + std::to_string(document_.root_id) + " is missing");
    }
    for (const auto& [id, object] : document_.objects) {
      if (const auto* array = std::get_if<ArrayObject>(&object)) {
        if (!CheckLibrary(array->item_type, "an array of object " + std::to_string(id)) ||
            !CheckReferences(array->items)) {
          return false;
        }
      } else if (const auto* class_object = std::get_if<ClassObject>(&object)) {
        if (!CheckClass(*class_object->layout) || !CheckReferences(class_object->values)) {
          return false;
        }
      }
    }
    return true;
  }

  // Only presence in the table is tested, so cycles and references to the object itself pass.
  bool CheckReferences(const std::vector<Value>& values) {
    for (const Value& value : values) {
      const auto* reference = std::get_if<Reference>(&value);
      if (reference != nullptr && !document_.objects.contains(reference->id)) {
        return Fail("a reference to object " + std::to_string(reference->id) +
                    ", which the stream never defines");
      }
    }
    return true;
  }

  // Only the Class kind names a library. `user` is just the start of the error message.
  bool CheckLibrary(const MemberType& type, std::string_view user) {
    if (type.binary_type != BinaryType::Class || document_.libraries.contains(type.library_id)) {
      return true;
    }
    return Fail(std::string(user) + " names library " + std::to_string(type.library_id) +
                ", which the stream never defines");
  }

  // A layout shared by several objects is checked again for each of them, with the same result.
  bool CheckClass(const ClassLayout& layout) {
    if (!layout.is_system && !document_.libraries.contains(layout.library_id)) {
      return Fail("class " + layout.name + " names library " + std::to_string(layout.library_id) +
                  ", which the stream never defines");
    }
    for (const MemberType& type : layout.member_types) {
      if (!CheckLibrary(type, layout.name)) return false;
    }
    return true;
  }

  ByteSource in_;
  std::string& error_;
  Document document_;
  // Metadata by the id of the record that declared it (ClassWithId records count too).
  std::unordered_map<ObjectId, std::shared_ptr<const ClassLayout>> layouts_;
  std::unordered_set<ObjectId> open_ids_;  // objects whose values are still being read
  // Goes up and down only in ReadObjectRecord, so it equals the number of object records now being
  // read.
  int depth_ = 0;
};

}  // namespace

// Each call gets a fresh reader, so no ids or metadata carry over between streams. `error` is
// written only on failure; on success it keeps its old text, so test the result instead.
std::optional<Document> Read(std::span<const std::uint8_t> bytes, std::string& error) {
  StreamReader reader(bytes, error);
  return reader.Run();
}

}  // namespace ws::nrbf
