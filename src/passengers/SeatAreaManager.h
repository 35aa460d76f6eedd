#pragma once
// SeatAreaManager: the chairs of the seat area by the coffee shop, and the
// passengers who sit or stand there between coffee, gate and security.
//
// Once the coffee counter is serving, a desk's buyer comes here first now and then (one in
// `coffeeChance`, while a chair is free), ticket in hand. The coffee counter calls in the
// hungry ones (FirstHungry); the gates, while open, call in the fed ones (FirstFed). The check
// sends each passenger on to security once: a fed one at once while no gate is open, anyone
// who has waited here longer than `longestWait`.
#include <vector>

#include "core/GenericS.h"
#include "platform/graphics/MeshRenderer.h"

class AI;
class SeatVO;

class SeatAreaManager : public GenericS<SeatAreaManager> {
 public:
  static constexpr float kCheckFirst = 1.f;    // "ChekForSpace" first run, seconds
  static constexpr float kCheckPeriod = 0.3f;  // and then every

  float coffeeChance = 1.f / 3.f;  // share of a desk's buyers who stop here for a coffee
  float longestWait = 45.f;        // seconds on the list before going on to security

  std::vector<ws::Ref<SeatVO>> SeatVos;  // in registration order
  std::vector<ws::Ref<AI>> _AIs;         // in order of arrival
  std::vector<ws::Ref<ws::MeshRenderer>> chairWaitingArea;  // where to stand with no chair free

  void AddVos(const std::vector<ws::Ref<SeatVO>>& seats);
  SeatVO* GetEmptySpace() const;  // the first free chair, or null
  void AddAI(AI* passenger);
  void RemoveAI(AI* passenger);
  void ChekForSpace();

  // The coffee counter says when it serves (it is switched on and has tables); the gates'
  // manager when a gate is open.
  void SetCoffeeOpen(bool open) { coffeeOpen_ = open; }
  void SetGatesOpen(bool open) { gatesOpen_ = open; }
  bool CoffeeOpen() const { return coffeeOpen_; }
  bool GatesOpen() const { return gatesOpen_; }
  // Whether a desk's buyer may come here now (the coffee counter serves and a chair is free).
  bool TakesBuyers() const;
  // The first passenger on the list who has not been to the coffee counter yet (`isCoffe`
  // false), or null.
  AI* FirstHungry() const;
  // The first passenger on the list who has eaten (`isCoffe` true), or null.
  AI* FirstFed() const;
  // Off the list, out of its chair, and into the security waiting area (counted there once).
  void SendToSecurity(AI* passenger);

  void Start() override;

 private:
  bool coffeeOpen_ = false;
  bool gatesOpen_ = false;
};
