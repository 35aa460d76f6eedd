#include "stations/StationSeams.h"

#include <algorithm>

namespace {
// A member counts while its component and object live (a destroy this frame counts as gone);
// gone ones are dropped on the next call.
template <class T>
bool Gone(const ws::Ref<T>& member) {
  T* t = member.get();
  return !t || t->destroyed() || t->gameObject().destroyed();
}

template <class T>
void Add(std::vector<ws::Ref<T>>& list, T& member) {
  std::erase_if(list, Gone<T>);
  ws::Ref<T> r = member.template ref<T>();
  if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}
}  // namespace

void StaffRoster::AddRunner(TicketRunnerSeam& runner) { Add(runners_, runner); }
void StaffRoster::AddGateLimit(GateLimitSeam& gates) { Add(gate_limits_, gates); }

TicketRunnerSeam* StaffRoster::RunnerOn(ws::GameObject& runner_object) {
  std::erase_if(runners_, Gone<TicketRunnerSeam>);
  for (const ws::Ref<TicketRunnerSeam>& r : runners_)
    if (&r->gameObject() == &runner_object) return r.get();
  return nullptr;
}

bool StaffRoster::StartHelp(ws::GameObject& runner_object, int hid,
                            const std::shared_ptr<TicketFillerVO>& record) {
  TicketRunnerSeam* runner = RunnerOn(runner_object);
  if (runner) runner->StartHelp(hid, record);
  return runner != nullptr;
}

bool StaffRoster::UpdateValues(ws::GameObject& runner_object,
                               const std::shared_ptr<TicketFillerVO>& record) {
  TicketRunnerSeam* runner = RunnerOn(runner_object);
  if (runner) runner->UpdateValues(record);
  return runner != nullptr;
}

bool StaffRoster::UpdateMaxCOunt(int level) {
  std::erase_if(gate_limits_, Gone<GateLimitSeam>);
  // A copy: a gate limit may register another while it is told.
  std::vector<ws::Ref<GateLimitSeam>> told = gate_limits_;
  for (const ws::Ref<GateLimitSeam>& g : told)
    if (GateLimitSeam* gates = g.get()) gates->UpdateMaxCOunt(level);
  return !told.empty();
}
