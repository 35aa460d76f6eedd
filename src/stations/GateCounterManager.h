#pragma once
// GateCounterManager: the gates' shared pass limit and its two labels ("passes/limit"). The
// limit follows the highest level of the security machines (told through the staff roster), and
// it is a limit per train: each departure of the left train starts the count again.
#include <vector>

#include "platform/ui/Text.h"
#include "stations/StationSeams.h"

class GateCounter;

class GateCounterManager : public GateLimitSeam {
 public:
  // The scene's manager while it is awake, or null (the gates are not bought yet).
  static GateCounterManager* Find();

  std::vector<ws::Ref<GateCounter>> _GateCounter;  // registered gates
  std::vector<int> _MaxCounts;                     // pass limit by security machine level
  int maxCount = 0;
  int currentCount = 0;
  ws::Ref<ws::Text> _countText;
  ws::Ref<ws::Text> _countText2;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void AddGate(GateCounter* gate);
  // The highest security machine level (the roster keeps the best one told): its limit.
  void UpdateMaxCOunt(int level) override;
  void UpdateText();
  bool LimitReached() const { return currentCount >= maxCount; }
  void CountPass();
  // The left train has left: the next train's passes start from nothing.
  void TrainLeft();
  // Every pass since the gates opened (the per-train count starts again, this does not).
  int totalPasses() const { return total_passes_; }

 private:
  int total_passes_ = 0;
};
