#pragma once
// Named timers of components ("Invoke"). Fired in due order after Update,
// ties in the order they were set; a repeating timer keeps to its grid.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ws {

class Component;

class TimerQueue {
 public:
  void Add(Component* owner, std::string_view name, double due, double period,
           std::function<void()> fn);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool IsPending(const Component* owner, std::string_view name) const;
  // Fires every timer due at `now` that existed when the call began.
  void RunDue(double now);
  size_t size() const { return live_; }

  // Scene-level delayed actions (e.g. Destroy with a delay): no owner.
  void AddUnowned(double due, std::function<void()> fn);

 private:
  struct Entry {
    double due;
    uint64_t seq;
    double period;  // <= 0: one-shot
    std::weak_ptr<Component> owner;
    const Component* owner_raw;
    bool owned;
    bool cancelled = false;
    std::string name;
    std::function<void()> fn;
  };
  struct Later {
    bool operator()(const std::shared_ptr<Entry>& a, const std::shared_ptr<Entry>& b) const {
      return a->due != b->due ? a->due > b->due : a->seq > b->seq;
    }
  };
  void Push(std::shared_ptr<Entry> e);

  std::vector<std::shared_ptr<Entry>> heap_;
  uint64_t next_seq_ = 1;
  size_t live_ = 0;
};

}  // namespace ws
