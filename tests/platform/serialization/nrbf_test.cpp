// The general NRBF writer and reader: a graph survives a trip through bytes, ids and layout
// come out as a .NET writer gives them, the reader takes other writers' record forms, and
// malformed streams are refused with a reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/serialization/NrbfBytes.h"
#include "platform/serialization/nrbf/Reader.h"
#include "platform/serialization/nrbf/Writer.h"

namespace ws::nrbf {
namespace {

using nrbf_test::Bytes;

// Finds the needle as one unbroken run at whatever offset, so a short pattern proves less than one
// that carries a record's type byte, id and length.
bool Contains(const std::vector<std::uint8_t>& haystack, const std::vector<std::uint8_t>& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
         haystack.end();
}

// A yard with two cars that point at each other and back at the yard, a boxed primitive, a
// primitive array, an object array with a long null run and a shared string, and an object
// nothing refers to. The graph ids are arbitrary on purpose.
Document YardGraph() {
  Document doc;
  doc.root_id = 50;
  doc.libraries[10] = "Depot, Version=1.0.0.0";
  auto car = std::make_shared<ClassLayout>();
  car->name = "Depot.Car";
  car->library_id = 10;
  car->member_names = {"number", "next"};
  // Names, types and values are matched by position: the first type belongs to "number", and a
  // car's values must come in the same order.
  car->member_types = {MemberType::Primitive(PrimitiveType::Int32),
                       MemberType::Class("Depot.Car", 10)};
  auto yard = std::make_shared<ClassLayout>();
  yard->name = "Depot.Yard";
  yard->library_id = 10;
  yard->member_names = {"open", "count", "weight", "name",  "lead",
                        "tail", "boxed", "codes",  "slots", "nothing"};
  yard->member_types = {MemberType::Primitive(PrimitiveType::Boolean),
                        MemberType::Primitive(PrimitiveType::Int32),
                        MemberType::Primitive(PrimitiveType::Double),
                        MemberType::String(),
                        MemberType::Class("Depot.Car", 10),
                        MemberType::Class("Depot.Car", 10),
                        MemberType::Object(),
                        MemberType::PrimitiveArray(PrimitiveType::Int32),
                        MemberType::ObjectArray(),
                        MemberType::Class("Depot.Car", 10)};
  // The name is held inline rather than as a Reference, so the writer has to give it an id of its
  // own. "boxed" is declared Object, so the stream must carry the value's primitive type next to
  // it.
  doc.objects[50] = ClassObject{
      yard,
      {true, std::int32_t{-7}, 2.5, std::string("North yard"), Reference{60}, Reference{61},
       std::int64_t{1234567890123}, Reference{70}, Reference{71}, Null{}}};
  // 60 points to 61 and 61 back to 50, which closes a loop. Following references without marking
  // the objects already met would not end here.
  doc.objects[60] = ClassObject{car, {std::int32_t{1}, Reference{61}}};
  doc.objects[61] = ClassObject{car, {std::int32_t{2}, Reference{50}}};
  ArrayObject codes;
  codes.lengths = {3};
  codes.item_type = MemberType::Primitive(PrimitiveType::Int32);
  codes.items = {std::int32_t{5}, std::int32_t{6}, std::int32_t{7}};
  doc.objects[70] = codes;
  ArrayObject slots;
  // 303 counts items, not entries in the list: 1 + 100 + 200 + 1 + 1. The two null runs are
  // entered apart and join to 300, above the 255 that a one-byte count can hold.
  slots.lengths = {303};
  slots.item_type = MemberType::Object();
  slots.items = {Reference{80}, Null{100}, Null{200}, Reference{80}, Reference{60}};
  doc.objects[71] = slots;
  doc.objects[80] = StringObject{"spare"};
  doc.objects[99] = StringObject{"never referenced"};
  return doc;
}

TEST(NrbfTest, GraphRoundTripsWithDotNetIdsAndLayout) {
  std::string error;
  auto bytes = Write(YardGraph(), error);
  ASSERT_TRUE(bytes) << error;
  auto doc = Read(*bytes, error);
  ASSERT_TRUE(doc) << error;

  // Root 1, its library 2, then ids in the order things were first met: the inline name 3,
  // the cars 4 and 5, the arrays 6 and 7, the string inside the object array 8.
  EXPECT_EQ(doc->root_id, 1);
  EXPECT_EQ(doc->libraries, (std::map<ObjectId, std::string>{{2, "Depot, Version=1.0.0.0"}}));
  // Yard 1, name 3, cars 4 and 5, arrays 6 and 7 and the string 8 make seven. Id 2 belongs to the
  // library, which shares the numbering but sits in its own map.
  EXPECT_EQ(doc->objects.size(), 7u) << "the unreferenced object must not be written";
  const ClassObject* yard = doc->FindClass(1);
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(yard->layout->name, "Depot.Yard");
  EXPECT_EQ(*yard->Member("open"), Value(true));
  EXPECT_EQ(*yard->Member("count"), Value(std::int32_t{-7}));
  EXPECT_EQ(*yard->Member("weight"), Value(2.5));
  EXPECT_EQ(*doc->TextOf(*yard->Member("name")), "North yard");
  EXPECT_EQ(*yard->Member("lead"), Value(Reference{4}));
  EXPECT_EQ(*yard->Member("boxed"), Value(std::int64_t{1234567890123}));
  EXPECT_EQ(*yard->Member("nothing"), Value(Null{}));
  const ClassObject* tail = doc->FindClass(5);
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(*tail->Member("next"), Value(Reference{1})) << "the cycle back to the root is kept";
  EXPECT_EQ(tail->layout, doc->FindClass(4)->layout)
      << "the second car reuses the first's metadata";
  const ArrayObject* codes = doc->FindArray(6);
  ASSERT_NE(codes, nullptr);
  EXPECT_EQ(codes->items, (std::vector<Value>{std::int32_t{5}, std::int32_t{6}, std::int32_t{7}}));
  const ArrayObject* slots = doc->FindArray(7);
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(slots->ItemCount(), 303);
  EXPECT_EQ(slots->items, (std::vector<Value>{Reference{8}, Null{300}, Reference{8}, Reference{4}}))
      << "adjacent nulls merge into one run";
  EXPECT_EQ(*doc->TextOf(slots->items[0]), "spare");

  // Integers are stored low byte first: 300 is 0x012C, hence 2C 01 00 00, and the 303 items are
  // 0x012F, hence 2F 01 00 00. A byte 08 is the typed-primitive record at the start of a pattern
  // but the Int32 code at the end of the array one.
  EXPECT_TRUE(Contains(*bytes, {0x01, 5, 0, 0, 0, 4, 0, 0, 0})) << "ClassWithId 5 reusing 4";
  EXPECT_TRUE(Contains(*bytes, {0x0E, 0x2C, 0x01, 0, 0})) << "300 nulls as ObjectNullMultiple";
  EXPECT_TRUE(Contains(*bytes, {0x08, 0x09})) << "boxed Int64 as MemberPrimitiveTyped";
  EXPECT_TRUE(Contains(*bytes, {0x0F, 6, 0, 0, 0, 3, 0, 0, 0, 0x08})) << "ArraySinglePrimitive";
  EXPECT_TRUE(Contains(*bytes, {0x10, 7, 0, 0, 0, 0x2F, 0x01, 0, 0})) << "ArraySingleObject";

  // What was read writes back to the same bytes.
  auto again = Write(*doc, error);
  ASSERT_TRUE(again) << error;
  // Equality holds because the ids just read are already in first-met order and the nulls already
  // merged, so a second pass has nothing to renumber or join.
  EXPECT_EQ(*again, *bytes);

  // Every cut short of MessageEnd is refused.
  for (std::size_t cut = 0; cut < bytes->size(); ++cut) {
    std::span<const std::uint8_t> part(bytes->data(), cut);
    EXPECT_FALSE(Read(part, error)) << "a stream cut at byte " << cut << " was accepted";
  }
}

TEST(NrbfTest, StringLengthsUseSevenBitGroups) {
  // Each byte carries seven bits of the length, lowest first, and its top bit says that another
  // follows. 225 is 1 * 128 + 97: the first byte is 97 | 0x80 = 0xE1, the second 1. 127 and 128
  // sit on either side of the first growth, and 16384 = 128 * 128 is the smallest length that
  // needs three bytes.
  const std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> cases = {
      {0, {0x00}},         {116, {0x74}},       {127, {0x7F}},
      {128, {0x80, 0x01}}, {225, {0xE1, 0x01}}, {16384, {0x80, 0x80, 0x01}},
  };
  // The header is a type byte and four int32 values, 1 + 4 * 4 = 17; the string record puts a type
  // byte and an int32 id before the length, which makes 5.
  constexpr std::size_t kPrefixAt = 17 + 5;  // after the header and the string record's id
  for (const auto& [length, prefix] : cases) {
    Document doc;
    doc.root_id = 1;
    doc.objects[1] = StringObject{std::string(length, 'a')};
    std::string error;
    auto bytes = Write(doc, error);
    ASSERT_TRUE(bytes) << error;
    std::vector<std::uint8_t> written(bytes->begin() + kPrefixAt,
                                      bytes->begin() + kPrefixAt + prefix.size());
    EXPECT_EQ(written, prefix) << "length " << length;
    auto read = Read(*bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(std::get<StringObject>(*read->Find(1)).text.size(), length);
  }
}

// Record forms our writer never uses but other writers do: untyped classes (2, 3), inline
// strings and typed primitives, an object nested inline, a library in front of a value,
// ArraySingleString, a rectangular primitive array, metadata reused from a nested record,
// references forward, and bytes after MessageEnd.
TEST(NrbfTest, ReaderTakesOtherWritersRecordForms) {
  Bytes b;
  b.Header(1).Library(2, "Other");
  // Record 3 gives member names and a library but no types, so each of the four values below has
  // to be a full record that tells its own kind.
  b.U8(3).ClassInfo(1, "Other.Box", {"label", "size", "inner", "list"}).I32(2);
  b.U8(6).I32(5).Str("hi");
  b.U8(8).U8(8).I32(42);
  // The library sits where the value of "inner" is due. It fills no member, so the object on the
  // next line is still read as "inner".
  b.U8(12).I32(3).Str("Third");
  b.U8(2).ClassInfo(6, "System.Thing", {"flag"}).U8(8).U8(1).U8(1);
  // Object 7 comes later in the stream, so whether a reference has a target cannot be settled when
  // the reference is read.
  b.Ref(7);
  // Four items from three entries: the string "a", a run of two nulls, and a reference to the
  // string "hi" that was stored inline as object 5.
  b.U8(17).I32(7).I32(4).U8(6).I32(8).Str("a").NullRun(2).Ref(5);
  b.ClassWithId(9, 6).U8(8).U8(1).U8(0);
  // Array type 2 is rectangular: rank 2, then the lengths 2 and 3, then item type 0 (primitive)
  // with code 7, Int16. That calls for 2 * 3 = 6 values of two bytes each.
  b.U8(7).I32(10).U8(2).I32(2).I32(2).I32(3).U8(0).U8(7);
  for (std::int16_t v = 1; v <= 6; ++v) b.U8(static_cast<std::uint8_t>(v)).U8(0);
  b.End().U8('x').U8('y');

  std::string error;
  auto doc = Read(b.data, error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(doc->libraries.size(), 2u);
  const ClassObject* box = doc->FindClass(1);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->layout->name, "Other.Box");
  EXPECT_TRUE(box->layout->member_types.empty());
  EXPECT_EQ(*doc->TextOf(*box->Member("label")), "hi");
  EXPECT_EQ(*box->Member("size"), Value(std::int32_t{42}));
  EXPECT_EQ(*box->Member("inner"), Value(Reference{6}));
  const ClassObject* inner = doc->FindClass(6);
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(inner->layout->is_system);
  EXPECT_EQ(*inner->Member("flag"), Value(true));
  const ArrayObject* list = doc->FindArray(7);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ItemCount(), 4);
  EXPECT_EQ(*doc->TextOf(list->items[0]), "a");
  EXPECT_EQ(list->items[1], Value(Null{2}));
  EXPECT_EQ(*doc->TextOf(list->items[2]), "hi");
  const ClassObject* reused = doc->FindClass(9);
  ASSERT_NE(reused, nullptr);
  EXPECT_EQ(reused->layout, inner->layout);
  EXPECT_EQ(*reused->Member("flag"), Value(false));
  const ArrayObject* grid = doc->FindArray(10);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->array_type, BinaryArrayType::Rectangular);
  EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 3}));
  ASSERT_EQ(grid->items.size(), 6u);
  EXPECT_EQ(grid->items[5], Value(std::int16_t{6}));
}

