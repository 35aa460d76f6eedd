#pragma once
// ItemTemplateBank: the coffee shop's food item templates, one per kind, indexed by the kind's
// id. The chef makes real items from them when it takes stock from a source.
#include <memory>
#include <vector>

#include "core/GenericS.h"
#include "platform/engine/ObjectTemplate.h"

class ItemTemplateBank : public GenericS<ItemTemplateBank> {
 public:
  std::vector<std::shared_ptr<const ws::ObjectTemplate>> Items;  // by kind id

  // The template of a kind, or null for a kind the bank does not hold.
  const ws::ObjectTemplate* TemplateFor(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(Items.size())) return nullptr;
    return Items[static_cast<size_t>(kind)].get();
  }
};
