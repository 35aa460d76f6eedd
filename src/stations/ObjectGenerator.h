#pragma once
// ObjectGenerator: one class for the coffee shop's food places, chosen by tag and flags.
//   "ItemGet" with isgeneratorMachine - a source: fills its own stock display, one unit every
//                                        3 s; the chef takes the stock away as real items.
//   "ItemSet" with isCoffeStack       - a display shelf: the chef lays items on it, the player
//                                        standing at it takes them onto the food stack.
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "platform/engine/Registry.h"

class ObjectGenerator : public ws::Listed<ObjectGenerator, BaseTimingClass> {
 public:
  static constexpr float kPickTime = 0.8f;  // seconds per item the player takes

  int id = 0;  // the food kind
  std::vector<ws::Ref<ws::GameObject>> ShelfPOsitions;
  ws::Ref<ws::GameObject> ShelfPoseParent;
  int IndCount = 0;                         // a source's stock: slots 0 .. IndCount-1 shown
  std::vector<ws::Ref<ws::GameObject>> Items;  // on a shelf, bottom first
  ws::Ref<ObjectGenerator> TargetObjectGenerator;
  bool isgeneratorMachine = false;
  bool isCoffeStack = false;
  bool isCOffeeTable = false;
  ws::Ref<ws::GameObject> RefTrans;
  ws::Ref<ws::GameObject> refObject;
  ws::Ref<ws::GameObject> UiComponent;
  ws::Ref<ws::Image> FillImage;
  bool isPickUp = false;
  float PickTime = kPickTime;
  ws::Ref<ws::MeshRenderer> Plate;
  ws::Ref<ws::GameObject> ChefPoint;  // where the chef stands to use it (else its own place)

  void IsPickUpStart(bool isVal);
  void colorCHnage(bool isCOlor);
  void RemoveItems(ws::GameObject* item);
  void AddFood(ws::GameObject* item);
  bool ChekForEmptySpace() const;
  void RemoveObejctStack();
  void GenerateObject();

  // The top item still in the scene (null when the shelf is empty), and how many there are.
  ws::GameObject* TopItem();
  int ItemCount() const;
  // How full the player's pick-up meter is (0..1).
  float PickUpFill() const { return fill_; }

  void Start() override;
  void FixedUpdate() override;

 private:
  bool RegisterWithCounter();
  void StockArrived();
  bool stocking_ = false;  // a unit is on its way into its slot
  float fill_ = 0.f;
};
