#pragma once
// PadReset: puts a group of unlock pads back on sale (their bought flag gone, their full price
// stored again), to play an area over. Only the debug key F2 (with --debug-keys) reaches it;
// the pads show again at the next launch.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UnlockCollecter;

class PadReset : public ws::Component {
 public:
  std::vector<ws::Ref<UnlockCollecter>> _coffeArea;

  void Update() override;
  // Resets every pad of _coffeArea, in list order.
  void DeleteCoffeData();
};
