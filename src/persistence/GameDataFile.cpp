/*
 * Turns the save record into a .NET binary object graph and back. Saving goes from GraphBuilder,
 * which lays the record out as numbered objects, to the nrbf writer; loading goes from the nrbf
 * reader to RecordDecoder, which follows the references from the root and checks class names and
 * value types on the way. Both directions walk the same field tables and list table from the
 * schema, so a field is described once for both. A load gives a whole record or nothing, with the
 * reason in the error text.
 */
#include "persistence/GameDataFile.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "persistence/GameDataSchema.h"
#include "platform/serialization/nrbf/Reader.h"
#include "platform/serialization/nrbf/Writer.h"

namespace {

using ws::nrbf::ArrayObject;
using ws::nrbf::ClassLayout;
using ws::nrbf::ClassObject;
using ws::nrbf::Document;
using ws::nrbf::MemberType;
using ws::nrbf::Null;
using ws::nrbf::ObjectId;
using ws::nrbf::PrimitiveType;
using ws::nrbf::Reference;
using ws::nrbf::Value;
using namespace save_schema;

// ---- Encoding ----

template <typename Record, std::size_t N>
void AddValues(std::vector<Value>& values, const Record& record,
               const std::array<Field<Record>, N>& fields) {
  // Values are appended after what is already there, since the root gets its player and lists
  // later in the same vector.
  values.reserve(values.size() + N);
  for (const Field<Record>& field : fields) {
    // A field descriptor points to either a bool or an int member; a null flag pointer means the
    // number pointer is the one to use.
    if (field.flag != nullptr) {
      values.emplace_back(record.*field.flag);
    } else {
      values.emplace_back(std::int32_t{record.*field.number});
    }
  }
}

// Follows the growth of a .NET List: nothing for an empty list, else the first capacity doubled
// until the entries fit. One entry more than the first capacity therefore gives twice that
// capacity.
std::int32_t ListCapacity(std::size_t count) {
  if (count == 0) return 0;
  std::size_t capacity = kFirstListCapacity;
  while (capacity < count) capacity *= 2;
  return static_cast<std::int32_t>(capacity);
}

// Good for a single Build, which moves the document out. It keeps a reference to the record, so
// the record must outlive it.
class GraphBuilder {
 public:
  explicit GraphBuilder(const GameData& data) : data_(data) {}

  Document Build() {
    // Only a size hint: null entries and repeated entries create no object of their own, so the
    // graph can end up smaller.
    std::size_t objects = 2 + 2 * kListCount;  // root, player, each list and its array
    ForEachList([this, &objects](const auto& field) {
      objects += (data_.*field.list).size();
      return true;
    });
    document_.objects.reserve(objects);
    document_.root_id = kRootId;
    document_.libraries.emplace(kLibraryId, std::string(kGameLibraryName));
    // Values carry no names and are matched to the layout by position. They must be added in the
    // layout's order: plain fields, then the player, then the lists.
    ClassObject root{RootLayout(), {}};
    root.values.reserve(RootLayout()->member_names.size());
    AddValues(root.values, data_, kRootFields);

    ClassObject player{PlayerLayout(), {}};
    // A record without a player is saved with a default one, so the member is always a reference
    // to an object.
    AddValues(player.values, data_._playerVO ? *data_._playerVO : PlayerVO{}, kPlayerFields);
    root.values.emplace_back(Add(std::move(player)));
    ForEachList([this, &root](const auto& field) {
      root.values.emplace_back(AddList(data_.*field.list));
      return true;
    });
    // The root goes in last, when all its references are known, under its own fixed id rather than
    // one from the counter.
    document_.objects.emplace(kRootId, std::move(root));
    return std::move(document_);
  }

 private:
  // Ids are handed out in the order objects are finished, so inner objects come first. For a list
  // of two different entries with n as the next free id, the entries get n and n+1, the array n+2
  // and the list object n+3.
  Reference Add(ws::nrbf::Object object) {
    Reference reference{next_id_++};
    document_.objects.emplace(reference.id, std::move(object));
    return reference;
  }

