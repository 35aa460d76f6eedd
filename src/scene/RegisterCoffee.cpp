// The coffee counter, its tables and seats and the zone at the front of its line, as scene
// files name them.
#include "passengers/CoffAdder.h"
#include "scene/ComponentRegistry.h"
#include "stations/CTableController.h"
#include "stations/CTableVO.h"
#include "stations/CoffeeShopManager.h"
#include "ui/LocalizedText.h"

namespace ws {

// Declared before the anonymous namespace so that it keeps external linkage; the definition
// follows the field tables it hands over.
void RegisterCoffeeComponents(ComponentRegistry& r);

namespace {

void Fields(FieldTable<CoffeeShopManager>& f) {
  f.AddRequired("StandPositions", &CoffeeShopManager::StandPositions);
}

void Fields(FieldTable<CTableController>& f) {
  // The link between a table and its seats is required on this side only: CTableVO adds
  // _CtableCOntroller as optional.
  f.AddRequired("_cTableVOs", &CTableController::_cTableVOs);
  f.AddRequired("UiComponent", &CTableController::UiComponent);
  f.AddRequired("FillImage", &CTableController::FillImage);
}

// The keys copy the members' irregular capitals, as in _CtableCOntroller and _SPrites, and scene
// files have to use the same spelling.
void Fields(FieldTable<CTableVO>& f) {
  f.Add("_CtableCOntroller", &CTableVO::_CtableCOntroller);
  f.AddRequired("chair", &CTableVO::chair);
  f.Add("isLeft", &CTableVO::isLeft);
  f.AddRequired("refT", &CTableVO::refT);
  f.AddRequired("Parent", &CTableVO::Parent);
  f.AddRequired("DisplayImage", &CTableVO::DisplayImage);
  f.Add("_SPrites", &CTableVO::_SPrites);
  f.Add("DisplayLabel", &CTableVO::DisplayLabel);
  f.Add("_Labels", &CTableVO::_Labels);
  f.Add("Money", &CTableVO::Money);
}

void Fields(FieldTable<CoffAdder>& f) {
  f.AddRequired("_coffeeShopManager", &CoffAdder::_coffeeShopManager);
}

}  // namespace

void RegisterCoffeeComponents(ComponentRegistry& r) {
  // The registered name is a string of its own, so renaming the class does not change what scene
  // files write.
  r.AddComponent<CoffeeShopManager>("CoffeeShopManager", Fields);
  r.AddComponent<CTableController>("CTableController", Fields);
  r.AddComponent<CTableVO>("CTableVO", Fields);
  r.AddComponent<CoffAdder>("CoffAdder", Fields);
}

}  // namespace ws
