#include "passengers/TicketManager.h"

#include "passengers/AI.h"
#include "passengers/PassengerLists.h"
#include "stations/TicketMachine.h"

namespace {
bool LineFull(const TicketMachine& desk) { return desk._AIs.size() >= desk.StandPositions.size(); }
}  // namespace

void TicketManager::AddMachines(TicketMachine* desk) {
  if (!desk) return;
  _ticketMachins.push_back(desk->ref<TicketMachine>());
  MaxAiCount += static_cast<int>(desk->StandPositions.size());
}

ws::Transform* TicketManager::GetStandPose(AI* passenger) {
  if (_ticketMachins.empty()) return nullptr;
  // Desks take newcomers in turn; the turn moves on before it is used.
  ++ticketMachineCount;
  if (ticketMachineCount < 0 || ticketMachineCount >= static_cast<int>(_ticketMachins.size()))
    ticketMachineCount = 0;
  TicketMachine* desk = _ticketMachins[static_cast<size_t>(ticketMachineCount)].get();
  if (!desk || LineFull(*desk)) {
    // A full desk hands its turn to the first desk in the list with room.
    for (size_t i = 0; i < _ticketMachins.size(); ++i) {
      TicketMachine* other = _ticketMachins[i].get();
      if (other && !LineFull(*other)) {
        ticketMachineCount = static_cast<int>(i);
        desk = other;
        break;
      }
    }
  }
  if (!desk) return nullptr;
  return desk->AddAis(passenger);
}

void TicketManager::RemoveAI(AI* passenger) { passengers::RemoveFirst(waitingAI, passenger); }

void TicketManager::AddGetTPose(ws::Transform* t) {
  if (t) GetTPose.push_back(t->gameObject().ref());
}

void TicketManager::AddSetTPose(ws::Transform* t) {
  if (t) SetTPose.push_back(t->gameObject().ref());
}
