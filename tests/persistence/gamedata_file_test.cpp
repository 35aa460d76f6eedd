// The save file's bytes: the exact layout the game writes, files from another writer that
// must load with every value, and damaged files that must be refused without harm.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "persistence/GameDataFile.h"
#include "platform/serialization/NrbfBytes.h"

namespace {

using nrbf_test::Bytes;
using nrbf_test::kBoolean;
using nrbf_test::kClass;
using nrbf_test::kInt32;
using nrbf_test::kPrimitive;
using nrbf_test::kString;
using nrbf_test::kSystemClass;
using nrbf_test::ListOf;

// Parallel to kListNames below: index i in both tables names the same list. The tests derive ids
// from that index, list object 4 + i and item array 14 + i, so a new or moved entry shifts the
// expected bytes everywhere.
const std::vector<std::string> kEntryClasses = {
    "TicketFillerVO",      "SecurityChekerVO", "TicketCheckerVO", "TrainCleanerVO",
    "GateTicketCheckerVO", "TrainVO",          "TMUpgradeVO",     "SMUpgradeVO",
    "TicketGUpgradeVO",    "TGUpgradeVO"};
// The order here is the order of the root's last ten members, and the spellings go into the file
// as they stand. Index 5, _trainVOs, pairs with TrainVO and so becomes list 9 with array 19.
const std::vector<std::string> kListNames = {"_ticketFillerVos",
                                             "_securityCheckersVos",
                                             "_ticketChekerVo",
                                             "_traincleanerVos",
                                             "_gateTicketChekersVos",
                                             "_trainVOs",
                                             "_TMVOs",
                                             "_SMUVOS",
                                             "_TicketGVos",
                                             "_TGUVos"};

// A record with every list filled and values that differ field by field.
GameData TypicalRecord(int entries_per_list) {
  GameData data;
  data.isFirstLaunch = false;
  data.isPlayerInside = true;
  data.Money = 123456;
  data.StarCount = 9;
  data.starIndex = 4;
  data.UnlockStarLevel = 3;
  data.currentUnlock = 11;
  *data._playerVO = PlayerVO{7, 3, 2, 5};
  // Works for all ten lists because both the list and the maker are generic. The maker gets the
  // index, so entries of one list differ and a swapped or repeated entry shows up in a comparison.
  auto fill = [entries_per_list](auto& list, auto make) {
    for (int i = 0; i < entries_per_list; ++i) list.push_back(make(i));
  };
  // The initialisers run isBought, id, capacity, Speed. For i = 1 this gives false, 1, 2, 3, four
  // different values, so two members read in the wrong order cannot cancel out.
  fill(data._ticketFillerVos, [](int i) {
    return std::make_shared<TicketFillerVO>(TicketFillerVO{i % 2 == 0, i, i + 1, i + 2});
  });
  fill(data._securityCheckersVos, [](int i) {
    return std::make_shared<SecurityChekerVO>(SecurityChekerVO{true, i, 2 * i, 3});
  });
  fill(data._ticketChekerVo, [](int i) {
    return std::make_shared<TicketCheckerVO>(TicketCheckerVO{false, i, 1, i});
  });
  fill(data._traincleanerVos, [](int i) {
    return std::make_shared<TrainCleanerVO>(TrainCleanerVO{i == 1, i, 0, 4});
  });
  fill(data._gateTicketChekersVos, [](int i) {
    return std::make_shared<GateTicketCheckerVO>(GateTicketCheckerVO{true, i, i, i});
  });
  // Entry 1 gets SpeedLevel 2 (i + 1), a value the clone test expects by number.
  fill(data._trainVOs, [](int i) {
    return std::make_shared<TrainVO>(TrainVO{i, i + 3, i + 1, i == 0});
  });
  fill(data._TMVOs, [](int i) {
    return std::make_shared<TMUpgradeVO>(TMUpgradeVO{i, 1, 2, true});
  });
  fill(data._SMUVOS, [](int i) {
    return std::make_shared<SMUpgradeVO>(SMUpgradeVO{i, 0, i, false});
  });
  fill(data._TicketGVos, [](int i) {
    return std::make_shared<TicketGUpgradeVO>(TicketGUpgradeVO{i, 5, 5, i % 2 == 1});
  });
  fill(data._TGUVos, [](int i) {
    return std::make_shared<TGUpgradeVO>(TGUpgradeVO{i, 2, 8, true});
  });
  return data;
}

// The root GameData record exactly as the layout describes it, before its values.
void RootRecordHeader(Bytes& b) {
  // Object id 1 is the id the stream header names as root. The count 18 is the eight members named
  // below plus the ten lists.
  b.U8(5).I32(1).Str("GameData").I32(18);
  for (const char* name : {"isFirstLaunch", "isPlayerInside", "Money", "StarCount", "starIndex",
                           "UnlockStarLevel", "currentUnlock", "_playerVO"}) {
    b.Str(name);
  }
  for (const std::string& name : kListNames) b.Str(name);
  // The type tags of all members come first, 7 + 1 + 10 = 18 in member order. Only after them
  // comes the extra type information, again in member order.
  for (int i = 0; i < 7; ++i) b.U8(kPrimitive);
  b.U8(kClass);
  for (int i = 0; i < 10; ++i) b.U8(kSystemClass);
  // One primitive type for each of the seven primitive tags above: two booleans, then five int32.
  b.U8(kBoolean).U8(kBoolean);
  for (int i = 0; i < 5; ++i) b.U8(kInt32);
  // A class tag carries a class name and a library id, whereas the list types after it carry a
  // name alone.
  b.Str("PlayerVO").I32(2);
  for (const std::string& entry : kEntryClasses) b.Str(ListOf(entry));
  // The library id of GameData itself closes the record's description. The member values must
  // follow directly, and the caller writes them.
  b.I32(2);
}

TEST(GameDataFileTest, SmallRecordEncodesToTheExactLayout) {
  // Every list but one stays empty, so the whole file is short enough to write out by hand while
  // still covering a filled list, an empty list and one entry.
  GameData data;
  data.isFirstLaunch = false;
  data.isPlayerInside = true;
  data.Money = 1234;
  data.StarCount = 5;
  data.starIndex = 1;
  data.UnlockStarLevel = 2;
  data.currentUnlock = 7;
  *data._playerVO = PlayerVO{0, 3, 4, 1};
  data._ticketFillerVos.push_back(std::make_shared<TicketFillerVO>(TicketFillerVO{true, 0, 2, 3}));

  Bytes b;
  // The header is 17 bytes: one record type byte and four int32 values, the first of which is the
  // root's object id.
  b.U8(0x00).I32(1).I32(-1).I32(1).I32(0);
  // Defines library id 2, which the class records below refer to, so it has to come before them.
  b.U8(0x0C).I32(2).Str("Whistlestop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  RootRecordHeader(b);
  // Values stand in member order without names. Objects are not nested here: the root holds only
  // reference 3 for the player and 4 to 13 for the lists, and the objects follow later.
  b.U8(0).U8(1).I32(1234).I32(5).I32(1).I32(2).I32(7).Ref(3);
  for (int list_id = 4; list_id <= 13; ++list_id) b.Ref(list_id);
  b.IntClass(3, "PlayerVO", {"id", "capacityLevel", "SpeedLevel", "skin"})
      .I32(0)
      .I32(3)
      .I32(4)
      .I32(1);
  // The ids go by level: root 1, player 3, lists 4 to 13, arrays 14 to 23, then entries from 24.
  // Writing all lists before any array is part of the layout being checked.
  for (int i = 0; i < 10; ++i) {
    const int size = i == 0 ? 1 : 0;
    // The two numbers are _size and _version. Both equal the number of adds, so 1 and 1 for the
    // first list and 0 and 0 for the others.
    b.ListClass(4 + i, kEntryClasses[i]).Ref(14 + i).I32(size).I32(size);
  }
  // One entry gives the first add's capacity of 4: a reference and a run of three nulls.
  b.ClassArray(14, 4, "TicketFillerVO").Ref(24).NullRun(3);
  // An empty list still has its own array object, of length 0 and with no elements after it.
  for (int i = 1; i < 10; ++i) b.ClassArray(14 + i, 0, kEntryClasses[i]);
  // 24 is the first id after the ten arrays. As the first of its class, the entry carries member
  // names and types in full.
  b.U8(5).ClassInfo(24, "TicketFillerVO", {"isBought", "id", "capacity", "Speed"});
  b.U8(kPrimitive).U8(kPrimitive).U8(kPrimitive).U8(kPrimitive);
  b.U8(kBoolean).U8(kInt32).U8(kInt32).U8(kInt32).I32(2);
  b.U8(1).I32(0).I32(2).I32(3);
  b.End();

  const std::vector<std::uint8_t> bytes = EncodeGameData(data);
  // Passing both end iterators keeps the scan within the shorter sequence when the lengths differ.
  // The offset is only for the message; the comparison below decides the test.
  auto [ours, theirs] = std::mismatch(bytes.begin(), bytes.end(), b.data.begin(), b.data.end());
  EXPECT_EQ(bytes, b.data) << "first difference at byte " << (ours - bytes.begin());
}

TEST(GameDataFileTest, ListsGrowLikeDotNetAndLaterEntriesReuseTheFirstLayout) {
  GameData data;
  for (int i = 0; i < 5; ++i)
    data._trainVOs.push_back(std::make_shared<TrainVO>(TrainVO{i, i, 0, false}));
  const std::vector<std::uint8_t> bytes = EncodeGameData(data);
  // The _trainVOs list is id 9, its array id 19 of capacity 8 (4, doubled once), its entries
  // ids 24 to 28: the first with its members, the rest ClassWithId naming 24.
  Bytes array;
  // Five references and a run of three nulls fill the 8 slots. The ids start at 24 because the
  // other nine lists are empty and add no entries.
  array.ClassArray(19, 8, "TrainVO").Ref(24).Ref(25).Ref(26).Ref(27).Ref(28).NullRun(3);
  Bytes list;
  list.ListClass(9, "TrainVO").Ref(19).I32(5).I32(5);
  Bytes reused;
  // Entry i = 1 has id 1, capacityLevel 1, SpeedLevel 0 and isSpecial false. The record gives its
  // own id, then the id of the object whose layout it borrows, then bare values.
  reused.ClassWithId(25, 24).I32(1).I32(1).I32(0).U8(0);
  // Looks for each part as one unbroken run of bytes anywhere in the file, so this test checks the
  // records' content but not their position.
  auto contains = [&bytes](const Bytes& part) {
    return std::search(bytes.begin(), bytes.end(), part.data.begin(), part.data.end()) !=
           bytes.end();
  };
  EXPECT_TRUE(contains(array)) << "item array of length 8 ending in a run of 3 nulls";
  EXPECT_TRUE(contains(list)) << "list with _size 5 and _version 5";
  EXPECT_TRUE(contains(reused)) << "second entry as ClassWithId";
}

TEST(GameDataFileTest, RecordSurvivesASaveAndLoad) {
  // The counts sit around the capacity steps: no array slots at 0, nulls left over at 1, exactly
  // full at 4, and just past a doubling at 5 (capacity 8) and 9 (capacity 16).
  for (int entries : {0, 1, 4, 5, 9}) {
    GameData data = TypicalRecord(entries);
    std::string error;
    auto loaded = DecodeGameData(EncodeGameData(data), error);
    ASSERT_TRUE(loaded) << entries << " entries per list: " << error;
    // Loading builds new entry objects, so this equality has to compare the entries' values, not
    // their pointers.
    EXPECT_EQ(*loaded, data) << entries << " entries per list";
  }
  std::string error;
  // A default record has to come back with its defaults, which differ from plain zeros:
  // isFirstLaunch is true and Money is kFreshMoney.
  auto fresh = DecodeGameData(EncodeGameData(GameData{}), error);
  ASSERT_TRUE(fresh) << error;
  EXPECT_TRUE(fresh->isFirstLaunch);
  EXPECT_EQ(fresh->Money, GameData::kFreshMoney);
  EXPECT_EQ(*fresh, GameData{});
}

TEST(GameDataFileTest, EntryListedTwiceStaysOneSharedEntry) {
  GameData data;
  auto entry = std::make_shared<TMUpgradeVO>(TMUpgradeVO{0, 4, 4, true});
  // Both slots hold the same pointer, so the file should hold one object referenced twice.
  data._TMVOs = {entry, entry};
  std::string error;
  auto loaded = DecodeGameData(EncodeGameData(data), error);
  ASSERT_TRUE(loaded) << error;
  ASSERT_EQ(loaded->_TMVOs.size(), 2u);
  // Compares the shared pointers themselves. Two separate entries with equal values would fail
  // here, which is why the values get their own check on the next line.
  EXPECT_EQ(loaded->_TMVOs[0], loaded->_TMVOs[1]);
  EXPECT_EQ(*loaded->_TMVOs[0], *entry);
}

TEST(GameDataFileTest, CloneCopiesEntriesWhileCopyingShares) {
  GameData data = TypicalRecord(2);
  // A plain copy copies the shared pointers, so a later change to an entry of data is seen through
  // it too. Clone makes new entries and a new player.
  GameData shared = data;
  GameData clone = data.Clone();
  data._trainVOs[1]->SpeedLevel = 99;
  data._playerVO->skin = 42;
  EXPECT_EQ(shared._trainVOs[1]->SpeedLevel, 99);
  // 2 is what TypicalRecord gave entry 1 (i + 1), so the clone kept the value from before the
  // change.
  EXPECT_EQ(clone._trainVOs[1]->SpeedLevel, 2);
  EXPECT_EQ(clone._playerVO->skin, 5);
  EXPECT_FALSE(clone == data);
}

// Another writer's file: the root last, objects referenced before they appear, its own ids
// and library text, members in another order, a member we do not know and one missing,
// _size shorter than the references in the array, and bytes after MessageEnd.
TEST(GameDataFileTest, FileFromAnotherWriterLoadsWithEveryValue) {
  Bytes b;
  // Root id 100 and library id 7 show that the reader must follow the ids in the file and not
  // expect the 1 and 2 that the game writes.
  b.Header(100).Library(7, "Whistlestop, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null");
  // _trainVOs: list 50 whose array 60 comes after its entries.
  b.ListClass(50, "TrainVO", 7).Ref(60).I32(3).I32(17);
  // Values have to be matched by name here: the order differs from the game's, and "colour" is a
  // member the game does not have but whose four bytes must still be read past.
  b.U8(5).ClassInfo(70, "TrainVO", {"SpeedLevel", "isSpecial", "colour", "id", "capacityLevel"});
  b.U8(kPrimitive).U8(kPrimitive).U8(kPrimitive).U8(kPrimitive).U8(kPrimitive);
  b.U8(kInt32).U8(kBoolean).U8(kInt32).U8(kInt32).U8(kInt32).I32(7);
  // Read in the order declared above: SpeedLevel 6, isSpecial true, colour skipped, id 0,
  // capacityLevel 2. That is the expected TrainVO{0, 2, 6, true}.
  b.I32(6).U8(1).I32(0xFF00).I32(0).I32(2);
  b.ClassWithId(71, 70).I32(1).U8(0).I32(0).I32(1).I32(5);
  b.ClassWithId(72, 70).I32(3).U8(1).I32(0).I32(2).I32(0);
  // Six slots hold four references and two nulls, but _size is 3. Slot 3 refers to string 90,
  // which is no TrainVO, so the load succeeds only if slots past _size are left alone.
  b.ClassArray(60, 6, "TrainVO", 7).Ref(70).Ref(71).Ref(72).Ref(90).NullRun(2);
  b.U8(6).I32(90).Str("not an entry, and past _size");
  // The root, with its player and a ticket-filler list still to come.
  b.U8(5).ClassInfo(
      100, "GameData",
      {"_trainVOs", "Money", "_playerVO", "note", "isFirstLaunch", "StarCount", "UnlockStarLevel",
       "currentUnlock", "isPlayerInside", "_ticketFillerVos", "_TGUVos"});
  // Eleven tags for the eleven names above. starIndex and eight of the ten lists are not among
  // them or are null, and must come out as their defaults.
  b.U8(kSystemClass).U8(kPrimitive).U8(kClass).U8(kString).U8(kPrimitive).U8(kPrimitive);
  b.U8(kPrimitive).U8(kPrimitive).U8(kPrimitive).U8(kSystemClass).U8(kSystemClass);
  // The extra type information skips "note", because a string tag has none. One entry too many
  // here would shift every value after it.
  b.Str(ListOf("TrainVO", "Whistlestop")).U8(kInt32).Str("PlayerVO").I32(7).U8(kBoolean);
  b.U8(kInt32).U8(kInt32).U8(kInt32).U8(kBoolean);
  b.Str(ListOf("TicketFillerVO", "Whistlestop")).Str(ListOf("TGUpgradeVO", "Whistlestop")).I32(7);
  // The values follow the root's own member order: list 50, Money 987, player 40, the note as a
  // string record in place, isFirstLaunch false, StarCount 12, UnlockStarLevel 3, currentUnlock
  // 21.
  b.Ref(50).I32(987).Ref(40).U8(6).I32(91).Str("saved by hand").U8(0).I32(12).I32(3).I32(21);
  b.U8(1).Ref(51).Null();
  // The player record leaves out id, which therefore stays 0 in the expected PlayerVO{0, 8, 6, 2}.
  b.IntClass(40, "PlayerVO", {"skin", "SpeedLevel", "capacityLevel"}, 7).I32(2).I32(6).I32(8);
  b.ListClass(51, "TicketFillerVO", 7).Ref(61).I32(1).I32(1);
  b.ClassArray(61, 1, "TicketFillerVO", 7).Ref(80);
  b.U8(5).ClassInfo(80, "TicketFillerVO", {"Speed", "capacity", "id", "isBought"});
  b.U8(kPrimitive).U8(kPrimitive).U8(kPrimitive).U8(kPrimitive);
  b.U8(kInt32).U8(kInt32).U8(kInt32).U8(kBoolean).I32(7);
  b.I32(4).I32(3).I32(0).U8(1);
  b.End().Str("trailing bytes that a real file may carry");

  std::string error;
  auto loaded = DecodeGameData(b.data, error);
  ASSERT_TRUE(loaded) << error;
  // Starts from a default record, so whatever the file leaves out is expected to hold its default.
  GameData expected;
  expected.isFirstLaunch = false;
  expected.isPlayerInside = true;
  expected.Money = 987;
  expected.StarCount = 12;
  expected.UnlockStarLevel = 3;
  expected.currentUnlock = 21;
  *expected._playerVO = PlayerVO{0, 8, 6, 2};
  expected._trainVOs = {std::make_shared<TrainVO>(TrainVO{0, 2, 6, true}),
                        std::make_shared<TrainVO>(TrainVO{1, 5, 1, false}),
                        std::make_shared<TrainVO>(TrainVO{2, 0, 3, true})};
  expected._ticketFillerVos = {std::make_shared<TicketFillerVO>(TicketFillerVO{true, 0, 3, 4})};
  EXPECT_EQ(*loaded, expected);
}

// One refused file. The reason ties a case to the check meant to catch it, so that it cannot pass
// merely because some earlier check failed.
struct Damage {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string reason = "";  // a piece of the error text; empty where any reason will do
};

// `bytes` with the `nth` occurrence of `from` overwritten by `to`.
std::vector<std::uint8_t> Replaced(std::vector<std::uint8_t> bytes, std::string_view from,
                                   std::string_view to, int nth = 0) {
  auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  // nth counts from zero. Each search starts one byte after the last match, so overlapping matches
  // count as well.
  for (int i = 0; i < nth && at != bytes.end(); ++i) {
    at = std::search(at + 1, bytes.end(), from.begin(), from.end());
  }
  // If the pattern is gone, say after a layout change, the bytes would stay undamaged. Failing
  // here points at the case itself and not at the decoder.
  EXPECT_NE(at, bytes.end()) << from;
  // Overwrites in place without resizing, so both texts should have the same length; otherwise the
  // string's length prefix would no longer fit.
  if (at != bytes.end()) std::copy(to.begin(), to.end(), at);
  return bytes;
}

// A root holding only a `_playerVO` member whose value the caller writes.
Bytes PlayerOnlyRoot() {
  Bytes b;
  b.Header(1).Library(2);
  // The first 2 is the library of the member's type PlayerVO, the second the library of GameData.
  // The root's single value comes next.
  b.U8(5).ClassInfo(1, "GameData", {"_playerVO"}).U8(kClass).Str("PlayerVO").I32(2).I32(2);
  return b;
}

// A root holding only `_trainVOs` as list 3; the caller writes the list's values on.
Bytes TrainListRoot() {
  Bytes b;
  b.Header(1).Library(2);
  b.U8(5).ClassInfo(1, "GameData", {"_trainVOs"}).U8(kSystemClass).Str(ListOf("TrainVO")).I32(2);
  // The reference is the root's only value. The list object follows at once and still needs its
  // items reference, _size and _version, in that order.
  b.Ref(3).ListClass(3, "TrainVO");
  return b;
}

std::vector<Damage> DamagedFiles() {
  const std::vector<std::uint8_t> good = EncodeGameData(TypicalRecord(5));
  std::vector<Damage> cases;
  // 17 is the length of the header, so 16 cuts inside it and 17 just after it. The last cut drops
  // only the final byte.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{17},
                          std::size_t{100}, good.size() / 2, good.size() - 1}) {
    cases.push_back({"cut at " + std::to_string(cut),
                     std::vector<std::uint8_t>(good.begin(), good.begin() + cut)});
  }
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  for (int i = 0; i < 4; ++i) {
    std::vector<std::uint8_t> noise(64 + 100 * i);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    cases.push_back({"random bytes " + std::to_string(i), noise});
    // Keeps the real 17-byte header, so the reader gets past it and meets the noise where records
    // are expected.
    std::vector<std::uint8_t> headed(good.begin(), good.begin() + 17);
    headed.insert(headed.end(), noise.begin(), noise.end());
    cases.push_back({"random bytes after a header " + std::to_string(i), headed});
  }
  cases.push_back({"wrong root class", Replaced(good, "GameData", "GameDatu"), "not a GameData"});
  // The first occurrence is the root's member type, the second the list object's class.
  cases.push_back({"list of the wrong class",
                   Replaced(good, "List`1[[TrainVO", "List`1[[TrainVQ", 1),
                   "not a list of TrainVO"});
  // The leading 7 is the name's length and the trailing 4 the low byte of the member count.
  // Together they pick out the entry's class record and pass over the other places where the name
  // TrainVO stands.
  cases.push_back({"entry of the wrong class", Replaced(good, "\x07TrainVO\x04", "\x07TrainVQ\x04"),
                   "is a 'TrainVQ'"});
  // Put in at offset 17, the byte stands where the first record after the header should begin.
  // 0x16 is 22, the number in the expected message.
  cases.push_back({"unknown record type",
                   [&] {
                     auto bytes = good;
                     bytes.insert(bytes.begin() + 17, 0x16);
                     return bytes;
                   }(),
                   "unknown record type 22"});
  // The length is stored seven bits per byte, low bits first: four bytes of 0xFF give 28 one bits
  // and 0x07 adds three more, 2147483647 in all, with no text behind it.
  cases.push_back(
      {"huge string length",
       Bytes().Header(1).U8(12).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).data,
       "library record"});
  cases.push_back({"huge member count",
                   Bytes().Header(1).Library(2).U8(5).I32(1).Str("GameData").I32(0x7FFFFFFF).data,
                   "claims 2147483647 members"});
  // A few bytes claim over two billion slots, and the null run covers them all, so the counts
  // agree with each other. What must stop the load is that an entry within _size is null.
  cases.push_back({"huge _size over a huge null run",
                   TrainListRoot()
                       .Ref(4)
                       .I32(0x7FFFFFFF)
                       .I32(0)
                       .ClassArray(4, 0x7FFFFFFF, "TrainVO")
                       .NullRun(0x7FFFFFFF)
                       .End()
                       .data,
                   "is null"});
  // _size 3 over an array of 2 would read past its end, so the count has to be checked against the
  // array.
  cases.push_back(
      {"_size past the array",
       TrainListRoot().Ref(4).I32(3).I32(0).ClassArray(4, 2, "TrainVO").NullRun(2).End().data,
       "claims 3 entries"});
  cases.push_back(
      {"negative _size", TrainListRoot().Null().I32(-1).I32(0).End().data, "no valid _size"});
  // The list's items reference is 3, the list's own id. Following references without noting the
  // objects already being read would never end.
  cases.push_back({"list items that are the list itself",
                   TrainListRoot().Ref(3).I32(0).I32(0).End().data, "a cycle"});
  cases.push_back(
      {"list items that are the root", TrainListRoot().Ref(1).I32(0).I32(0).End().data, "a cycle"});
  cases.push_back({"player that is the root", PlayerOnlyRoot().Ref(1).End().data, "a cycle"});
  cases.push_back({"reference to a missing id", PlayerOnlyRoot().Ref(99).End().data, "object 99"});
  // Both records are well formed alone. Only the second use of id 3 is wrong, since a reference to
  // 3 would then be ambiguous.
  cases.push_back({"repeated id",
                   PlayerOnlyRoot()
                       .Ref(3)
                       .IntClass(3, "PlayerVO", {"id"})
                       .I32(1)
                       .IntClass(3, "PlayerVO", {"id"})
                       .I32(2)
                       .End()
                       .data,
                   "appears twice"});
  cases.push_back({"player of the wrong class",
                   PlayerOnlyRoot().Ref(3).IntClass(3, "TrainVO", {"id"}).I32(1).End().data,
                   "not a PlayerVO"});
  // The name skin is right but its declared type is boolean, one byte where the player needs an
  // int32.
  cases.push_back({"member of the wrong type",
                   PlayerOnlyRoot()
                       .Ref(3)
                       .U8(5)
                       .ClassInfo(3, "PlayerVO", {"skin"})
                       .U8(kPrimitive)
                       .U8(kBoolean)
                       .I32(2)
                       .U8(1)
                       .End()
                       .data,
                   "not an int32"});
  // No class record with id 77 came before, so there is no layout to say how many bytes the values
  // take.
  cases.push_back({"ClassWithId naming unknown metadata",
                   PlayerOnlyRoot().Ref(3).ClassWithId(3, 77).I32(0).End().data, "metadata 77"});
  // The same bytes as the last cut above, here with the reason pinned down.
  cases.push_back({"no MessageEnd", std::vector<std::uint8_t>(good.begin(), good.end() - 1),
                   "before MessageEnd"});
  return cases;
}

TEST(GameDataFileTest, DamagedFilesAreRefusedWithAReason) {
  for (const Damage& damage : DamagedFiles()) {
    std::string error;
    auto loaded = DecodeGameData(damage.bytes, error);
    EXPECT_FALSE(loaded) << damage.name << " was accepted";
    EXPECT_FALSE(error.empty()) << damage.name << " gave no reason";
    // Finding an empty string succeeds at position 0, so cases without a reason pass this line and
    // rest on the two checks before it.
    EXPECT_NE(error.find(damage.reason), std::string::npos)
        << damage.name << " was refused for another reason: " << error;
  }
}

}  // namespace
