/*
 * Stores animation parameters and triggers by name, and reads a name that was never set as zero or
 * false.
 */
#include "platform/graphics/Animator.h"

#include "platform/engine/Time.h"

namespace ws {

void Animator::SetTrigger(const std::string& name) {
  last_trigger_ = name;
  ++trigger_counts_[name];
  trigger_time_ = Time::time();
}

// Forgets the trigger only while it is still the latest one; the counts stay as they are.
void Animator::ResetTrigger(const std::string& name) {
  if (last_trigger_ == name) last_trigger_.clear();
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::triggerCount(const std::string& name) const {
  auto it = trigger_counts_.find(name);
  return it == trigger_counts_.end() ? 0 : it->second;
}

}  // namespace ws
