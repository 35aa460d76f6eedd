/*
 * Turns an object graph into its stream by working through a queue that grows as it is read. Write
 * builds one GraphWriter, whose Run takes graph ids off the queue while the members and items
 * being written append newly met ones, so nesting and cycles need no recursion. Graph ids only
 * look things up in the document; stream ids come from one counter shared by objects, libraries
 * and inline strings. A library record has to be out before the class or array record that names
 * it begins. A failure returns false up the chain, with the reason left in the error string.
 */
#include "platform/serialization/nrbf/Writer.h"

#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/serialization/nrbf/IdTable.h"
#include "platform/serialization/nrbf/Primitives.h"
#include "platform/serialization/nrbf/Wire.h"

namespace ws::nrbf {
namespace {

// A null run this long or longer needs the four-byte count form.
constexpr std::int32_t kShortNullRunLimit = 256;

// Serves one Write call: it refers to the document throughout, and metadata_ views names and
// layouts inside it, so the document must stay put and unchanged until Run returns.
class GraphWriter {
 public:
  GraphWriter(const Document& document, std::vector<std::uint8_t>& out, std::string& error)
      : document_(document), sink_(out), error_(error), object_ids_(document.objects.size()) {}

  bool Run() {
    queue_.reserve(document_.objects.size());
    // Comes before the first byte goes out, and lets WriteObject dereference its lookup unchecked;
    // WriteReference makes the same check for the other ids that get queued.
    if (document_.Find(document_.root_id) == nullptr) {
      return Fail("the root object " + std::to_string(document_.root_id) + " is missing");
    }
    ObjectId root = AssignId(document_.root_id);
    sink_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    sink_.I32(root);
    sink_.I32(document_.header_id);
    sink_.I32(kMajorVersion);
    sink_.I32(kMinorVersion);
    // Breadth-first: objects are written in the order they were first referenced.
    for (std::size_t next = 0; next < queue_.size(); ++next) {
      // Indexed, because WriteObject can append to queue_ through AssignId, which could invalidate
      // iterators.
      if (!WriteObject(queue_[next])) return false;
    }
    sink_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return true;
  }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // Gives a graph object its stream id when first met and queues it to be written.
  ObjectId AssignId(ObjectId graph_id) {
    if (const ObjectId* known = object_ids_.Find(graph_id)) return *known;
    // The id is recorded before the object is written, which is what ends cycles: if A and B refer
    // to each other, B's reference back finds A's id and queues nothing.
    object_ids_.Insert(graph_id, next_id_);
    queue_.push_back(graph_id);
    return next_id_++;
  }

  // Writes the library record the first time a class needs it; gives its stream id.
  bool UseLibrary(ObjectId graph_id, ObjectId& stream_id) {
    if (auto it = library_ids_.find(graph_id); it != library_ids_.end()) {
      stream_id = it->second;
      return true;
    }
    auto name = document_.libraries.find(graph_id);
    if (name == document_.libraries.end()) {
      return Fail("library " + std::to_string(graph_id) + " is not in the document");
    }
    // Takes its number from the same counter as objects: when the root is 1 and its class needs
    // one library, the library becomes 2 and the next object referenced 3.
    stream_id = next_id_++;
    library_ids_.emplace(graph_id, stream_id);
    sink_.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    sink_.I32(stream_id);
    sink_.String(name->second);
    return true;
  }

  bool UseLibraryOf(const MemberType& type) {
    ObjectId unused = 0;
    return type.binary_type != BinaryType::Class || UseLibrary(type.library_id, unused);
  }

  // at() throws for a library that has no id yet, so UseLibraryOf must have succeeded for the type
  // before its header is written; WriteClass and WriteArray both see to that.
  ObjectId LibraryIdOf(ObjectId graph_id) const { return library_ids_.at(graph_id); }

  bool WriteObject(ObjectId graph_id) {
    const Object& object = *document_.Find(graph_id);
    ObjectId id = *object_ids_.Find(graph_id);
    // Only a root string gets this far, as WriteReference writes the others inline and never
    // queues them.
    if (const auto* string = std::get_if<StringObject>(&object)) {
      WriteStringRecord(id, string->text);
      return true;
    }
    if (const auto* array = std::get_if<ArrayObject>(&object)) return WriteArray(id, *array);
    return WriteClass(id, std::get<ClassObject>(object));
  }

  void WriteStringRecord(ObjectId id, std::string_view text) {
    sink_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    sink_.I32(id);
    sink_.String(text);
  }