  template <typename Entry>
  Reference AddList(const std::vector<std::shared_ptr<Entry>>& list) {
    const auto size = static_cast<std::int32_t>(list.size());
    const std::int32_t capacity = ListCapacity(list.size());
    ArrayObject items;
    // The array is declared as long as the capacity, not the entry count; the list's own size
    // member tells how many places are in use.
    items.lengths = {capacity};
    items.item_type = ItemType<Entry>();
    // One place for each entry and one for the run of nulls that may follow. EntryValue reads this
    // same vector but returns its value before the vector is changed.
    items.items.reserve(list.size() + 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
      items.items.emplace_back(EntryValue(list, i, items.items));
    }
    // Unused places are written as a single null run. With capacity 8 and 5 entries the vector
    // holds 6 items: five entries and one run of 3.
    if (capacity > size) items.items.emplace_back(Null{capacity - size});
    // The change counter counts one change per entry added.
    ClassObject object{ListLayout<Entry>(), {Add(std::move(items)), size, size}};
    return Add(std::move(object));
  }

  // The item for entry `index`. An entry listed twice is one object referenced twice, as the
  // .NET writer has it; only its own list can hold it again, and `earlier` holds the items
  // made so far for that list, one per entry.
  template <typename Entry>
  Value EntryValue(const std::vector<std::shared_ptr<Entry>>& list, std::size_t index,
                   const std::vector<Value>& earlier) {
    const Entry* entry = list[index].get();
    if (entry == nullptr) return Null{};
    // Compares addresses, not contents: two different entries with equal fields must stay two
    // objects, or a change to one would reach the other after loading.
    for (std::size_t i = 0; i < index; ++i) {
      if (list[i].get() == entry) return earlier[i];
    }
    ClassObject object{EntryLayout<Entry>(), {}};
    AddValues(object.values, *entry, FieldsOf<Entry>());
    return Add(std::move(object));
  }

