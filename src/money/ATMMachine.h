#pragma once
// ATMMachine: a cash machine an unlock pad opens. Standing on its plate fills a meter; a full
// meter pays out the amount it shows.
//
// (Interface first; the behaviour is being built behind it.)
#include "platform/engine/Component.h"

class ATMMachine : public ws::Component {
 public:
  int moneyCount = 0;  // the amount it shows and pays
  void OnATm();        // opens it for good
};
