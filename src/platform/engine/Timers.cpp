/*
 * Keeps timers in a heap ordered by due time, then by sequence number, and fires the due ones when
 * the frame calls RunDue. Cancelling only marks an entry, which leaves the heap once it reaches
 * the top. The live count drops once per timer, either at the cancel or when RunDue takes it out.
 */
#include "platform/engine/Timers.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace ws {

void TimerQueue::Push(std::shared_ptr<Entry> e) {
  heap_.push_back(std::move(e));
  std::push_heap(heap_.begin(), heap_.end(), Later{});
  ++live_;
}

void TimerQueue::Add(Component* owner, std::string_view name, double due, double period,
                     std::function<void()> fn) {
  auto e = std::make_shared<Entry>();
  e->due = due;
  e->seq = next_seq_++;
  e->period = period;
  if (owner) e->owner = owner->weak_from_this();
  e->owner_raw = owner;
  e->owned = owner != nullptr;
  e->name = std::string(name);
  e->fn = std::move(fn);
  Push(std::move(e));
}

void TimerQueue::AddUnowned(double due, std::function<void()> fn) {
  Add(nullptr, "", due, 0.0, std::move(fn));
}

void TimerQueue::Cancel(const Component* owner, std::string_view name) {
  for (auto& e : heap_)
    if (!e->cancelled && e->owned && e->owner_raw == owner && e->name == name) {
      e->cancelled = true;
      --live_;
    }
}

void TimerQueue::CancelAll(const Component* owner) {
  for (auto& e : heap_)
    if (!e->cancelled && e->owned && e->owner_raw == owner) {
      e->cancelled = true;
      --live_;
    }
}

bool TimerQueue::IsPending(const Component* owner, std::string_view name) const {
  for (auto& e : heap_)
    if (!e->cancelled && e->owned && e->owner_raw == owner && e->name == name &&
        !e->owner.expired())
      return true;
  return false;
}

void TimerQueue::RunDue(double now) {
  const uint64_t seq_limit = next_seq_;
  while (!heap_.empty()) {
    std::shared_ptr<Entry> top = heap_.front();
    if (top->due > now + kTimeEpsilon) break;
    if (top->seq >= seq_limit && !top->cancelled) break;  // set during this pass: next frame
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
    if (top->cancelled) continue;
    --live_;
    if (top->owned && top->owner.expired()) continue;  // owner destroyed
    // A component can be marked destroyed while its object still holds it, so expiry alone is not
    // enough. The lock also keeps it alive through the callback.
    std::shared_ptr<Component> keep = top->owner.lock();
    if (keep && keep->destroyed()) continue;
    if (top->period > 0.0) {
      // Reschedule first so that a cancel from inside the callback wins.
      auto next = std::make_shared<Entry>(*top);
      next->due = top->due + top->period;
      // Keeping the old number lets a late timer catch up in this pass: due 1.00, period 0.02, now
      // 1.05 fires for 1.00, 1.02 and 1.04, then 1.06 takes a new number and waits.
      next->seq = next->due <= now + kTimeEpsilon ? top->seq : next_seq_++;
      Push(next);
    }
    if (top->fn) top->fn();
  }
}

}  // namespace ws
