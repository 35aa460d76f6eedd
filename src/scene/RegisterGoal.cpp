// The next goal's arrow and line, the time-away earnings and their popup, as scene files name
// them.
#include "money/OfflineEarnings.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "progression/NextGoal.h"
#include "scene/ComponentRegistry.h"
#include "ui/AwayPopUp.h"

namespace ws {

namespace {

// All three parts are required: a goal written with an arrow but no line or text is incomplete.
void Fields(FieldTable<NextGoal>& f) {
  f.AddRequired("Arrow", &NextGoal::Arrow);
  f.AddRequired("GoalLine", &NextGoal::GoalLine);
  f.AddRequired("GoalText", &NextGoal::GoalText);
}

// The earnings hold a required link to their popup, so the two have to be placed in a scene
// together.
void Fields(FieldTable<OfflineEarnings>& f) { f.AddRequired("popup", &OfflineEarnings::popup); }

// The amount, the minutes and the collect button are required. The title, the note and the
// doubling button may be absent.
void Fields(FieldTable<AwayPopUp>& f) {
  f.Add("Title_txt", &AwayPopUp::Title_txt);
  f.Add("Note_txt", &AwayPopUp::Note_txt);
  f.AddRequired("Amount_txt", &AwayPopUp::Amount_txt);
  f.AddRequired("Minutes_txt", &AwayPopUp::Minutes_txt);
  f.AddRequired("Collect_btn", &AwayPopUp::Collect_btn);
  f.Add("Double_btn", &AwayPopUp::Double_btn);
}

}  // namespace

void RegisterGoalComponents(ComponentRegistry& r) {
  r.AddComponent<NextGoal>("NextGoal", Fields);
  r.AddComponent<OfflineEarnings>("OfflineEarnings", Fields);
  r.AddComponent<AwayPopUp>("AwayPopUp", Fields);
}

}  // namespace ws
