// The guidance the tutorial shows (the instruction popup, the direction and bobbing arrows, the
// arrow switch), the dustbin and the pad reset, as scene files name them.
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "progression/PadReset.h"
#include "progression/UnlockCollecter.h"
#include "scene/ComponentRegistry.h"
#include "stations/Dustbin.h"
#include "tutorial/ArowIndicator.h"
#include "tutorial/ArrowAnimation.h"
#include "tutorial/InstaructionPopUP.h"
#include "tutorial/OffArrow.h"

namespace ws {

namespace {

// Every part of the popup is required. Adding a part here as required means each scene that holds
// a popup has to name it.
void Fields(FieldTable<InstaructionPopUP>& f) {
  f.AddRequired("icon", &InstaructionPopUP::icon);
  f.AddRequired("countText", &InstaructionPopUP::countText);
  f.AddRequired("instructionText", &InstaructionPopUP::instructionText);
  f.AddRequired("rt", &InstaructionPopUP::rt);
  f.AddRequired("fillImage", &InstaructionPopUP::fillImage);
  f.AddRequired("DOneImage", &InstaructionPopUP::DOneImage);
}

// Target is optional, so an arrow may be written without one; the child object has to be named in
// the scene.
void Fields(FieldTable<ArowIndicator>& f) {
  f.Add("Target", &ArowIndicator::Target);
  f.AddRequired("childObject", &ArowIndicator::childObject);
}

void Fields(FieldTable<OffArrow>& f) { f.Add("Arrow", &OffArrow::Arrow); }

void Fields(FieldTable<Dustbin>& f) { f.Add("dustbin", &Dustbin::dustbin); }

// The key is spelled _coffeArea, with one e at the end of "coffe", in scene files as well as in
// the class.
void Fields(FieldTable<PadReset>& f) { f.AddRequired("_coffeArea", &PadReset::_coffeArea); }

}  // namespace

void RegisterGuidanceComponents(ComponentRegistry& r) {
  r.AddComponent<InstaructionPopUP>("InstaructionPopUP", Fields);
  r.AddComponent<ArowIndicator>("ArowIndicator", Fields);
  // Registered by name alone, without a field table, so this call offers scenes no keys of its
  // own. To give it some, write a Fields overload above and pass it here.
  r.AddComponent<ArrowAnimation>("ArrowAnimation");
  r.AddComponent<OffArrow>("OffArrow", Fields);
  r.AddComponent<Dustbin>("Dustbin", Fields);
  r.AddComponent<PadReset>("PadReset", Fields);
}

}  // namespace ws
