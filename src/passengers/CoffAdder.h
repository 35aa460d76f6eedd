#pragma once
// CoffAdder: the zone at the front of the coffee line. A passenger standing in the line who
// walks in is put on the counter's served-next list, once per visit, and marked as served at
// the coffee counter.
#include "platform/engine/Component.h"

namespace ws {
class Collider;
}
class CoffeeShopManager;

class CoffAdder : public ws::Component {
 public:
  ws::Ref<CoffeeShopManager> _coffeeShopManager;
  void OnTriggerEnter(ws::Collider& other) override;
};
