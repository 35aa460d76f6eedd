#pragma once
// CTableVO: one seat at a coffee table. A guest sent here sits, asks for one kind of food in its
// bubble, is served when the player walks in carrying that kind, eats for a moment, throws its
// money on the floor, pushes the chair back and goes.
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/ui/Ui.h"
#include "platform/engine/Registry.h"

class AI;
class LocalizedText;
class CTableController;
class ItemType;

class CTableVO : public ws::Listed<CTableVO, BaseTimingClass> {
 public:
  ws::Ref<CTableController> _CtableCOntroller;
  ws::Ref<ws::GameObject> chair;
  ws::Vec3 StartPose{0.f};
  ws::Vec3 startRotation{0.f};
  bool isLeft = false;
  ws::Ref<ws::GameObject> refT;     // where the served food lies
  ws::Ref<ws::GameObject> Parent;   // the request bubble
  ws::Ref<ws::Image> DisplayImage;  // the requested kind's icon
  std::vector<std::string> _SPrites;  // icons by kind
  ws::Ref<LocalizedText> DisplayLabel;  // the requested kind's name under its icon
  std::vector<std::string> _Labels;     // string keys of the kinds' names, by kind
  std::shared_ptr<const ws::ObjectTemplate> Money;  // the note thrown when the guest leaves
  int id = 0;                // the requested kind
  bool isOcupied = false;
  bool isNotProper = false;
  bool FoodActive = false;   // the guest waits for food
  ws::Ref<AI> _AI;

  void SetFood(ItemType* item);
  void PlayerIscomming();
  // The table is laid again: the chair goes back where it stood; the seat is tidy once it is.
  void ResetChair();

  void Start() override;
  void OnTriggerEnter(ws::Collider& other) override;

 private:
  static constexpr float kStoreChairDelay = 2.f;  // "SetLocalData": the chair has settled
  static constexpr float kRetryRequest = 2.f;     // no shelf yet: ask again this much later
 public:
  // A guest who has sat this long without food gets up unfed, so the table is not held for
  // good and the coffee line moves on.
  static constexpr float kFoodPatience = 60.f;

 private:

  void SetZone(bool on);
  // The guest asks for a kind a shelf sells; with no shelf it waits and asks again.
  void Request();
  void GoPlayer();  // the meal is over: pay, push the chair, go
  void GiveUp();    // waited too long: no money, push the chair, go
  void Leave();     // the guest walks off to the seat area; the seat is free
  void ThrowMoney();
  void PushChair();
};
