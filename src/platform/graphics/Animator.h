#pragma once
// Animator: named triggers, float parameters and a swappable animation set.
// The renderer poses the procedural models from it (walk bob, sit, carry).
#include <map>
#include <string>

#include "platform/engine/Component.h"

namespace ws {

class Animator : public Component {
 public:
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  // The animation set ("NOrmalWalk", "bagWalk", ...), swapped whole.
  void SetAnimationSet(const std::string& set) { animation_set_ = set; }
  const std::string& animationSet() const { return animation_set_; }

  const std::string& lastTrigger() const { return last_trigger_; }
  // The state the last trigger put the model in ("walk", "sit", "idel", ...).
  const std::string& state() const { return last_trigger_; }
  int triggerCount(const std::string& name) const;
  // Seconds since the last trigger, for the renderer's blends.
  double triggerTime() const { return trigger_time_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> trigger_counts_;
  std::string last_trigger_;
  std::string animation_set_;
  double trigger_time_ = 0.0;
};

}  // namespace ws
