// The coffee shop's kitchen (stations/) as scene files name it: the food sources and display
// shelves, the food items, the item template bank and the chef.
#include "scene/ComponentRegistry.h"
#include "stations/AI_Cheff.h"
#include "stations/ItemTemplateBank.h"
#include "stations/ItemType.h"
#include "stations/ObjectGenerator.h"

namespace ws {

// Kept out of the anonymous namespace below, which would limit the function to this file.
void RegisterKitchenComponents(ComponentRegistry& r);

namespace {

// No field is required, because one class serves several kinds of kitchen object, told apart by
// flags such as isgeneratorMachine, isCoffeStack and isCOffeeTable. A missing link is therefore
// not marked as an error by this table.
void Fields(FieldTable<ObjectGenerator>& f) {
  f.Add("id", &ObjectGenerator::id);
  f.Add("ShelfPOsitions", &ObjectGenerator::ShelfPOsitions);
  f.Add("ShelfPoseParent", &ObjectGenerator::ShelfPoseParent);
  f.Add("IndCount", &ObjectGenerator::IndCount);
  f.Add("TargetObjectGenerator", &ObjectGenerator::TargetObjectGenerator);
  f.Add("isgeneratorMachine", &ObjectGenerator::isgeneratorMachine);
  f.Add("isCoffeStack", &ObjectGenerator::isCoffeStack);
  f.Add("isCOffeeTable", &ObjectGenerator::isCOffeeTable);
  f.Add("RefTrans", &ObjectGenerator::RefTrans);
  f.Add("refObject", &ObjectGenerator::refObject);
  f.Add("UiComponent", &ObjectGenerator::UiComponent);
  f.Add("FillImage", &ObjectGenerator::FillImage);
  f.Add("Plate", &ObjectGenerator::Plate);
  f.Add("ChefPoint", &ObjectGenerator::ChefPoint);
}

// Both ItemType and ObjectGenerator have an id key, but each is bound to its own class's member.
void Fields(FieldTable<ItemType>& f) {
  f.Add("id", &ItemType::id);
  f.Add("LocalScale", &ItemType::LocalScale);
}

void Fields(FieldTable<ItemTemplateBank>& f) { f.Add("Items", &ItemTemplateBank::Items); }

// The agent, the animator and the parent for carried items are required, while the walk names, the
// collider and the capacity may be left out.
void Fields(FieldTable<AI_Cheff>& f) {
  f.AddRequired("agent", &AI_Cheff::agent);
  f.AddRequired("anim", &AI_Cheff::anim);
  f.Add("normalWalk", &AI_Cheff::normalWalk);
  f.Add("bagWalk", &AI_Cheff::bagWalk);
  f.Add("myCollider", &AI_Cheff::myCollider);
  f.AddRequired("ItemParent", &AI_Cheff::ItemParent);
  f.Add("capacity", &AI_Cheff::capacity);
}

}  // namespace

void RegisterKitchenComponents(ComponentRegistry& r) {
  // The strings are what scenes use to ask for a component, so AI_Cheff keeps its double f there
  // too.
  r.AddComponent<ObjectGenerator>("ObjectGenerator", Fields);
  r.AddComponent<ItemType>("ItemType", Fields);
  r.AddComponent<ItemTemplateBank>("ItemTemplateBank", Fields);
  r.AddComponent<AI_Cheff>("AI_Cheff", Fields);
}

}  // namespace ws
