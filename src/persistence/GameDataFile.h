#pragma once
// The save file's bytes: one GameData as an MS-NRBF stream, laid out as the .NET writer the
// game first shipped with laid it out, so files from either build load in the other.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/GameData.h"

// The game's code library as the stream names it; readers ignore the text.
inline constexpr std::string_view kGameLibraryName =
    "Whistlestop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The whole record as one stream: header, library, the GameData object, then the player entry,
// the ten lists, their item arrays and the entries, breadth-first, then MessageEnd. Each item
// array is as long as the list's capacity would be after adding its entries one by one.
std::vector<std::uint8_t> EncodeGameData(const GameData& data);

// Reads a record from any writer's stream: objects in any order, members matched by name
// (missing ones keep their fresh values, unknown ones are skipped), only `_size` items of
// each list. Entries referenced twice come back as one shared entry. Returns nothing, with
// the reason in `error`, for a damaged stream, a root that is not a GameData, an object of
// the wrong class or member of the wrong type, a list holding nulls, or a cycle.
std::optional<GameData> DecodeGameData(std::span<const std::uint8_t> bytes, std::string& error);
