#pragma once
// PlatformSeatController: the seats of one platform, the passengers holding
// them, the full sign, and (left-hand controllers) boarding onto the train
// once its operation zone says it is ready.
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

class AI;
class SeatVO;
class TrainManager;
class TrainOperationDetect;

// Listed in ws::Registry<PlatformSeatController> (the bot asks which platforms have seats).
class PlatformSeatController : public ws::Listed<PlatformSeatController, BaseTimingClass> {
 public:
  static constexpr float kBoardFirst = 1.f;    // "ChekForSpace" first run, seconds
  static constexpr float kBoardPeriod = 0.2f;  // one passenger boards per run at most

  bool isLeft = false;
  std::vector<ws::Ref<SeatVO>> SeatVos;  // in registration order
  ws::Ref<ws::GameObject> FullImage;
  std::vector<ws::Ref<AI>> _AIs;  // holding or walking to a seat, in order of arrival
  ws::Ref<TrainManager> _trainManager;
  ws::Ref<TrainOperationDetect> TOD;
  int _passangerCount = 0;  // a scene value kept for old scenes: the train's room decides
  int _bordingCount = 0;    // passengers sent to this stop's train

  void AddVos(const std::vector<ws::Ref<SeatVO>>& seats);
  SeatVO* GetEmptySpace() const;
  void AddAI(AI* passenger);
  void RemoveAI(AI* passenger);
  bool ChekAreaSpace() const;     // fewer passengers than seats
  bool ChekChairsUnlock() const;  // at least one seat registered
  void ResetBording() { _bordingCount = 0; }
  void ChekForSpace();

  void Start() override;
  void OnUpdate() override;
};
