/*
 * Counts each requested impact by kind, then passes it to one replaceable callback held in a
 * function-local static; with no callback set, only the count changes.
 */
#include "platform/services/Haptics.h"

namespace ws {

namespace {
std::function<void(HapticImpact)>& Backend() {
  static std::function<void(HapticImpact)> backend;
  return backend;
}
int g_counts[3] = {0, 0, 0};
}  // namespace

void Haptics::Impact(HapticImpact impact) {
  ++g_counts[static_cast<int>(impact)];
  if (Backend()) Backend()(impact);
}
void Haptics::SetBackend(std::function<void(HapticImpact)> backend) { Backend() = std::move(backend); }
int Haptics::Count(HapticImpact impact) { return g_counts[static_cast<int>(impact)]; }

}  // namespace ws
