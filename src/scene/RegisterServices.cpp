// The outside-service objects (services/) and the cash machine (money/) as scene files name them.
#include "money/ATMMachine.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "scene/ComponentRegistry.h"
#include "services/AnalyticsStarter.h"
#include "services/AppRating.h"
#include "services/AppUpdate.h"
#include "services/EventManager.h"
#include "services/SocialStarter.h"

namespace ws {

// Registers the service objects and the cash machine so that scene files can place them by name.
// Types with settings pass a Fields overload that lists them, and the others are registered by
// name alone.
void RegisterServiceComponents(ComponentRegistry& r);

namespace {

void Fields(FieldTable<EventManager>& f) { f.Add("IsLogEvents", &EventManager::IsLogEvents); }

void Fields(FieldTable<AppUpdate>& f) { f.Add("delayStart", &AppUpdate::delayStart); }

void Fields(FieldTable<ATMMachine>& f) {
  f.AddRequired("Indicator", &ATMMachine::Indicator);
  f.AddRequired("Cam", &ATMMachine::Cam);
  f.AddRequired("fillImage", &ATMMachine::fillImage);
  f.AddRequired("GeneratePoint", &ATMMachine::GeneratePoint);
  // Only noteTemplate and moneyCount are optional in this table; the other entries are required.
  f.Add("noteTemplate", &ATMMachine::noteTemplate);
  f.Add("moneyCount", &ATMMachine::moneyCount);
  f.AddRequired("monyText", &ATMMachine::monyText);
}

}  // namespace

void RegisterServiceComponents(ComponentRegistry& r) {
  r.AddComponent<EventManager>("EventManager", Fields);
  // No field function is passed, so this type offers scene files no fields to set. Giving it one
  // means writing a Fields overload and passing it here, as for AppUpdate.
  r.AddComponent<AnalyticsStarter>("AnalyticsStarter");
  r.AddComponent<SocialStarter>("SocialStarter");
  r.AddComponent<AppUpdate>("AppUpdate", Fields);
  r.AddComponent<AppRating>("AppRating");
  r.AddComponent<ATMMachine>("ATMMachine", Fields);
}

}  // namespace ws
