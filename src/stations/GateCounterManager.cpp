#include "stations/GateCounterManager.h"

#include <algorithm>
#include <string>

#include "core/Events.h"
#include "passengers/SeatAreaManager.h"
#include "stations/GateCounter.h"

namespace {
ws::Ref<GateCounterManager>& Current() {
  static ws::Ref<GateCounterManager> awake;
  return awake;
}
}  // namespace

GateCounterManager* GateCounterManager::Find() {
  GateCounterManager* m = Current().get();
  return m && !m->destroyed() ? m : nullptr;
}

void GateCounterManager::Awake() {
  Current() = ref<GateCounterManager>();
  ws::Ref<GateCounterManager> self = ref<GateCounterManager>();
  Events::OnLeftTrainDeparted.Add(
      [self] {
        if (GateCounterManager* m = self.get()) m->TrainLeft();
      },
      this);
  // The security machines told their levels at load, before the gates were bought: the roster
  // passes on the highest it has heard.
  if (StaffRoster* roster = StaffRoster::Find()) roster->AddGateLimit(*this);
}

void GateCounterManager::Start() { UpdateText(); }

void GateCounterManager::OnDestroy() {
  Events::OnLeftTrainDeparted.Remove(this);
  if (Current().get() == this) Current() = {};
}

void GateCounterManager::AddGate(GateCounter* gate) {
  if (!gate) return;
  ws::Ref<GateCounter> r = gate->ref<GateCounter>();
  if (std::find(_GateCounter.begin(), _GateCounter.end(), r) == _GateCounter.end())
    _GateCounter.push_back(r);
  // From now on a fed passenger waits in the seat area for a gate rather than going to security.
  SeatAreaManager::Instance()->SetGatesOpen(true);
}

void GateCounterManager::UpdateMaxCOunt(int level) {
  if (level >= 0 && level < static_cast<int>(_MaxCounts.size()))
    maxCount = _MaxCounts[static_cast<size_t>(level)];
  UpdateText();
}

void GateCounterManager::UpdateText() {
  const std::string shown = std::to_string(currentCount) + "/" + std::to_string(maxCount);
  for (const ws::Ref<ws::Text>& label : {_countText, _countText2})
    if (ws::Text* t = label.get()) t->text = shown;
}

void GateCounterManager::CountPass() {
  ++currentCount;
  ++total_passes_;
  UpdateText();
}

void GateCounterManager::TrainLeft() {
  currentCount = 0;
  UpdateText();
}