struct BadStream {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* reason;  // a piece of the error text
};

Bytes Headed() { return std::move(Bytes().Header(1)); }

std::vector<std::uint8_t> NestedTooDeep() {
  Bytes b = Headed();
  // Each class holds the next as its only member and the innermost holds null, so the stream is
  // complete and depth is the one ground for refusing it. The count has to stay above the reader's
  // limit.
  constexpr int kDepth = 100;
  for (int i = 1; i <= kDepth; ++i) b.U8(2).ClassInfo(i, "N", {"child"});
  b.Null();
  return b.End().data;
}

TEST(NrbfTest, ReaderRefusesMalformedStreams) {
  // The 0x7FFFFFFF counts have almost no data behind them, so a reader that believed them would
  // ask for gigabytes or run off the end. The string past the end claims 50 bytes and has one.
  const std::vector<BadStream> cases = {
      {"empty", {}, "empty"},
      {"no header", Bytes().End().data, "does not start with a serialization header"},
      {"other version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().data, "version 2.0"},
      {"unknown record type", Headed().U8(0x16).data, "unknown record type 22"},
      {"second header", Headed().Header(1).data, "second serialization header"},
      {"reference at top level", Headed().Ref(1).End().data, "only valid inside an object"},
      {"no MessageEnd", Headed().U8(6).I32(1).Str("a").data, "before MessageEnd"},
      {"string past the end", Headed().U8(6).I32(1).U8(50).U8('a').data, "string record"},
      {"length prefix of six groups",
       Headed().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x01).data,
       "string record"},
      {"huge member count", Headed().U8(5).I32(1).Str("X").I32(0x7FFFFFFF).data, "claims"},
      {"huge primitive array", Headed().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).End().data,
       "past the end"},
      {"huge rank", Headed().U8(7).I32(1).U8(0).I32(0x7FFFFFFF).data, "rank"},
      {"negative length", Headed().U8(16).I32(1).I32(-1).End().data, "negative length"},
      {"repeated id", Headed().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End().data,
       "appears twice"},
      {"missing reference", Headed().U8(16).I32(1).I32(1).Ref(99).End().data,
       "reference to object 99"},
      {"root missing", Bytes().Header(5).U8(6).I32(1).Str("a").End().data, "root object 5"},
      {"ClassWithId without metadata", Headed().ClassWithId(1, 42).End().data, "metadata 42"},
      {"null run in a class", Headed().U8(2).ClassInfo(1, "N", {"a"}).NullRun(2).End().data,
       "outside an array"},
      {"null run past the array", Headed().U8(16).I32(1).I32(2).NullRun(3).End().data,
       "3 nulls where 2 items remain"},
      {"unknown library", Headed().IntClass(1, "C", {"a"}, 9).I32(0).End().data, "library 9"},
      {"unknown primitive type", Headed().U8(15).I32(1).I32(1).U8(4).U8(0).End().data,
       "primitive type 4"},
      {"nested too deeply", NestedTooDeep(), "nested too deeply"},
  };
  for (const BadStream& bad : cases) {
    std::string error;
    auto doc = Read(bad.bytes, error);
    EXPECT_FALSE(doc) << bad.name << " was accepted";
    // A stream refused for another reason fails here, so rewording the reader's messages means
    // changing the pieces in the table.
    EXPECT_NE(error.find(bad.reason), std::string::npos)
        << bad.name << ": error was \"" << error << "\"";
  }
}

TEST(NrbfTest, WriterRefusesGraphsThatContradictThemselves) {
  auto layout = std::make_shared<ClassLayout>();
  layout->name = "C";
  layout->library_id = 2;
  layout->member_names = {"a"};
  layout->member_types = {MemberType::Primitive(PrimitiveType::Int32)};
  // Builds a one-object document around the shared layout. The layout stays tied to library 2, so
  // passing another id registers a library the class does not name.
  auto graph = [&](Value value, ObjectId library) {
    Document doc;
    doc.root_id = 1;
    doc.libraries[library] = "L";
    doc.objects[1] = ClassObject{layout, {std::move(value)}};
    return doc;
  };
  // A bool and a reference both clash with the declared Int32. The third value fits, but its
  // library is registered as 3 while the layout asks for 2. The empty document has no object to
  // serve as root.
  const std::vector<std::pair<Document, const char*>> cases = {
      {graph(true, 2), "declared primitive type"},
      {graph(Reference{3}, 2), "declared primitive type"},
      {graph(std::int32_t{1}, 3), "library 2"},
      {Document{}, "root object"},
  };
  for (const auto& [doc, reason] : cases) {
    std::string error;
    EXPECT_FALSE(Write(doc, error)) << reason;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ws::nrbf