  bool WriteClass(ObjectId id, const ClassObject& object) {
    if (!object.layout) return Fail("object " + std::to_string(id) + " has no class layout");
    const ClassLayout& layout = *object.layout;
    // Names without types mean an untyped layout, whose values each go out as full records. A
    // class with no members at all counts as typed, with empty lists.
    const bool typed = !layout.member_types.empty() || layout.member_names.empty();
    if (object.values.size() != layout.member_names.size() ||
        (typed && layout.member_types.size() != layout.member_names.size())) {
      return Fail("object of class " + layout.name + " does not match its member list");
    }
    ObjectId library = 0;
    if (!layout.is_system && !UseLibrary(layout.library_id, library)) return false;
    for (const MemberType& type : layout.member_types) {
      if (!UseLibraryOf(type)) return false;
    }

    auto known = metadata_.find(layout.name);
    // Reuse takes an equal layout, not just an equal name; the pointer test spares the deep
    // comparison. With layouts P, Q, P under one name, the first two are written in full and the
    // third refers to the first, as metadata_ keeps only the first layout per name.
    if (known != metadata_.end() &&
        (known->second.layout == &layout || *known->second.layout == layout)) {
      sink_.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
      sink_.I32(id);
      sink_.I32(known->second.id);
    } else {
      WriteClassHeader(id, layout, typed, library);
      if (known == metadata_.end()) metadata_.emplace(layout.name, Metadata{id, &layout});
    }

    for (std::size_t i = 0; i < object.values.size(); ++i) {
      bool ok = typed ? WriteTypedValue(layout.member_types[i], object.values[i])
                      : WriteRecordValue(object.values[i]);
      if (!ok) {
        return Fail("class " + layout.name + " member " + layout.member_names[i] + ": " + error_);
      }
    }
    return true;
  }

  void WriteClassHeader(ObjectId id, const ClassLayout& layout, bool typed, ObjectId library) {
    RecordType record = layout.is_system ? (typed ? RecordType::SystemClassWithMembersAndTypes
                                                  : RecordType::SystemClassWithMembers)
                                         : (typed ? RecordType::ClassWithMembersAndTypes
                                                  : RecordType::ClassWithMembers);
    sink_.U8(static_cast<std::uint8_t>(record));
    sink_.I32(id);
    sink_.String(layout.name);
    sink_.I32(static_cast<std::int32_t>(layout.member_names.size()));
    for (const std::string& name : layout.member_names) sink_.String(name);
    if (typed) {
      for (const MemberType& type : layout.member_types) {
        // All the type bytes come first, then the details in a second pass: a primitive and a
        // String member give two type bytes, followed by a single primitive type byte.
        sink_.U8(static_cast<std::uint8_t>(type.binary_type));
      }
      for (const MemberType& type : layout.member_types) WriteAdditionalInfo(type);
    }
    if (!layout.is_system) sink_.I32(library);
  }

  void WriteAdditionalInfo(const MemberType& type) {
    switch (type.binary_type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        sink_.U8(static_cast<std::uint8_t>(type.primitive_type));
        break;
      case BinaryType::SystemClass:
        sink_.String(type.class_name);
        break;
      case BinaryType::Class:
        sink_.String(type.class_name);
        sink_.I32(LibraryIdOf(type.library_id));
        break;
      default:
        break;
    }
  }

  bool WriteTypedValue(const MemberType& type, const Value& value) {
    if (type.binary_type != BinaryType::Primitive) return WriteRecordValue(value);
    PrimitiveType held{};
    // A primitive slot holds bare bytes with no record type in front, so a value of another type
    // would be read back wrongly; hence the exact match.
    if (!PrimitiveTypeOf(value, held) || held != type.primitive_type) {
      return Fail("value does not match its declared primitive type " +
                  std::to_string(static_cast<int>(type.primitive_type)));
    }
    return WritePrimitive(value);
  }

  // A value that stands as a record of its own: null, reference, inline string, boxed primitive.
  bool WriteRecordValue(const Value& value) {
    if (const auto* null = std::get_if<Null>(&value)) {
      if (null->count != 1) return Fail("a run of nulls outside an array");
      sink_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
      return true;
    }
    if (const auto* reference = std::get_if<Reference>(&value)) return WriteReference(*reference);
    if (const auto* text = std::get_if<std::string>(&value)) {
      // A string held by value uses up an id but is not entered in object_ids_, so no later value
      // can refer to it and equal texts are written again.
      WriteStringRecord(next_id_++, *text);
      return true;
    }
    PrimitiveType type{};
    PrimitiveTypeOf(value, type);
    sink_.U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
    sink_.U8(static_cast<std::uint8_t>(type));
    return WritePrimitive(value);
  }

  bool WriteReference(const Reference& reference) {
    const Object* target = document_.Find(reference.id);
    if (target == nullptr) {
      return Fail("reference to object " + std::to_string(reference.id) +
                  ", which the document does not hold");
    }
    // A string goes inline where it is first met, like .NET does; later uses refer to it.
    const auto* string = std::get_if<StringObject>(target);
    if (string != nullptr && object_ids_.Find(reference.id) == nullptr) {
      ObjectId id = next_id_++;
      // Entered without queueing: through AssignId the same string would be written a second time
      // from the queue. If the id is 3, the next reference to it becomes MemberReference 3.
      object_ids_.Insert(reference.id, id);
      WriteStringRecord(id, string->text);
      return true;
    }
    sink_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
    sink_.I32(AssignId(reference.id));
    return true;
  }

  bool WritePrimitive(const Value& value) {
    return ws::nrbf::WritePrimitive(sink_, value) || Fail("a Char is not one character");
  }

