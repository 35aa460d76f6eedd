#pragma once
// TicketManager: registers the ticket desks, keeps the spawn limit (one
// passenger on the way per ticket stand position) and hands newcomers to the
// desks in turn. Also keeps the ticket runner's route points.
#include <vector>

#include "core/GenericS.h"

class AI;
class TicketMachine;

class TicketManager : public GenericS<TicketManager> {
 public:
  std::vector<ws::Ref<TicketMachine>> _ticketMachins;
  int ticketMachineCount = 0;  // the desk that took the last newcomer
  int MaxAiCount = 0;          // stand positions of every registered desk
  int currentAICount = 0;      // created and not yet sent on to security
  std::vector<ws::Ref<ws::GameObject>> GetTPose;  // runner: after collecting tickets
  std::vector<ws::Ref<ws::GameObject>> SetTPose;  // runner: after delivering tickets
  std::vector<ws::Ref<AI>> waitingAI;              // left on giving up in a ticket line

  void AddMachines(TicketMachine* desk);
  // The stand position of the passenger's new place in a desk line, or null.
  ws::Transform* GetStandPose(AI* passenger);
  void RemoveAI(AI* passenger);
  void AddGetTPose(ws::Transform* t);
  void AddSetTPose(ws::Transform* t);
};
