#pragma once
// Parses an MS-NRBF stream into its object table, trusting nothing the stream claims.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/serialization/nrbf/Document.h"

namespace ws::nrbf {

// Reads records from the header up to MessageEnd; bytes after MessageEnd are ignored.
// Accepts record types 0-17 (inline nested objects too, to a bounded depth) and resolves
// references by id once the whole stream is read, so they may point forward. Class metadata
// from any class record may be reused by a later ClassWithId. Strings come back as
// references to StringObjects.
// Fails, with a reason and byte offset in `error`, on: an unknown record type, a count or
// length past the end of the bytes, an id defined twice, a reference or library id that the
// stream never defines, a ClassWithId naming unknown metadata, a null run outside an array or
// past its end, nesting deeper than the reader allows, or no MessageEnd. Never allocates more
// than the remaining bytes can fill.
std::optional<Document> Read(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace ws::nrbf
