#pragma once
// SeatAreaManager: the chairs of the seat area by the coffee shop, and the
// passengers who sit or stand there between coffee, gate and security.
#include <vector>

#include "core/GenericS.h"
#include "platform/graphics/MeshRenderer.h"

class AI;
class SeatVO;

class SeatAreaManager : public GenericS<SeatAreaManager> {
 public:
  static constexpr float kCheckFirst = 1.f;    // "ChekForSpace" first run, seconds
  static constexpr float kCheckPeriod = 0.3f;  // and then every

  std::vector<ws::Ref<SeatVO>> SeatVos;  // in registration order
  std::vector<ws::Ref<AI>> _AIs;         // in order of arrival
  std::vector<ws::Ref<ws::MeshRenderer>> chairWaitingArea;  // where to stand with no chair free

  void AddVos(const std::vector<ws::Ref<SeatVO>>& seats);
  SeatVO* GetEmptySpace() const;  // the first free chair, or null
  void AddAI(AI* passenger);
  void RemoveAI(AI* passenger);
  void ChekForSpace();

  void Start() override;
};
