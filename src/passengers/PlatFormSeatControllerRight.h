#pragma once
// PlatFormSeatControllerRight: boards the passengers of another platform's
// seats onto the second train, as many as the train has room for.
#include "platform/engine/Component.h"

class PlatformSeatController;
class TrainManager;
class TrainOperationDetect;

class PlatFormSeatControllerRight : public ws::Component {
 public:
  static constexpr float kBoardFirst = 1.f;
  static constexpr float kBoardPeriod = 0.2f;

  ws::Ref<PlatformSeatController> _PSC;
  ws::Ref<TrainManager> _trainManager;
  ws::Ref<TrainOperationDetect> TOD;
  int _passangerCount = 0;  // a scene value kept for old scenes: the train's room decides
  int _bordingCount = 0;    // passengers sent to this stop's train

  // The right-hand train resets it on every arrival, so each of its trains boards again.
  void ResetBording() { _bordingCount = 0; }
  void ChekForSpace();

  void Start() override;
};
