#pragma once
// SeatController: a group of chairs that registers itself, a second after it
// comes up, with its platform's seat controller or with the seat area.
#include <vector>

#include "platform/engine/Component.h"

class PlatformSeatController;
class SeatVO;

class SeatController : public ws::Component {
 public:
  static constexpr float kRegisterDelay = 1.f;  // "AdSeat"

  std::vector<ws::Ref<SeatVO>> _setVos;
  bool isPatformSeat = false;
  ws::Ref<PlatformSeatController> _PSC;

  void AdSeat();
  void Start() override;
};
