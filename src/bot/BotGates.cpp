#include "bot/BotGates.h"

#include "bot/BotNearest.h"
#include "bot/BotWants.h"
#include "money/MoneyManager.h"
#include "stations/GateCounter.h"
#include "stations/GateCounterManager.h"

namespace {

constexpr float kSpotWithin = 0.3f;  // the serving spot is small: stand right on it

bool GateReady(const GateCounter& g) {
  const GateCounterManager* gates = GateCounterManager::Find();
  return !g.isAuto && !g._AIs.empty() && gates && !gates->LimitReached();
}

class ServeAGate : public BotGoal {
 public:
  const char* name() const override { return "serve a gate"; }
  float Want(const BotWorld& w) const override {
    const GateCounter* g = Pick(w);
    return g ? WantOf(BotWant::kServeAGate, static_cast<float>(g->_AIs.size())) : 0.f;
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override { return AimAt(w, Pick(w), "", kSpotWithin); }
  double Progress(const BotWorld& w) const override {
    const GateCounter* g = Pick(w);
    const GateCounterManager* gates = GateCounterManager::Find();
    // A pass moves the count; a fill of the meter moves the reading in between.
    return (gates ? gates->currentCount : 0) + (g ? g->CountVal : 0.f);
  }

 private:
  static GateCounter* Pick(const BotWorld& w) { return Nearest<GateCounter>(w, "", &GateReady); }
};

}  // namespace

std::unique_ptr<BotGoal> MakeServeAGate() { return std::make_unique<ServeAGate>(); }
