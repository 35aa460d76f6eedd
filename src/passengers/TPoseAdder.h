#pragma once
// TPoseAdder: a route point of the ticket runner. It hands its own place to
// the ticket manager: a collecting point when IsGet, else a delivering one.
#include "platform/engine/Component.h"

class TPoseAdder : public ws::Component {
 public:
  bool IsGet = false;
  int id = 0;  // the desk and generator (by their ids) a runner walking here serves
  void Start() override;
};
