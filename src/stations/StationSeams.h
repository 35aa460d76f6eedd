#pragma once
// The staff that arrive on their own reach the stations through the scene's staff roster:
// the ticket runner a desk hires, and the gate counters' manager, whose pass limit follows the
// security machines' level. Each registers its seam component with the roster when it wakes;
// a station asks the roster, which reaches only members that are registered and still alive.
// With no roster in the scene (no such staff yet) a station simply skips the call.
#include <memory>
#include <vector>

#include "core/GenericS.h"
#include "persistence/GameData.h"
#include "platform/engine/GameObject.h"

// The ticket runner's side: the desk starts it and hands it new levels.
class TicketRunnerSeam : public ws::Component {
 public:
  // Starts working with the hire record (`hid` is the desk's id − 1, only stored).
  virtual void StartHelp(int hid, const std::shared_ptr<TicketFillerVO>& record) = 0;
  // Takes new levels from the hire record.
  virtual void UpdateValues(const std::shared_ptr<TicketFillerVO>& record) = 0;
};

// The gate counters' side: the pass limit for a security machine level.
class GateLimitSeam : public ws::Component {
 public:
  virtual void UpdateMaxCOunt(int level) = 0;
};

class StaffRoster : public GenericS<StaffRoster> {
 public:
  void AddRunner(TicketRunnerSeam& runner);
  void AddGateLimit(GateLimitSeam& gates);

  // The runner seam on `runner_object` gets the call, when one is registered and alive.
  // Each returns whether some member was reached.
  bool StartHelp(ws::GameObject& runner_object, int hid,
                 const std::shared_ptr<TicketFillerVO>& record);
  bool UpdateValues(ws::GameObject& runner_object, const std::shared_ptr<TicketFillerVO>& record);
  // Every registered gate limit gets the level.
  bool UpdateMaxCOunt(int level);

 private:
  TicketRunnerSeam* RunnerOn(ws::GameObject& runner_object);

  std::vector<ws::Ref<TicketRunnerSeam>> runners_;
  std::vector<ws::Ref<GateLimitSeam>> gate_limits_;
};

// What the stations call: quiet when the scene has no roster, and never makes one.
namespace stations {
inline void StartRunner(ws::GameObject& runner, int hid,
                        const std::shared_ptr<TicketFillerVO>& record) {
  if (StaffRoster* roster = StaffRoster::Find()) roster->StartHelp(runner, hid, record);
}
inline void UpdateRunner(ws::GameObject& runner, const std::shared_ptr<TicketFillerVO>& record) {
  if (StaffRoster* roster = StaffRoster::Find()) roster->UpdateValues(runner, record);
}
inline void UpdateGateLimit(int level) {
  if (StaffRoster* roster = StaffRoster::Find()) roster->UpdateMaxCOunt(level);
}
}  // namespace stations
