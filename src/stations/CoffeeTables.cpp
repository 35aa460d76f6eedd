// FIXME: the coffee counter and its tables are not built yet.
#include "stations/CTableController.h"
#include "stations/CTableVO.h"
#include "stations/CoffeeShopManager.h"

// Null until Awake runs and again after OnDestroy, so callers must test it.
CoffeeShopManager* CoffeeShopManager::instance = nullptr;

// Null is the answer for every kind, so a caller has to cope with having no shelf.
ObjectGenerator* CoffeeShopManager::ShelfFor(int kind) const { (void)kind; return nullptr; }
ws::Transform* CoffeeShopManager::AddAis(AI* ai) { (void)ai; return nullptr; }
void CoffeeShopManager::AddConectedAis(AI* ai) { (void)ai; }
void CoffeeShopManager::ResetPoses() {}
void CoffeeShopManager::CheckForAvalable() {}
void CoffeeShopManager::AutoMathod() {}
void CoffeeShopManager::PassAis() {}
void CoffeeShopManager::Awake() { instance = this; }
void CoffeeShopManager::Start() {}
void CoffeeShopManager::OnDestroy() {
  // Clears the pointer only if it still names this object: when a second manager has woken since,
  // destroying the first leaves the second registered.
  if (instance == this) instance = nullptr;
  BaseTimingClass::OnDestroy();
}

// Callers must test for null before sending a guest to the seat.
CTableVO* CTableController::GetSeat() const { return nullptr; }
void CTableController::UpdateData() {}
void CTableController::Start() {}
void CTableController::OnTriggerEnter(ws::Collider& other) { (void)other; }
void CTableController::OnTriggerStay(ws::Collider& other) { (void)other; }
void CTableController::OnTriggerExit(ws::Collider& other) { (void)other; }

void CTableVO::SetFood(ItemType* item) { (void)item; }
void CTableVO::PlayerIscomming() {}
void CTableVO::Start() {}
void CTableVO::OnTriggerEnter(ws::Collider& other) { (void)other; }
