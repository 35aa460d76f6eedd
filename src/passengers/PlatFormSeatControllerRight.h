#pragma once
// PlatFormSeatControllerRight: boards the passengers of another platform's
// seats onto the second train. Its test lets one more passenger through than
// the left-hand rule, and only ResetBording() starts its count again.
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
  int _passangerCount = 0;
  int _bordingCount = 0;

  // The right-hand train resets it on every arrival, so each of its trains boards again.
  void ResetBording() { _bordingCount = 0; }
  void ChekForSpace();

  void Start() override;
};
