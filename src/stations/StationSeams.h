#pragma once
// How staff reach the stations. A desk holds a registration for the ticket runner it hired:
// the registration is the binding, so while the desk keeps it the desk (and nobody else)
// reaches that runner, and when it goes the runner is free again. The gate counters' manager,
// whose pass limit follows the security machines' level, registers with the scene's staff
// roster when it wakes; with no roster in the scene a station simply skips that call.
#include <memory>
#include <vector>

#include "core/GenericS.h"
#include "persistence/GameData.h"
#include "platform/engine/GameObject.h"

class RunnerRegistration;

// The ticket runner's side: the desk starts it and hands it new levels.
class TicketRunnerSeam : public ws::Component {
 public:
  // Starts working with the hire record (`hid` is the desk's id − 1, only stored).
  virtual void StartHelp(int hid, const std::shared_ptr<TicketFillerVO>& record) = 0;
  // Takes new levels from the hire record.
  virtual void UpdateValues(const std::shared_ptr<TicketFillerVO>& record) = 0;
  // Some desk's registration holds this runner now.
  bool bound() const { return !binding_.expired(); }

 private:
  friend class RunnerRegistration;
  std::weak_ptr<const int> binding_;  // the live registration's token
};

// A desk's hold on its runner: made by Bind on the runner's object, ended by its own end (or
// reset). Move-only, so there is never a second holder of one binding.
class RunnerRegistration {
 public:
  RunnerRegistration() = default;
  RunnerRegistration(RunnerRegistration&&) noexcept = default;
  RunnerRegistration& operator=(RunnerRegistration&&) noexcept = default;
  RunnerRegistration(const RunnerRegistration&) = delete;
  RunnerRegistration& operator=(const RunnerRegistration&) = delete;

  // Binds the runner seam on `runner_object`. Empty (and an error line) when the object has no
  // runner, or another registration holds it already.
  static RunnerRegistration Bind(ws::GameObject& runner_object);

  // Each returns whether the runner was reached (bound, and still alive).
  bool StartHelp(int hid, const std::shared_ptr<TicketFillerVO>& record) const;
  bool UpdateValues(const std::shared_ptr<TicketFillerVO>& record) const;
  TicketRunnerSeam* runner() const;
  explicit operator bool() const { return runner() != nullptr; }
  void reset();

 private:
  ws::Ref<TicketRunnerSeam> runner_;
  std::shared_ptr<const int> token_;  // the runner sees the binding end when this goes
};

// The gate counters' side: the pass limit for the highest security machine level.
class GateLimitSeam : public ws::Component {
 public:
  virtual void UpdateMaxCOunt(int level) = 0;
};

class StaffRoster : public GenericS<StaffRoster> {
 public:
  // A gate limit that registers late (the gates are bought after the machines told their
  // levels) hears the highest level told so far at once.
  void AddGateLimit(GateLimitSeam& gates);

  // Every registered gate limit gets the highest level told so far (this one or an earlier);
  // returns whether some member was reached.
  bool UpdateMaxCOunt(int level);

 private:
  std::vector<ws::Ref<GateLimitSeam>> gate_limits_;
  int highest_level_ = -1;  // none told yet
};

// What the stations call: quiet when the scene has no roster, and never makes one.
namespace stations {
inline void UpdateGateLimit(int level) {
  if (StaffRoster* roster = StaffRoster::Find()) roster->UpdateMaxCOunt(level);
}
}  // namespace stations
