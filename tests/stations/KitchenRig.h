#pragma once
// A small coffee kitchen for tests: the counter (which keeps the lists the shelves and sources
// register with), the item bank with one counting template per kind, sources, shelves and a chef.
#include <memory>
#include <string>
#include <vector>

#include "stations/AI_Cheff.h"
#include "stations/CoffeeShopManager.h"
#include "stations/ItemTemplateBank.h"
#include "stations/ItemType.h"
#include "stations/ObjectGenerator.h"
#include "stations/StationRig.h"

namespace kitchentest {

using stationtest::CountingTemplate;

struct Kitchen {
  stationtest::Rig rig;
  CoffeeShopManager* counter = nullptr;
  ItemTemplateBank* bank = nullptr;
  std::vector<std::shared_ptr<CountingTemplate>> food;  // by kind

  explicit Kitchen(int kinds, bool with_counter = true) {
    ws::Scene& s = rig.scene();
    if (with_counter) AddCounter();
    bank = s.CreateObject("ItemBank")->AddComponent<ItemTemplateBank>();
    for (int k = 0; k < kinds; ++k) {
      food.push_back(std::make_shared<CountingTemplate>("Food" + std::to_string(k), [k](ws::GameObject& o) {
        auto* kind = o.AddComponent<ItemType>();
        kind->id = k;
        kind->LocalScale = ws::Vec3(0.5f);
      }));
      bank->Items.push_back(food.back());
    }
  }

  ws::Scene& scene() { return rig.scene(); }

  void AddCounter() { counter = scene().CreateObject("Counter")->AddComponent<CoffeeShopManager>(); }

  // A source of `kind` with `slots` stock slots holding `stock` units; it makes more by itself
  // when `generates`.
  ObjectGenerator* Source(int kind, const ws::Vec3& at, int slots, int stock, bool generates) {
    ws::GameObject* o = scene().CreateObject("Source" + std::to_string(kind));
    o->tag = tags::kFoodSource;
    o->transform().SetPosition(at);
    auto* g = o->AddComponent<ObjectGenerator>();
    g->id = kind;
    g->IndCount = stock;
    g->isgeneratorMachine = generates;
    for (int i = 0; i < slots; ++i) {
      ws::GameObject* slot = scene().CreateObject("Slot" + std::to_string(i), &o->transform());
      slot->AddComponent<ws::MeshRenderer>();
      slot->transform().SetLocalPosition({0.f, 1.f, 0.3f * static_cast<float>(i)});
      g->ShelfPOsitions.push_back(slot->ref());
    }
    g->RefTrans = scene().CreateObject("Out", &o->transform())->ref();
    g->refObject = scene().CreateObject("Unit", &o->transform())->ref();
    return g;
  }

  // A display shelf of `kind` with `slots` slots (gathered from its slot parent at start).
  ObjectGenerator* Shelf(int kind, const ws::Vec3& at, int slots) {
    ws::GameObject* o = scene().CreateObject("Shelf" + std::to_string(kind));
    o->tag = tags::kShelf;
    o->transform().SetPosition(at);
    auto* g = o->AddComponent<ObjectGenerator>();
    g->id = kind;
    g->isCoffeStack = true;
    ws::GameObject* parent = scene().CreateObject("Slots", &o->transform());
    for (int i = 0; i < slots; ++i) scene().CreateObject("Slot" + std::to_string(i), &parent->transform());
    g->ShelfPoseParent = parent->ref();
    ws::GameObject* meter = scene().CreateObject("Progress", &o->transform());
    g->UiComponent = meter->ref();
    g->FillImage = scene().CreateObject("Fill", &meter->transform())->AddComponent<ws::Image>()->ref<ws::Image>();
    g->Plate = scene().CreateObject("Plate", &o->transform())->AddComponent<ws::MeshRenderer>()->ref<ws::MeshRenderer>();
    return g;
  }

  // A chef standing at `at`, walking straight (no walk mesh here).
  AI_Cheff* Chef(const ws::Vec3& at, int capacity) {
    ws::GameObject* o = scene().CreateObject("Chef");
    o->transform().SetPosition(at);
    auto* chef = o->AddComponent<AI_Cheff>();
    chef->capacity = capacity;
    chef->ItemParent = scene().CreateObject("ItemStack", &o->transform())->ref();
    return chef;
  }

  // An item of `kind`, as the bank makes them.
  ItemType* Item(int kind) {
    ws::GameObject* o = scene().Instantiate(*food[static_cast<size_t>(kind)]);
    return o->GetComponent<ItemType>();
  }
};

}  // namespace kitchentest
