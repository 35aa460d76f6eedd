/*
 * Pairs the name of each bool, int and list member with a pointer to that member, so generic code
 * can walk a record without naming its fields. AddMembers turns the field arrays into class
 * layouts, and ForEachList walks the list table for RootLayout. A layout is built on the first
 * call of its function, kept in a local static and shared as a pointer to const. The order of a
 * table becomes the order of the layout's members, and an NRBF object's values follow that order
 * with no names beside them, so values have to be supplied in table order.
 */
#pragma once
// Which classes and members the save file holds and how each maps onto GameData: one table
// drives the writer's layouts and the reader's match by name.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "persistence/GameData.h"
#include "persistence/GameDataFile.h"
#include "platform/serialization/nrbf/Document.h"

namespace save_schema {

using ws::nrbf::ClassLayout;
using ws::nrbf::MemberType;
using ws::nrbf::ObjectId;
using ws::nrbf::PrimitiveType;
using LayoutPtr = std::shared_ptr<const ClassLayout>;

// Ids inside the graph handed to the writer; the writer numbers the stream itself.
constexpr ObjectId kRootId = 1;
constexpr ObjectId kLibraryId = 2;
// Ids 1 and 2 belong to the root and the library, so the other objects count up from 3 and cannot
// clash with them.
constexpr ObjectId kFirstObjectId = 3;

constexpr std::string_view kRootClass = "GameData";
constexpr std::string_view kPlayerClass = "PlayerVO";
constexpr std::string_view kPlayerMember = "_playerVO";
// A list's class names its element class: List`1[[TicketFillerVO, <library>]].
constexpr std::string_view kListClassPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kListClassSuffix = "]]";
constexpr std::string_view kItemsMember = "_items";
constexpr std::string_view kSizeMember = "_size";
constexpr std::string_view kVersionMember = "_version";
// A .NET list's capacity on its first add; it doubles whenever it fills up.
constexpr int kFirstListCapacity = 4;

// One bool or int32 field of a record, by the member name the file gives it.
template <typename Record>
struct Field {
  // Exactly one of the two pointers is set, and it also tells the type: AddMembers takes a
  // non-null `flag` as Boolean and anything else as Int32. Flag and Number keep this rule, so
  // build entries through them.
  std::string_view name;
  bool Record::*flag = nullptr;
  int Record::*number = nullptr;
};

// Record is deduced from the member pointer, so a table line needs no template argument, and
// naming a member that is not a bool fails to compile.
template <typename Record>
constexpr Field<Record> Flag(std::string_view name, bool Record::*member) {
  return {name, member, nullptr};
}
template <typename Record>
constexpr Field<Record> Number(std::string_view name, int Record::*member) {
  return {name, nullptr, member};
}

// Plain values alone; RootLayout adds the player and then the lists behind them.
constexpr std::array kRootFields{
    Flag("isFirstLaunch", &GameData::isFirstLaunch),
    Flag("isPlayerInside", &GameData::isPlayerInside),
    Number("Money", &GameData::Money),
    Number("StarCount", &GameData::StarCount),
    Number("starIndex", &GameData::starIndex),
    Number("UnlockStarLevel", &GameData::UnlockStarLevel),
    Number("currentUnlock", &GameData::currentUnlock),
};

constexpr std::array kPlayerFields{
    Number("id", &PlayerVO::id),
    Number("capacityLevel", &PlayerVO::capacityLevel),
    Number("SpeedLevel", &PlayerVO::SpeedLevel),
    Number("skin", &PlayerVO::skin),
};

// A template because the entry classes are separate types with the same member names; the pointers
// must belong to the very class being described.
template <typename Entry>
inline constexpr std::array kHireFields{
    Flag("isBought", &Entry::isBought),
    Number("id", &Entry::id),
    Number("capacity", &Entry::capacity),
    Number("Speed", &Entry::Speed),
};

template <typename Entry>
inline constexpr std::array kUpgradeFields{
    Number("id", &Entry::id),
    Number("capacityLevel", &Entry::capacityLevel),
    Number("SpeedLevel", &Entry::SpeedLevel),
    Flag("isSpecial", &Entry::isSpecial),
};

// Picks the table by shape: an entry with an `isBought` member gets the hire fields, any other the
// upgrade fields. The branch not taken is discarded, so its missing members are no error. A new
// entry class that fits neither table fails to compile here.
template <typename Entry>
constexpr const auto& FieldsOf() {
  if constexpr (requires { &Entry::isBought; }) {
    return kHireFields<Entry>;
  } else {
    return kUpgradeFields<Entry>;
  }
}

// An entry class needs its own specialization below. The general form compiles for any type, so a
// forgotten one is not reported by the compiler.
template <typename Entry>
inline constexpr std::string_view kEntryClass = "";
template <>
inline constexpr std::string_view kEntryClass<TicketFillerVO> = "TicketFillerVO";
template <>
inline constexpr std::string_view kEntryClass<SecurityChekerVO> = "SecurityChekerVO";
template <>
inline constexpr std::string_view kEntryClass<TicketCheckerVO> = "TicketCheckerVO";
template <>
inline constexpr std::string_view kEntryClass<TrainCleanerVO> = "TrainCleanerVO";
template <>
inline constexpr std::string_view kEntryClass<GateTicketCheckerVO> = "GateTicketCheckerVO";
template <>
inline constexpr std::string_view kEntryClass<TrainVO> = "TrainVO";
template <>
inline constexpr std::string_view kEntryClass<TMUpgradeVO> = "TMUpgradeVO";
template <>
inline constexpr std::string_view kEntryClass<SMUpgradeVO> = "SMUpgradeVO";
template <>
inline constexpr std::string_view kEntryClass<TicketGUpgradeVO> = "TicketGUpgradeVO";
template <>
inline constexpr std::string_view kEntryClass<TGUpgradeVO> = "TGUpgradeVO";

template <typename Entry>
struct ListField {
  using EntryType = Entry;
  std::string_view name;
  // The elements are shared pointers, so two references to one entry in the stream can become two
  // pointers to the same object.
  std::vector<std::shared_ptr<Entry>> GameData::*list;
};

// The ten lists in declared order.
constexpr std::tuple kListFields{
    ListField<TicketFillerVO>{"_ticketFillerVos", &GameData::_ticketFillerVos},
    ListField<SecurityChekerVO>{"_securityCheckersVos", &GameData::_securityCheckersVos},
    ListField<TicketCheckerVO>{"_ticketChekerVo", &GameData::_ticketChekerVo},
    ListField<TrainCleanerVO>{"_traincleanerVos", &GameData::_traincleanerVos},
    ListField<GateTicketCheckerVO>{"_gateTicketChekersVos", &GameData::_gateTicketChekersVos},
    ListField<TrainVO>{"_trainVOs", &GameData::_trainVOs},
    ListField<TMUpgradeVO>{"_TMVOs", &GameData::_TMVOs},
    ListField<SMUpgradeVO>{"_SMUVOS", &GameData::_SMUVOS},
    ListField<TicketGUpgradeVO>{"_TicketGVos", &GameData::_TicketGVos},
    ListField<TGUpgradeVO>{"_TGUVos", &GameData::_TGUVos},
};

// Taken from the tuple, so it follows when a list is added or removed.
inline constexpr std::size_t kListCount = std::tuple_size_v<decltype(kListFields)>;

// Calls `fn` on each list field in order while it returns true.
template <typename Fn>
bool ForEachList(Fn&& fn) {
  // The && fold stops at the first false: if `fn` fails on the third list, the later ones are not
  // visited and the result is false. True means that every list was visited.
  return std::apply([&fn](const auto&... field) { return (fn(field) && ...); }, kListFields);
}

// ---- Class layouts, built once: they name every class and member of the file. ----

inline std::string ListClassName(std::string_view entry_class) {
  // The element class is written with its library after a comma and a space, the .NET form of a
  // full type name. The inner pair of brackets encloses that one type argument.
  std::string name(kListClassPrefix);
  name.append(entry_class).append(", ").append(kGameLibraryName).append(kListClassSuffix);
  return name;
}

// Names and types are appended in step, so index i in one vector belongs to index i in the other;
// anything added to a layout by hand must push to both.
template <typename Record, std::size_t N>
void AddMembers(ClassLayout& layout, const std::array<Field<Record>, N>& fields) {
  for (const Field<Record>& field : fields) {
    layout.member_names.emplace_back(field.name);
    layout.member_types.push_back(MemberType::Primitive(
        field.flag != nullptr ? PrimitiveType::Boolean : PrimitiveType::Int32));
  }
}

template <typename Record, std::size_t N>
LayoutPtr RecordLayout(std::string_view name, const std::array<Field<Record>, N>& fields) {
  auto layout = std::make_shared<ClassLayout>();
  layout->name = name;
  layout->library_id = kLibraryId;
  AddMembers(*layout, fields);
  return layout;
}

// Member order is the seven plain fields, the player, then the lists in the order of kListFields.
inline const LayoutPtr& RootLayout() {
  static const LayoutPtr layout = [] {
    auto root = std::make_shared<ClassLayout>();
    root->name = kRootClass;
    root->library_id = kLibraryId;
    AddMembers(*root, kRootFields);
    root->member_names.emplace_back(kPlayerMember);
    root->member_types.push_back(MemberType::Class(std::string(kPlayerClass), kLibraryId));
    ForEachList([&root](const auto& field) {
      using Entry = typename std::decay_t<decltype(field)>::EntryType;
      root->member_names.emplace_back(field.name);
      // The list class comes from .NET itself, so it carries no library id; the game's library
      // appears just inside the class name.
      root->member_types.push_back(MemberType::SystemClass(ListClassName(kEntryClass<Entry>)));
      // ForEachList would stop at a false, leaving the remaining lists out of the layout.
      return true;
    });
    // Converts to the pointer-to-const type, so the layout cannot be altered through the shared
    // pointer.
    return LayoutPtr(std::move(root));
  }();
  return layout;
}

inline const LayoutPtr& PlayerLayout() {
  static const LayoutPtr layout = RecordLayout(kPlayerClass, kPlayerFields);
  return layout;
}

// One static per entry type: every object of a class shares the same layout pointer.
template <typename Entry>
const LayoutPtr& EntryLayout() {
  static const LayoutPtr layout = RecordLayout(kEntryClass<Entry>, FieldsOf<Entry>());
  return layout;
}

// The type of a single entry. ListLayout describes the array of them by adding "[]" to the same
// class name.
template <typename Entry>
const MemberType& ItemType() {
  static const MemberType type = MemberType::Class(std::string(kEntryClass<Entry>), kLibraryId);
  return type;
}

template <typename Entry>
const LayoutPtr& ListLayout() {
  static const LayoutPtr layout = [] {
    auto list = std::make_shared<ClassLayout>();
    list->name = ListClassName(kEntryClass<Entry>);
    list->is_system = true;
    list->member_names = {std::string(kItemsMember), std::string(kSizeMember),
                          std::string(kVersionMember)};
    // The array type carries the game's library id although the list around it is a system class,
    // because its element class lives in that library.
    list->member_types = {MemberType::Class(std::string(kEntryClass<Entry>) + "[]", kLibraryId),
                          MemberType::Primitive(PrimitiveType::Int32),
                          MemberType::Primitive(PrimitiveType::Int32)};
    return LayoutPtr(std::move(list));
  }();
  return layout;
}

}  // namespace save_schema
