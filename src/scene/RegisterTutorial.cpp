// The tutorial's components (tutorial/) as scene files name them.
#include "scene/ComponentRegistry.h"
#include "tutorial/TutorialManager.h"

namespace ws {

void RegisterTutorialComponents(ComponentRegistry& r) {
  r.AddComponent<TutorialManager>("TutorialManager");
}

}  // namespace ws
