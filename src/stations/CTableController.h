#pragma once
// CTableController: a coffee table with its seats. Laid, it takes one guest; once the guest has
// gone it needs resetting, by the player standing at it until its bar fills.
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Ui.h"
#include "platform/engine/Registry.h"

class CTableVO;

class CTableController : public ws::Listed<CTableController, BaseTimingClass> {
 public:
  std::vector<ws::Ref<CTableVO>> _cTableVOs;
  bool isTableSet = false;  // laid, can take a guest
  ws::Ref<ws::GameObject> UiComponent;
  ws::Ref<ws::Image> FillImage;
  bool isUnload = false;
  float CountVal = 0.f;

  CTableVO* GetSeat() const;  // one of its seats, uniformly at random
  void UpdateData();          // re-test after a guest left

  // A guest has left and the player has not laid it again yet.
  bool NeedsReset() const { return !isTableSet; }

  void Start() override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;
  void OnDisable() override;

 private:
  static constexpr float kUnloadWait = 0.2f;  // the player stands this long before the bar runs
  static constexpr float kResetStep = 0.02f;  // added each physics step, over pickUpTime

  ws::Routine Unload();
  void Lay();
  ws::RoutineHandle unload_;
};
