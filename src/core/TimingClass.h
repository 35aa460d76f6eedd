#pragma once
// The shared tick: the scene's one TimingClass calls the OnUpdate of every
// timed component once per frame, so a thousand passengers cost one walk of a
// list instead of a thousand engine updates.
#include "platform/engine/Component.h"
#include "platform/engine/Multicast.h"
#include "platform/engine/Time.h"

class TimingClass : public ws::Component {
 public:
  static inline ws::Multicast<> OnUpdate;
  // The tick counts frames, not seconds (a passenger's patience, a dustbin's fill): a frame in
  // which the game's clock stood still (paused, time scale 0) is not counted either, so a pause
  // costs nothing.
  void Update() override {
    if (ws::Time::deltaTime() > 0.f) OnUpdate();
  }
};

// Base of every timed component. It joins the tick when it becomes enabled and
// leaves only when destroyed: a disabled timed component keeps ticking.
class BaseTimingClass : public ws::Component {
 public:
  virtual void OnUpdate() {}

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Tick() { OnUpdate(); }
  bool ticking_ = false;
};
