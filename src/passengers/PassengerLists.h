#pragma once
// Small helpers for the passenger lists the managers keep.
#include <algorithm>
#include <vector>

#include "platform/engine/Ref.h"

namespace passengers {

// Entries whose target is still alive.
template <class T>
size_t CountAlive(const std::vector<ws::Ref<T>>& list) {
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const ws::Ref<T>& r) { return r.alive(); }));
}

// Removes the first entry that is `item`; false when there is none.
template <class T>
bool RemoveFirst(std::vector<ws::Ref<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(),
                         [item](const ws::Ref<T>& r) { return r.get() == item; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// The first seat a passenger may take, in registration order; null when all are taken.
template <class Seat>
Seat* FirstFree(const std::vector<ws::Ref<Seat>>& seats) {
  for (const ws::Ref<Seat>& s : seats)
    if (Seat* seat = s.get(); seat && seat->Available()) return seat;
  return nullptr;
}

}  // namespace passengers
