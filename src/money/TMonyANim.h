#pragma once
// TMonyANim: the flights of the tutorial money, the ATM payout and the coin
// visual. Each bursts away from a point and homes into the player's money anchor.
#include "platform/engine/Component.h"

class TMonyANim : public ws::Component {
 public:
  static constexpr float kMinFlight = 0.3f;
  static constexpr float kMaxFlight = 0.6f;
  static constexpr float kTutorialScale = 0.6f;
  static constexpr float kAtmScale = 0.8f;
  static constexpr int kTutorialNotePay = 1;
  static constexpr float kVisualLife = 0.35f;

  float randomF = 0.f;

  void aniateCoin2(ws::Transform* from);
  void aniateCoin(ws::Transform* from) { aniateCoin2(from); }
  void aniateCoin3(ws::Transform* from);
  void DistroyObject();
};
