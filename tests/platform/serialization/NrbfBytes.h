#pragma once
// Builds NRBF streams by hand, record by record, for tests that pin the exact bytes or play
// the part of another writer. Knows the format only as the published layout describes it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf_test {

inline constexpr std::string_view kLibrary =
    "Whistlestop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Binary type codes and primitive codes as the stream spells them.
inline constexpr std::uint8_t kPrimitive = 0;
inline constexpr std::uint8_t kString = 1;
inline constexpr std::uint8_t kSystemClass = 3;
inline constexpr std::uint8_t kClass = 4;
inline constexpr std::uint8_t kBoolean = 1;
inline constexpr std::uint8_t kInt32 = 8;

inline std::string ListOf(std::string_view entry_class, std::string_view library = kLibrary) {
  return "System.Collections.Generic.List`1[[" + std::string(entry_class) + ", " +
         std::string(library) + "]]";
}

class Bytes {
 public:
  Bytes& U8(std::uint8_t value) {
    data.push_back(value);
    return *this;
  }
  Bytes& I32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  Bytes& Str(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      U8(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    U8(static_cast<std::uint8_t>(length));
    data.insert(data.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& Append(std::span<const std::uint8_t> more) {
    data.insert(data.end(), more.begin(), more.end());
    return *this;
  }

  Bytes& Header(std::int32_t root_id = 1) { return U8(0).I32(root_id).I32(-1).I32(1).I32(0); }
  Bytes& Library(std::int32_t id, std::string_view name = kLibrary) {
    return U8(12).I32(id).Str(name);
  }
  Bytes& Ref(std::int32_t id) { return U8(9).I32(id); }
  Bytes& Null() { return U8(10); }
  Bytes& NullRun(std::int32_t count) {
    return count < 256 ? U8(13).U8(static_cast<std::uint8_t>(count)) : U8(14).I32(count);
  }
  Bytes& End() { return U8(11); }

  // ClassInfo: id, name, member count, member names.
  Bytes& ClassInfo(std::int32_t id, std::string_view name,
                   std::initializer_list<std::string_view> members) {
    I32(id).Str(name).I32(static_cast<std::int32_t>(members.size()));
    for (std::string_view member : members) Str(member);
    return *this;
  }
  Bytes& ClassWithId(std::int32_t id, std::int32_t metadata_id) {
    return U8(1).I32(id).I32(metadata_id);
  }
  // A single-dimension BinaryArray of class-typed items; the items follow.
  Bytes& ClassArray(std::int32_t id, std::int32_t length, std::string_view item_class,
                    std::int32_t library_id = 2) {
    return U8(7).I32(id).U8(0).I32(1).I32(length).U8(kClass).Str(item_class).I32(library_id);
  }

  // A class of int32 members only (record 5), the common case for entries.
  Bytes& IntClass(std::int32_t id, std::string_view name,
                  std::initializer_list<std::string_view> members, std::int32_t library_id = 2) {
    U8(5).ClassInfo(id, name, members);
    for (std::size_t i = 0; i < members.size(); ++i) U8(kPrimitive);
    for (std::size_t i = 0; i < members.size(); ++i) U8(kInt32);
    return I32(library_id);
  }
  // A list of `entry_class` (record 4) with `_items`, `_size`, `_version`; values follow.
  Bytes& ListClass(std::int32_t id, std::string_view entry_class, std::int32_t library_id = 2) {
    U8(4).ClassInfo(id, ListOf(entry_class), {"_items", "_size", "_version"});
    U8(kClass).U8(kPrimitive).U8(kPrimitive);
    return Str(std::string(entry_class) + "[]").I32(library_id).U8(kInt32).U8(kInt32);
  }

  std::vector<std::uint8_t> data;
};

}  // namespace nrbf_test
