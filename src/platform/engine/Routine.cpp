/*
 * Runs coroutines as cooperative tasks on the caller's thread. A co_await stores a wait in the
 * promise and suspends; Step checks the waits and resumes the routines whose wait is over. Entries
 * are looked up by id, because a resumed routine can start, stop or finish others. Ending a
 * routine only marks its entry, and Compact destroys the coroutine frame once no routine is
 * running.
 */
#include "platform/engine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"

namespace ws {

using Kind = RoutineWait::Kind;

// The exception is logged and swallowed here, so it never reaches Resume; the routine simply
// counts as finished.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  const Clock& c = scheduler->clock();
  // The deadline is absolute: 2 seconds awaited at time 10 ends at 12. The frame is kept so that
  // even a zero wait lasts until a later frame.
  wait = {Kind::kGameTime, c.time + w.seconds, c.frame_count, {}, 0};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  const Clock& c = scheduler->clock();
  wait = {Kind::kRealTime, c.unscaled_time + w.seconds, c.frame_count, {}, 0};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = {Kind::kNextFrame, 0.0, scheduler->clock().frame_count, {}, 0};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {Kind::kPredicate, 0.0, scheduler->clock().frame_count, std::move(w.predicate), 0};
  return {};
}
Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine child) {
  bool done = scheduler->StartChild(*this, std::move(child));
  return ChildAwait{done};
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  std::vector<std::unique_ptr<Entry>> old;
  // Emptied before the frames are destroyed, so a destructor in a routine that calls back into the
  // scheduler finds nothing left to touch.
  old.swap(entries_);
  index_.clear();
  for (auto& e : old)
    if (e->handle) e->handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : it->second;
}
const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : it->second;
}

// Runs the routine at once up to its first suspension. It is entered in both tables before that,
// because its first stretch may already start children or stop itself. Without an owner it isn't
// tied to a component's lifetime, and StopAll passes it over.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto e = std::make_unique<Entry>();
  e->id = next_id_++;
  e->owner = owner;
  if (owner) e->owner_weak = owner->weak_from_this();
  e->owned = owner != nullptr;
  e->handle = h;
  h.promise().scheduler = this;
  h.promise().id = e->id;
  Entry* raw = e.get();
  index_[raw->id] = raw;
  entries_.push_back(std::move(e));
  uint64_t id = raw->id;
  if (Resume(*raw)) return {id};  // finished synchronously; the id reads as not running
  return {id};
}

bool RoutineScheduler::StartChild(Routine::promise_type& parent, Routine child) {
  Entry* p = Find(parent.id);
  // The child takes over its parent's owner, so StopAll on that component ends the whole chain.
  Component* owner = p ? const_cast<Component*>(p->owner) : nullptr;
  Routine::Handle h = child.Release();
  if (!h) return true;
  auto e = std::make_unique<Entry>();
  e->id = next_id_++;
  e->owner = owner;
  if (p) {
    e->owner_weak = p->owner_weak;
    e->owned = p->owned;
  } else {
    e->owned = false;
  }
  e->handle = h;
  e->parent = parent.id;
  h.promise().scheduler = this;
  h.promise().id = e->id;
  Entry* raw = e.get();
  index_[raw->id] = raw;
  entries_.push_back(std::move(e));
  uint64_t child_id = raw->id;
  // The parent waits for the child unless it finishes right away.
  parent.wait = {Kind::kChild, 0.0, clock_->frame_count, {}, child_id};
  uint64_t saved_running = running_;
  bool ended = Resume(*raw);
  running_ = saved_running;
  if (ended) {
    parent.wait = {};
    return true;
  }
  return false;
}

void RoutineScheduler::Stop(RoutineHandle h) {
  // A stopped routine takes the children it is waiting for with it.
  std::vector<uint64_t> todo{h.id};
  while (!todo.empty()) {
    uint64_t id = todo.back();
    todo.pop_back();
    Entry* e = Find(id);
    if (!e || e->stopped) continue;
    e->stopped = true;
    for (auto& c : entries_)
      if (c->parent == id) todo.push_back(c->id);
  }
  Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->owned && e->owner == owner) e->stopped = true;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  const Entry* e = Find(h.id);
  return e && !e->stopped && e->handle && !e->handle.done();
}

bool RoutineScheduler::WaitOver(const Entry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  const Clock& c = *clock_;
  switch (w.kind) {
    case Kind::kNone:
      return true;
    case Kind::kGameTime:
      // The epsilon lets a deadline missed only by rounding count as reached in this frame.
      return c.frame_count > w.set_frame && c.time + kTimeEpsilon >= w.until;
    case Kind::kRealTime:
      return c.frame_count > w.set_frame && c.unscaled_time + kTimeEpsilon >= w.until;
    case Kind::kNextFrame:
      return c.frame_count > w.set_frame;
    case Kind::kPredicate:
      // The predicate is first asked in a later frame than the one that set it; an empty one
      // counts as met.
      return c.frame_count > w.set_frame && (!w.predicate || w.predicate());
    case Kind::kChild:
      return Find(w.child) == nullptr;
  }
  return true;
}

// Returns true when the routine has ended. The entry may have been freed by then, so callers must
// not use e after that.
bool RoutineScheduler::Resume(Entry& e) {
  if (e.stopped) return true;
  if (e.owned && e.owner_weak.expired()) {
    e.stopped = true;
    return true;
  }
  uint64_t id = e.id;
  // Cleared first, because the routine writes its next wait while it runs.
  e.handle.promise().wait = {};
  uint64_t saved = running_;
  running_ = id;
  // Routines nest when one starts another, so this counts levels; Compact frees nothing until the
  // outermost has suspended.
  ++depth_;
  e.handle.resume();
  --depth_;
  running_ = saved;
  // `e` may have moved: entries_ holds unique_ptrs, so the Entry itself is stable.
  Entry* again = Find(id);
  if (!again) return true;
  if (again->handle.done() || again->stopped) {
    again->stopped = true;
    Compact();
    return true;
  }
  return false;
}

void RoutineScheduler::Step() {
  // Resume in start order; routines started during the pass are left for the next frame.
  std::vector<uint64_t> ids;
  ids.reserve(entries_.size());
  for (auto& e : entries_) ids.push_back(e->id);
  for (uint64_t id : ids) {
    Entry* e = Find(id);
    if (!e || e->stopped) continue;
    if (e->handle.promise().wait.kind == Kind::kChild) {
      // A parent stands before its child in the list, so when the child ends during this pass the
      // parent resumes in the next Step.
      if (Find(e->handle.promise().wait.child)) continue;
    } else if (!WaitOver(*e)) {
      continue;
    }
    Resume(*e);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;  // a routine is running: free frames once it has suspended
  auto it = std::remove_if(entries_.begin(), entries_.end(), [this](const std::unique_ptr<Entry>& e) {
    if (!e->stopped) return false;
    // The index entry goes first, so the id already reads as not running when the frame's locals
    // are destroyed.
    index_.erase(e->id);
    if (e->handle) e->handle.destroy();
    e->handle = nullptr;
    return true;
  });
  entries_.erase(it, entries_.end());
}

}  // namespace ws
