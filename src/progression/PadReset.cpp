/*
 * On the debug key, calls deleteThidDataData on each live pad in the list and logs how many there
 * were; dead references are skipped and not counted.
 */
#include "progression/PadReset.h"

#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "progression/UnlockCollecter.h"

void PadReset::Update() {
  if (ws::Input::DebugKeys() && ws::Input::GetKeyDown(ws::Key::kDebugB)) DeleteCoffeData();
}

void PadReset::DeleteCoffeData() {
  int reset = 0;
  for (const ws::Ref<UnlockCollecter>& pad : _coffeArea)
    if (UnlockCollecter* p = pad.get()) {
      p->deleteThidDataData();
      ++reset;
    }
  ws::Log::Info("pads reset: " + std::to_string(reset) + " (they show again at the next launch)");
}
