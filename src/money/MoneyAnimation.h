#pragma once
// MoneyAnimation: a note's flight into the player's money anchor. Pile notes
// burst away from the pile and then home in, paying one coin each; a loose note
// (tag "EM") homes in at once and pays two.
#include "platform/engine/Component.h"

class MoneyAnimation : public ws::Component {
 public:
  static constexpr float kMinFlight = 0.3f;   // flight duration drawn per note
  static constexpr float kMaxFlight = 0.6f;
  static constexpr float kHomeScale = 0.8f;
  static constexpr int kPileNotePay = 1;
  static constexpr int kLooseNotePay = 2;
  static constexpr float kLooseShrink = 20.f;  // a loose note ends at this fraction of its scale
  static constexpr float kLooseSeconds = 0.6f;
  static constexpr float kVipShrink = 0.25f;
  static constexpr float kSettleMin = 2.6f;
  static constexpr float kSettleMax = 3.2f;

  float randomF = 0.f;

  void aniateCoin(ws::Transform* from);
  void CollectEMoney();
  void collectVIpMoney();
  void COmpliteANimation();

 private:
  void HomeLikeVip();
};
