#pragma once
// PaperMachine: makes paper rolls on its shelf by itself and hands them, one
// per second, to the player standing on its plate (and to a hired runner
// that fetches paper for its generator).
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Registry.h"

class PaperMachine : public ws::Listed<PaperMachine> {
 public:
  static constexpr float kFirstRoll = 1.f;        // after the scene starts
  static constexpr float kRollPeriod = 4.f;       // one new roll this often
  static constexpr float kHandStep = 0.02f;       // meter gain per physics step, over pickUpTime
  static constexpr float kPunch = 0.1f;
  static constexpr float kPunchSeconds = 0.3f;
  static constexpr float kLayer = 0.006f;
  static constexpr float kBase = 0.002f;
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kJumpPower = 0.8f;
  static constexpr float kJumpSeconds = 0.8f;
  static constexpr float kPlateOn = 0.005f;       // plate scale while the player stands on it
  static constexpr float kPlateOff = 0.0043f;
  static constexpr float kPlateSeconds = 0.2f;
  static constexpr int kPlateTweenId = 91;
  static constexpr const char* kMakeTimer = "generateTicket";

  std::vector<ws::Ref<ws::GameObject>> _Rolls;  // shelf slots; slot i holds the (i+1)-th roll
  int maxCount = 0;
  int currentCount = 0;
  ws::Ref<ws::GameObject> startPoint;
  ws::Ref<ws::GameObject> fakeRoller;
  ws::Ref<ws::GameObject> machine;
  std::shared_ptr<const ws::ObjectTemplate> rollTemplate;
  ws::Ref<ws::GameObject> plate;
  float CountVal = 0.f;
  float ypos = 0.f;
  bool isPlayerOn = false;  // the player stands on the plate; hired hands give way

  void Start() override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

  void generateTicket();  // makes one roll (the timer keeps the desk's old name)
  void HandRoll();
  // Takes the top roll off the shelf as a loose roll at its slot, for whoever carries it away;
  // null while the shelf is empty.
  ws::GameObject* TakeRoll();

 private:
  void RollLanded();
};