  const GameData& data_;
  Document document_;
  ObjectId next_id_ = kFirstObjectId;
};

// ---- Decoding ----

bool IsListOf(std::string_view class_name, std::string_view entry_class) {
  // The class name of a generic list contains its element type followed by the assembly it comes
  // from. Only the element's class name is compared, so text such as "TrainVO, Some.Assembly"
  // after the prefix counts as "TrainVO" whatever the assembly is.
  if (!class_name.starts_with(kListClassPrefix) || !class_name.ends_with(kListClassSuffix)) {
    return false;
  }
  std::string_view element = class_name.substr(kListClassPrefix.size());
  element = element.substr(0, element.find_first_of(",]"));
  return element == entry_class;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A name for error texts: a member, or with `index` given, an item of that member's list.
constexpr int kNoIndex = -1;
std::string Describe(std::string_view what, int index) {
  std::string text(what);
  if (index != kNoIndex) text += "[" + std::to_string(index) + "]";
  return text;
}

// Good for a single Run. After a failure path_ is left as it was, because the whole load is given
// up and the path is not used again. The document and the error text belong to the caller and must
// outlive the decoder.
class RecordDecoder {
 public:
  RecordDecoder(const Document& document, std::string& error)
      : document_(document), error_(error) {}

  std::optional<GameData> Run() {
    const ClassObject* root = document_.FindClass(document_.root_id);
    if (root == nullptr || root->layout->name != kRootClass) {
      Fail("the root object is not a GameData");
      return std::nullopt;
    }
    path_.push_back(document_.root_id);
    GameData data;
    if (!ReadFields(*root, data, kRootFields)) return std::nullopt;
    // A file without this member keeps the default player that a new GameData already has.
    if (const Value* player = root->Member(kPlayerMember)) {
      if (!ReadPlayer(*player, *data._playerVO)) return std::nullopt;
    }
    const bool ok = ForEachList([&](const auto& field) {
      const Value* list = root->Member(field.name);
      // A missing list is no error and stays empty; DataManager later adds fresh entries for the
      // components that find none.
      return list == nullptr || ReadList(*list, field.name, data.*field.list);
    });
    if (!ok) return std::nullopt;
    return data;
  }

 private:
  // Returns false so that a bool method can report and give up in one statement; methods that
  // return a pointer call it and then return null.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  template <typename Record, std::size_t N>
  bool ReadFields(const ClassObject& object, Record& record,
                  const std::array<Field<Record>, N>& fields) {
    for (const Field<Record>& field : fields) {
      const Value* value = object.Member(field.name);
      // A member the file does not have keeps its default value, while one of the wrong type fails
      // the whole load.
      if (value == nullptr) continue;
      if (field.flag != nullptr) {
        const auto* flag = std::get_if<bool>(value);
        if (flag == nullptr) return WrongType(object, field.name, "a bool");
        record.*field.flag = *flag;
      } else {
        const auto* number = std::get_if<std::int32_t>(value);
        if (number == nullptr) return WrongType(object, field.name, "an int32");
        record.*field.number = *number;
      }
    }
    return true;
  }

  bool WrongType(const ClassObject& object, std::string_view member, std::string_view type) {
    return Fail(object.layout->name + "." + std::string(member) + " is not " + std::string(type));
  }

  // The object a member (or list item `index`) points to; refuses one already on the way
  // down from the root, which would make the record contain itself.
  const ws::nrbf::Object* Follow(const Value& value, std::string_view what, int index = kNoIndex) {
    const auto* reference = std::get_if<Reference>(&value);
    if (reference == nullptr) {
      Fail(Describe(what, index) + " is not a reference to an object");
      return nullptr;
    }
    // Only objects on the current way down are refused. Two items that refer to the same entry are
    // fine, but an item that refers to its own list or array is a cycle, since both are on the
    // path while the items are read.
    if (std::find(path_.begin(), path_.end(), reference->id) != path_.end()) {
      Fail(Describe(what, index) + " leads back to object " + std::to_string(reference->id) +
           ", a cycle");
      return nullptr;
    }
    const ws::nrbf::Object* object = document_.Find(reference->id);
    if (object == nullptr) Fail(Describe(what, index) + " refers to a missing object");
    return object;
  }

  const ClassObject* FollowClass(const Value& value, std::string_view what, int index = kNoIndex) {
    const ws::nrbf::Object* object = Follow(value, what, index);
    if (object == nullptr) return nullptr;
    const auto* class_object = std::get_if<ClassObject>(object);
    if (class_object == nullptr) Fail(Describe(what, index) + " is not a class object");
    return class_object;
  }

  bool ReadPlayer(const Value& value, PlayerVO& player) {
    if (std::holds_alternative<Null>(value)) return true;  // keeps the fresh levels
    const ClassObject* object = FollowClass(value, kPlayerMember);
    if (object == nullptr) return false;
    if (object->layout->name != kPlayerClass) {
      return Fail("_playerVO is a " + Quoted(object->layout->name) + ", not a PlayerVO");
    }
    return ReadFields(*object, player, kPlayerFields);
  }

  template <typename Entry>
  bool ReadList(const Value& value, std::string_view name,
                std::vector<std::shared_ptr<Entry>>& list) {
    list.clear();
    if (std::holds_alternative<Null>(value)) return true;
    const ClassObject* object = FollowClass(value, name);
    if (object == nullptr) return false;
    if (!IsListOf(object->layout->name, kEntryClass<Entry>)) {
      return Fail(std::string(name) + " is a " + Quoted(object->layout->name) + ", not a list of " +
                  std::string(kEntryClass<Entry>));
    }
    const Value* size_value = object->Member(kSizeMember);
    const auto* size = size_value != nullptr ? std::get_if<std::int32_t>(size_value) : nullptr;
    // The size decides how many items are read, so it must be there and must not be negative
    // before the array is looked at.
    if (size == nullptr || *size < 0) return Fail(std::string(name) + " has no valid _size");
    const Value* items = object->Member(kItemsMember);
    if (items == nullptr) return Fail(std::string(name) + " has no _items");
    if (std::holds_alternative<Null>(*items)) {
      // A null array is accepted for an empty list only; with a size of 0 the error is never set.
      return *size == 0 || Fail(std::string(name) + " has entries but no item array");
    }

    // The value is known to be a reference here, because FollowClass has just followed it. The
    // list is on the path only while its items are read, so the next list starts again from the
    // root alone.
    path_.push_back(std::get_if<Reference>(&value)->id);
    const bool ok = ReadItems(*items, name, *size, list);
    path_.pop_back();
    return ok;
  }

  template <typename Entry>
  bool ReadItems(const Value& items, std::string_view name, std::int32_t size,
                 std::vector<std::shared_ptr<Entry>>& list) {
    const ws::nrbf::Object* object = Follow(items, name);
    if (object == nullptr) return false;
    const auto* array = std::get_if<ArrayObject>(object);
    if (array == nullptr) return Fail(std::string(name) + "._items is not an array");
    // ItemCount is compared, not the vector's length, because one null run stands for several
    // places: five entries and a run of 3 are 6 stored items but 8 places.
    if (array->ItemCount() < size) {
      return Fail(std::string(name) + " claims " + std::to_string(size) +
                  " entries but its array holds " + std::to_string(array->ItemCount()));
    }
    path_.push_back(std::get_if<Reference>(&items)->id);
    // The size comes from the file, so the reservation is also limited by the items really stored.
    list.reserve(std::min<std::size_t>(static_cast<std::size_t>(size), array->items.size()));
    for (std::int32_t i = 0; i < size; ++i) {
      // Every item before this one held one entry, so item i is entry i.
      const Value& item = array->items[static_cast<std::size_t>(i)];
      // Refusing the first null also keeps the index within the vector. With a size of 5 but only
      // two entries followed by a run of 6, the count check passes and the load stops here at item
      // 2, before the index could run past the three stored items.
      if (std::holds_alternative<Null>(item)) return Fail(Describe(name, i) + " is null");
      std::shared_ptr<Entry> entry = ReadEntry<Entry>(item, name, i);
      if (!entry) return false;
      list.push_back(std::move(entry));
    }
    path_.pop_back();
    return true;
  }

  template <typename Entry>
  std::shared_ptr<Entry> ReadEntry(const Value& item, std::string_view list, int index) {
    const ClassObject* object = FollowClass(item, list, index);
    if (object == nullptr) return nullptr;
    if (object->layout->name != kEntryClass<Entry>) {
      Fail(Describe(list, index) + " is a " + Quoted(object->layout->name) + ", not a " +
           std::string(kEntryClass<Entry>));
      return nullptr;
    }
    // An entry listed twice stays one entry, shared as it was when it was saved. The class
    // check above makes the cast safe: each id maps to one class.
    const ObjectId id = std::get<Reference>(item).id;
    // The lookup comes after the class check, so even a repeated entry is compared with the type
    // this list expects.
    if (auto known = entries_.find(id); known != entries_.end()) {
      return std::static_pointer_cast<Entry>(known->second);
    }
    auto entry = std::make_shared<Entry>();
    if (!ReadFields(*object, *entry, FieldsOf<Entry>())) return nullptr;
    // Entered only once every field has been read, so a half-filled entry can never be found here.
    entries_.emplace(id, entry);
    return entry;
  }

  const Document& document_;
  std::string& error_;
  std::vector<ObjectId> path_;  // objects between the root and the one being read
  // Entries already built, by object id. One map serves all the entry types; a shared_ptr<void>
  // still destroys the entry as the type it was made with.
  std::unordered_map<ObjectId, std::shared_ptr<void>> entries_;
};

}  // namespace

// An empty result means failure. The error text is dropped here, and DataManager answers an empty
// result by leaving the old file in place.
std::vector<std::uint8_t> EncodeGameData(const GameData& data) {
  const Document document = GraphBuilder(data).Build();
  std::string error;
  // The graph is built to fit its own layouts, so the writer has nothing to refuse.
  std::optional<std::vector<std::uint8_t>> bytes = ws::nrbf::Write(document, error);
  return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

// Fails in two stages that share the error text: first when the bytes are not a readable object
// graph, then when the graph does not have the shape of a save record.
std::optional<GameData> DecodeGameData(std::span<const std::uint8_t> bytes, std::string& error) {
  std::optional<Document> document = ws::nrbf::Read(bytes, error);
  if (!document) return std::nullopt;
  return RecordDecoder(*document, error).Run();
}
