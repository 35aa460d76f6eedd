#pragma once
// The tutorial's instruction popup. Stations report progress to it ("3/5");
// its look arrives with the guidance visuals.
#include "core/GenericS.h"

class InstaructionPopUP : public GenericS<InstaructionPopUP> {
 public:
  int value = 0;
  int total = 0;
  void UpdateValue(int v, int of) {
    value = v;
    total = of;
  }
};
