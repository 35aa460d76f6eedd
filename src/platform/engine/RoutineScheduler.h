#pragma once
// Owns running routines and resumes those whose wait has ended.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Routine.h"

namespace ws {

class Component;
struct Clock;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock* clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle h);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle h) const;
  // Ends every routine at once (the scene is going away).
  void Clear();
  // Resumes every routine whose wait has ended (routines started during the pass wait).
  void Step();
  size_t size() const { return entries_.size(); }

  // Used by the awaitables.
  const Clock& clock() const { return *clock_; }
  bool StartChild(Routine::promise_type& parent, Routine child);

 private:
  struct Entry {
    uint64_t id;
    const Component* owner;
    std::weak_ptr<Component> owner_weak;
    bool owned;
    Routine::Handle handle;
    uint64_t parent = 0;
    bool stopped = false;
  };
  Entry* Find(uint64_t id);
  const Entry* Find(uint64_t id) const;
  bool WaitOver(const Entry& e) const;
  // Runs e until it suspends or ends; returns true when it ended.
  bool Resume(Entry& e);
  void Finish(uint64_t id);
  void Compact();

  const Clock* clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> index_;
  uint64_t next_id_ = 1;
  uint64_t running_ = 0;
  int depth_ = 0;
};

}  // namespace ws