  bool WriteArray(ObjectId id, const ArrayObject& array) {
    const std::size_t rank = array.lengths.size();
    if (rank == 0) return Fail("array " + std::to_string(id) + " has no rank");
    if (array.lower_bounds.size() != (HasLowerBounds(array.array_type) ? rank : 0)) {
      return Fail("array " + std::to_string(id) + " lower bounds do not match its type");
    }
    // Compares ItemCount rather than items.size(), because one Null entry can stand for several
    // slots.
    if (array.DeclaredCount() < 0 || array.DeclaredCount() != array.ItemCount()) {
      return Fail("array " + std::to_string(id) +
                  " holds a different number of items than its lengths");
    }
    if (!UseLibraryOf(array.item_type)) return false;

    const bool single = array.array_type == BinaryArrayType::Single && rank == 1;
    const BinaryType item_kind = array.item_type.binary_type;
    // The short records serve one-dimensional arrays without lower bounds that hold primitives,
    // objects or strings. Others, such as a 2 by 3 array or one of class items, spell out rank,
    // lengths and item type in a BinaryArray.
    if (single && item_kind == BinaryType::Primitive) {
      sink_.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
      sink_.I32(id);
      sink_.I32(array.lengths[0]);
      sink_.U8(static_cast<std::uint8_t>(array.item_type.primitive_type));
    } else if (single && (item_kind == BinaryType::Object || item_kind == BinaryType::String)) {
      sink_.U8(static_cast<std::uint8_t>(item_kind == BinaryType::Object
                                             ? RecordType::ArraySingleObject
                                             : RecordType::ArraySingleString));
      sink_.I32(id);
      sink_.I32(array.lengths[0]);
    } else {
      sink_.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
      sink_.I32(id);
      sink_.U8(static_cast<std::uint8_t>(array.array_type));
      sink_.I32(static_cast<std::int32_t>(rank));
      for (std::int32_t length : array.lengths) sink_.I32(length);
      for (std::int32_t bound : array.lower_bounds) sink_.I32(bound);
      sink_.U8(static_cast<std::uint8_t>(item_kind));
      WriteAdditionalInfo(array.item_type);
    }
    return WriteItems(id, array);
  }

  bool WriteItems(ObjectId id, const ArrayObject& array) {
    if (array.item_type.binary_type == BinaryType::Primitive) {
      for (const Value& item : array.items) {
        if (!WriteTypedValue(array.item_type, item)) {
          return Fail("array " + std::to_string(id) + ": " + error_);
        }
      }
      return true;
    }
    // Neighbouring entries are summed: runs of 2 and 3 before a value go out as one run of 5. A
    // negative count would cancel nulls already gathered, so it is refused.
    std::int64_t pending_nulls = 0;
    for (const Value& item : array.items) {
      if (const auto* null = std::get_if<Null>(&item)) {
        if (null->count < 1) return Fail("array " + std::to_string(id) + " has an empty null run");
        pending_nulls += null->count;
        continue;
      }
      FlushNulls(pending_nulls);
      if (!WriteRecordValue(item)) return Fail("array " + std::to_string(id) + ": " + error_);
    }
    // Nulls at the end have no item after them to trigger the flush; without this the array would
    // come out short.
    FlushNulls(pending_nulls);
    return true;
  }

  void FlushNulls(std::int64_t& count) {
    constexpr std::int64_t kLongestRun = std::numeric_limits<std::int32_t>::max();
    // Strictly greater, so a run of exactly the longest length is left to the last branch below,
    // and a run one longer becomes one full record plus a single ObjectNull.
    for (; count > kLongestRun; count -= kLongestRun) {
      sink_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
      sink_.I32(static_cast<std::int32_t>(kLongestRun));
    }
    // Picks the smallest form: 1 is a bare record, 255 still fits the one-byte count, 256 takes
    // four bytes, and 0 writes nothing.
    if (count == 1) {
      sink_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (count > 1 && count < kShortNullRunLimit) {
      sink_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
      sink_.U8(static_cast<std::uint8_t>(count));
    } else if (count >= kShortNullRunLimit) {
      sink_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
      sink_.I32(static_cast<std::int32_t>(count));
    }
    count = 0;
  }

  struct Metadata {
    ObjectId id;
    const ClassLayout* layout;
  };

  const Document& document_;
  ByteSink sink_;
  std::string& error_;
  ObjectId next_id_ = 1;
  std::vector<ObjectId> queue_;  // graph ids in the order they were first met
  IdTable object_ids_;           // graph id -> stream id
  std::unordered_map<ObjectId, ObjectId> library_ids_;       // graph id -> stream id
  std::unordered_map<std::string_view, Metadata> metadata_;  // class name -> first record
};

}  // namespace

std::optional<std::vector<std::uint8_t>> Write(const Document& document, std::string& error) {
  std::vector<std::uint8_t> out;
  {
    GraphWriter writer(document, out, error);  // trims `out` to what was written when done
    if (!writer.Run()) return std::nullopt;
  }
  // The inner block has ended the writer by now; otherwise `out` would be moved into the result
  // before the trimming happened.
  return out;
}

}  // namespace ws::nrbf
