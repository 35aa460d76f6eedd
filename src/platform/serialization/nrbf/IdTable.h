#pragma once
// A map from graph ids to stream ids for the writer.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/serialization/nrbf/Types.h"

namespace ws::nrbf {

// Graph id -> stream id without a heap node per object: open addressing over a table at
// least twice the number of objects, so probes stay short.
class IdTable {
 public:
  explicit IdTable(std::size_t objects) {
    std::size_t size = 16;
    while (size < 2 * objects) size *= 2;
    slots_.resize(size);
  }

  // The stream id stored for `key`, or nullptr.
  const ObjectId* Find(ObjectId key) const {
    const Slot& slot = slots_[Probe(key)];
    return slot.used ? &slot.value : nullptr;
  }
  // Stores `value` for a new `key`; false if the key was there (its value is left alone).
  bool Insert(ObjectId key, ObjectId value) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Slot& slot = slots_[Probe(key)];
    if (slot.used) return false;
    slot = Slot{key, value, true};
    ++count_;
    return true;
  }

 private:
  struct Slot {
    ObjectId key = 0;
    ObjectId value = 0;
    bool used = false;
  };

  std::size_t Probe(ObjectId key) const {
    const std::size_t mask = slots_.size() - 1;
    // Fibonacci hashing spreads consecutive ids over the table.
    std::size_t at = (static_cast<std::uint32_t>(key) * 0x9E3779B9u) & mask;
    while (slots_[at].used && slots_[at].key != key) at = (at + 1) & mask;
    return at;
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    count_ = 0;
    for (const Slot& slot : old) {
      if (slot.used) Insert(slot.key, slot.value);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace ws::nrbf
