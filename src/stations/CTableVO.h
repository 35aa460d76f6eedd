#pragma once
// CTableVO: one seat at a coffee table. A guest sent here sits, asks for one kind of food in its
// bubble, is served when the player walks in carrying that kind, eats for a moment, throws its
// money on the floor, pushes the chair back and goes.
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/ui/Ui.h"

class AI;
class CTableController;
class ItemType;

class CTableVO : public BaseTimingClass {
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
  std::shared_ptr<const ws::ObjectTemplate> Money;  // the note thrown when the guest leaves
  int id = 0;                // the requested kind
  bool isOcupied = false;
  bool isNotProper = false;
  bool FoodActive = false;   // the guest waits for food
  ws::Ref<AI> _AI;

  void SetFood(ItemType* item);
  void PlayerIscomming();

  void Start() override;
  void OnTriggerEnter(ws::Collider& other) override;
};
