#include "stations/StationSeams.h"

#include <algorithm>

#include "platform/services/Log.h"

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

void StaffRoster::AddGateLimit(GateLimitSeam& gates) {
  Add(gate_limits_, gates);
  if (highest_level_ >= 0) gates.UpdateMaxCOunt(highest_level_);
}

RunnerRegistration RunnerRegistration::Bind(ws::GameObject& runner_object) {
  RunnerRegistration r;
  auto* seam = runner_object.GetComponent<TicketRunnerSeam>();
  if (!seam || Gone(seam->ref<TicketRunnerSeam>())) {
    ws::Log::Error("RunnerRegistration: " + runner_object.name + " has no ticket runner to bind");
    return r;
  }
  if (seam->bound()) {
    ws::Log::Error("RunnerRegistration: " + runner_object.name +
                   " already works for a desk; it is not bound twice");
    return r;
  }
  r.runner_ = seam->ref<TicketRunnerSeam>();
  r.token_ = std::make_shared<const int>(0);
  seam->binding_ = r.token_;
  return r;
}

TicketRunnerSeam* RunnerRegistration::runner() const {
  return token_ && !Gone(runner_) ? runner_.get() : nullptr;
}

bool RunnerRegistration::StartHelp(int hid, const std::shared_ptr<TicketFillerVO>& record) const {
  TicketRunnerSeam* seam = runner();
  if (seam) seam->StartHelp(hid, record);
  return seam != nullptr;
}

bool RunnerRegistration::UpdateValues(const std::shared_ptr<TicketFillerVO>& record) const {
  TicketRunnerSeam* seam = runner();
  if (seam) seam->UpdateValues(record);
  return seam != nullptr;
}

void RunnerRegistration::reset() {
  runner_.reset();
  token_.reset();
}

bool StaffRoster::UpdateMaxCOunt(int level) {
  // Each machine tells its own level, in no set order: the gates hear the best of them.
  highest_level_ = std::max(highest_level_, level);
  std::erase_if(gate_limits_, Gone<GateLimitSeam>);
  // A copy: a gate limit may register another while it is told.
  std::vector<ws::Ref<GateLimitSeam>> told = gate_limits_;
  for (const ws::Ref<GateLimitSeam>& g : told)
    if (GateLimitSeam* gates = g.get()) gates->UpdateMaxCOunt(highest_level_);
  return !told.empty();
}
