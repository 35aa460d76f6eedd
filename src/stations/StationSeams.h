#pragma once
// Hooks to the parts of the station that arrive on their own: the ticket runner a desk
// starts, and the gate counters whose capacity follows the security machine's level.
// Each hook may be empty; a station then simply skips that call.
#include <functional>
#include <memory>

#include "persistence/GameData.h"
#include "platform/engine/GameObject.h"

struct TicketRunnerHooks {
  // Starts the runner object that a desk has just created (`hid` is the desk's id − 1).
  static inline std::function<void(ws::GameObject& runner, int hid,
                                   const std::shared_ptr<TicketFillerVO>& record)>
      StartHelp;
  // Hands new levels to a desk's existing runner.
  static inline std::function<void(ws::GameObject& runner,
                                   const std::shared_ptr<TicketFillerVO>& record)>
      UpdateValues;
};

struct GateCounterHooks {
  // The gate counters' capacity for a security machine level.
  static inline std::function<void(int level)> UpdateMaxCOunt;
};
