#pragma once
// CTableController: a coffee table with its seats. Laid, it takes one guest; once the guest has
// gone it needs resetting, by the player standing at it until its bar fills.
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"

class CTableVO;

class CTableController : public BaseTimingClass {
 public:
  std::vector<ws::Ref<CTableVO>> _cTableVOs;
  bool isTableSet = false;  // laid, can take a guest
  ws::Ref<ws::GameObject> UiComponent;
  ws::Ref<ws::Image> FillImage;
  bool isUnload = false;
  float CountVal = 0.f;

  CTableVO* GetSeat() const;  // one of its seats, uniformly at random
  void UpdateData();          // re-test after a guest left

  void Start() override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;
};
