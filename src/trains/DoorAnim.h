#pragma once
// DoorAnim: the door leaves of one train model. While the model is shown it
// follows the station's door event: open slides the leaves to their open
// coordinate, close back to where they stood at start.
#include <vector>

#include "platform/engine/GameObject.h"

class DoorAnim : public ws::Component {
 public:
  static constexpr float kLeafSeconds = 0.5f;  // one leaf's slide
  static constexpr int kTwoLeaves = 1;         // DorAnimType: left and right leaf

  std::vector<ws::Ref<ws::GameObject>> positions;  // boarding points of this model
  int DorAnimType = 0;
  float rightAmount = 0.f;
  float leftAMount = 0.f;
  ws::Ref<ws::GameObject> LeftDoor;
  ws::Ref<ws::GameObject> RightDoor;
  float leftstartAmount = 0.f;
  float rightStartAmount = 0.f;
  bool isZ = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void DoorEvent(bool isOpen);

 private:
  float LeafCoordinate(const ws::Ref<ws::GameObject>& leaf) const;
  void SlideLeaf(const ws::Ref<ws::GameObject>& leaf, float to) const;
  bool listening_ = false;
};
