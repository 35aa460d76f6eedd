/*
 * Adds passengers on a repeating timer while currentAICount is below MaxAiCount. Each run draws a
 * template and a spawn point independently, then sends the new passenger to a drawn entry point.
 * AI::LeaveTicketLines lowers the count again, which lets a later run add another.
 */
#include "passengers/AIGeneration.h"

#include <string>

#include "passengers/AI.h"
#include "passengers/EntryPoint.h"
#include "passengers/TicketManager.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

void AIGeneration::Start() {
  InvokeRepeating("StartGeneration", kFirstSpawn, kSpawnPeriod, [this] { StartGeneration(); });
}

void AIGeneration::StartGeneration() {
  TicketManager* tickets = TicketManager::Instance();
  if (tickets->currentAICount >= tickets->MaxAiCount || tickets->_ticketMachins.empty()) return;
  if (_aIS.empty() || _generationPoints.empty()) {
    if (!warned_) ws::Log::Error("AIGeneration: no passenger templates or spawn points");
    warned_ = true;
    return;
  }
  // Range has to leave out its upper bound here: three templates give indexes 0 to 2.
  const auto& tpl = _aIS[static_cast<size_t>(ws::Random::Range(0, static_cast<int>(_aIS.size())))];
  const auto& point = _generationPoints[static_cast<size_t>(
      ws::Random::Range(0, static_cast<int>(_generationPoints.size())))];
  // An empty draw ends this run before either counter moves; the next run draws afresh.
  if (!tpl || !point) return;
  ++cout;
  ++tickets->currentAICount;
  ws::GameObject* made = scene().Instantiate(*tpl, point->transform().position(), ws::QuatIdentity());
  if (!made) return;
  made->name = std::string(kNamePrefix) + std::to_string(cout);
  AI* ai = made->GetComponentInChildren<AI>(true);
  EntryPoint* entries = EP.get();
  if (ai && entries) ai->GotoEntryPoint(entries->GetEntryPoint());
}
