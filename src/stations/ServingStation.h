#pragma once
// ServingStation: the base of every station with a line and a serving spot at its front (the
// ticket desk, the security machine, the gate counters). It declares once the fields they all
// name alike, so the scene loader binds them by those names on each station, keeps the line, and
// hands the spot's trigger zone and the staff's tick to its ServingSpot member. A station answers
// what the spot asks: its setup, whether it could serve now, the serve itself, and what it does
// when it cannot.
#include <vector>

#include "core/TimingClass.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Ui.h"
#include "stations/ServingSpot.h"

class AI;
class MoneyManager;

class ServingStation : public BaseTimingClass {
 public:
  // The line (place 0 is the front) and the passengers registered at the front.
  std::vector<ws::Ref<ws::GameObject>> StandPositions;
  std::vector<ws::Ref<AI>> _AIs;
  std::vector<ws::Ref<AI>> _AIsConected;

  ws::Ref<ws::Animator> anim;             // the hired staff's animation
  ws::Ref<ws::MeshRenderer> PlateRender;  // the spot's floor plate
  ws::Ref<MoneyManager> MM;               // the pile each serve pays into
  ws::Ref<ws::GameObject> UiComponent;    // progress display, shown while serving is possible
  ws::Ref<ws::GameObject> ParentUICOmponen;
  ws::Ref<ws::Image> FillImage;                        // the serve progress, 0 to 1
  bool isPickUp = false;                               // the progress display is on
  ws::Ref<ws::GameObject> refPose;                     // where the player is placed on the spot
  bool isPlayer = false;                               // the player is on the spot
  ws::Ref<ws::GameObject> securityGurd;                // the hired staff's model
  bool isAuto = false;                                 // the staff serve, the player no longer does
  std::vector<ws::Ref<ws::GameObject>> NormalMachine;  // models by level
  std::vector<ws::Ref<ws::GameObject>> PremiumMachine;  // models by level, special
  ws::Ref<ws::GameObject> machine;                      // the body the level models grow in with
  ws::Ref<ws::ParticleSystem> confetyParticle;
  int MCOunt = 0;         // money units per serve (set by level)
  float CountVal = 0.f;   // serve meter
  bool valCount = false;  // the tutorial count is finished

  // A passenger joins the back of the line: its stand position, or null when the line is full.
  ws::Transform* AddAis(AI* ai);
  // After a serve everyone left moves up one place.
  void ResetPoses();

  void OnTriggerEnter(ws::Collider& other) override { serving_.PlayerEnters(other); }
  void OnTriggerStay(ws::Collider& other) override { serving_.PlayerStays(other); }
  void OnTriggerExit(ws::Collider& other) override { serving_.PlayerLeaves(other); }
  void AutoMathod() { serving_.StaffTick(); }

 protected:
  ServingStation() : serving_(*this) {}

  ServingSpot serving_;

 private:
  friend class ServingSpot;
  virtual ServingSpot::Setup SpotSetup() const = 0;
  virtual ServeState ServingState() const = 0;
  // The meter filled: serve the one at the front (`isAut` when the staff did it).
  virtual void Serve(bool isAut) = 0;
  // The player is on the spot with someone waiting, but the next stage has no room.
  virtual void ServingBlocked() {}
  // The player stepped off the spot.
  virtual void PlayerLeft() {}
};
