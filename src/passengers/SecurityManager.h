#pragma once
// SecurityManager: registers the security machines and keeps the security
// waiting list. currentCount counts passengers between a ticket desk and a
// platform seat; the desks stop selling while it has reached maxCount.
#include <vector>

#include "core/GenericS.h"
#include "platform/graphics/MeshRenderer.h"

class AI;
class SecurityMachine;

class SecurityManager : public GenericS<SecurityManager> {
 public:
  std::vector<ws::Ref<SecurityMachine>> _securityMachins;
  // Floor pieces of the waiting area: passengers stand at random points of their bounds.
  std::vector<ws::Ref<ws::MeshRenderer>> _SecurityWaitingArea;
  std::vector<ws::Ref<AI>> waitingAI;  // in order of arrival
  int maxCount = 0;                    // stand positions of every registered machine
  int currentCount = 0;

  void AddMAchine(SecurityMachine* machine);
  void AddAI(AI* passenger);     // joins the waiting list and counts in
  void RemoveAI(AI* passenger);  // first occurrence; the count stays
};
