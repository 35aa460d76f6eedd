// The texts in the player's language (ui/LocalizedText) as scene files name them.
#include "scene/ComponentRegistry.h"
#include "ui/LocalizedText.h"

namespace ws {

namespace {
void Fields(FieldTable<LocalizedText>& f) { f.Add("key", &LocalizedText::key); }
}  // namespace

void RegisterStringComponents(ComponentRegistry& r) {
  r.AddComponent<LocalizedText>("LocalizedText", Fields);
}

}  // namespace ws
