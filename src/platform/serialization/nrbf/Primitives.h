#pragma once
// Raw primitive values as they lie inside class and array bodies, with no record byte before
// them: the declared type alone says how many bytes follow.

#include <cstddef>

#include "platform/serialization/nrbf/Document.h"
#include "platform/serialization/nrbf/Wire.h"

namespace ws::nrbf {

enum class PrimitiveReadResult { kOk, kTruncated, kNotUtf8 };

// Reads one value of `type` from `in`; on failure `in` may have moved.
PrimitiveReadResult ReadPrimitive(ByteSource& in, PrimitiveType type, Value& value);

// Writes a primitive value's raw bytes. False for a value that is not a primitive or a Char
// that is not one to four bytes long.
bool WritePrimitive(ByteSink& out, const Value& value);

// The fewest bytes one raw value of this type takes (Char and Decimal vary in length).
std::size_t MinimumSize(PrimitiveType type);

}  // namespace ws::nrbf
