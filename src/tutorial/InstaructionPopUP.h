#pragma once
// The tutorial's instruction popup. Stations report progress to it ("3/5");
// its look arrives with the guidance visuals.
#include <string>

#include "core/GenericS.h"

class InstaructionPopUP : public GenericS<InstaructionPopUP> {
 public:
  int value = 0;
  int total = 0;
  void UpdateValue(int v, int of) {
    value = v;
    total = of;
  }
  // Opens and closes with the tutorial's steps; the panel and its tweens come with the visuals.
  void ActiveTutorial(const std::string& instru, const std::string& _icon, bool coun, int maxC) {
    (void)instru;
    (void)_icon;
    (void)coun;
    (void)maxC;
  }
  void EndPorcces() {}
};
