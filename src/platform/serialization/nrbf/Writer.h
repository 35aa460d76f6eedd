#pragma once
// Lays an object graph out as an MS-NRBF stream, byte for byte the way a .NET BinaryFormatter
// would write the same graph.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/serialization/nrbf/Document.h"

namespace ws::nrbf {

// Writes `document` from its root: the header, then the root and every object reachable from
// it, breadth-first in the order they are first referenced, then MessageEnd. Ids are given
// anew from 1 in the order things are first met (the root, each library when a class first
// needs it, each object when first referenced), so the caller's ids only link the graph.
// The first object of each class carries the full metadata, later ones are ClassWithId
// records; array nulls are merged into runs; strings are written inline where first met.
// Fails, with a reason in `error`, on a graph that contradicts its own declarations: a value
// of the wrong type, a reference to a missing object, an unknown library, a wrong item count.
std::optional<std::vector<std::uint8_t>> Write(const Document& document, std::string& error);

}  // namespace ws::nrbf
