// The stations (stations/) and the money piles (money/) as scene files name them.
#include "money/ListHolder.h"
#include "money/MoneyAnimation.h"
#include "money/MoneyManager.h"
#include "money/TMonyANim.h"
#include "passengers/PlatformSeatController.h"
#include "scene/ComponentRegistry.h"
#include "scene/ServingStationFields.h"
#include "stations/PaperMachine.h"
#include "stations/PaperPlacer.h"
#include "stations/SecurityMachine.h"
#include "stations/StationSeams.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"

namespace ws {

// Registers the ticket, paper and security stations, the staff roster and the money pile types for
// use in scene files. RegisterStationComponents picks a Fields overload by component type, and
// each overload fills a table that links scene names to members. TicketMachine and SecurityMachine
// first pass their table to ServingStationFields, which adds the entries serving stations have in
// common, and then add their own. StaffRoster is registered without any fields.
void RegisterStationComponents(ComponentRegistry& r);

namespace {

void Fields(FieldTable<TicketMachine>& f) {
  // Shared entries come from scene/ServingStationFields.h. A TicketMachine field that is not in
  // this list may be declared there, so look there before adding it here.
  ServingStationFields(f);
  f.Add("id", &TicketMachine::id);
  f.Add("startColor", &TicketMachine::startColor);
  f.AddRequired("_countText", &TicketMachine::_countText);
  f.Add("maxTicketCount", &TicketMachine::maxTicketCount);
  f.AddRequired("TicketPose", &TicketMachine::TicketPose);
  f.AddRequired("plate", &TicketMachine::plate);
  // Both AITicketer and poseAI are optional, so a ticket machine can be placed in a scene without
  // them.
  f.Add("AITicketer", &TicketMachine::AITicketer);
  f.Add("poseAI", &TicketMachine::poseAI);
  f.Add("MCOunt", &TicketMachine::MCOunt);
}

void Fields(FieldTable<TicketGenerator>& f) {
  f.Add("id", &TicketGenerator::id);
  f.Add("maxTicketCount", &TicketGenerator::maxTicketCount);
  f.Add("Speed", &TicketGenerator::Speed);
  f.Add("_ticket", &TicketGenerator::_ticket);
  f.Add("_tikicketsVerient", &TicketGenerator::_tikicketsVerient);
  // NormalMachine, PremiumMachine and machine are three separate required entries; supplying one
  // does not stand in for another.
  f.AddRequired("NormalMachine", &TicketGenerator::NormalMachine);
  f.AddRequired("PremiumMachine", &TicketGenerator::PremiumMachine);
  f.AddRequired("machine", &TicketGenerator::machine);
  f.Add("confetyParticle", &TicketGenerator::confetyParticle);
  f.AddRequired("startPoint", &TicketGenerator::startPoint);
  f.AddRequired("parentObject", &TicketGenerator::parentObject);
  f.AddRequired("_countText", &TicketGenerator::_countText);
  f.AddRequired("plate", &TicketGenerator::plate);
  // The link runs both ways: PaperPlacer below requires _ticketGenerator just as this table
  // requires _paperPlacer. A scene that places one has to wire up both sides.
  f.AddRequired("_paperPlacer", &TicketGenerator::_paperPlacer);
}

void Fields(FieldTable<PaperMachine>& f) {
  f.AddRequired("_Rolls", &PaperMachine::_Rolls);
  // Of the entries here only maxCount, rollTemplate and ypos are optional.
  f.Add("maxCount", &PaperMachine::maxCount);
  f.AddRequired("startPoint", &PaperMachine::startPoint);
  f.AddRequired("fakeRoller", &PaperMachine::fakeRoller);
  f.AddRequired("machine", &PaperMachine::machine);
  f.Add("rollTemplate", &PaperMachine::rollTemplate);
  f.AddRequired("plate", &PaperMachine::plate);
  f.Add("ypos", &PaperMachine::ypos);
}

void Fields(FieldTable<PaperPlacer>& f) {
  f.AddRequired("_ticketGenerator", &PaperPlacer::_ticketGenerator);
  f.AddRequired("_holderRolls", &PaperPlacer::_holderRolls);
  // This limit is the sole optional entry of the placer; the rest have to be present.
  f.Add("maxRollCount", &PaperPlacer::maxRollCount);
  f.AddRequired("rollPlacePint", &PaperPlacer::rollPlacePint);
  f.AddRequired("_fakeRoll", &PaperPlacer::_fakeRoll);
  f.AddRequired("movePose", &PaperPlacer::movePose);
  f.AddRequired("paperSign", &PaperPlacer::paperSign);
  f.AddRequired("plate", &PaperPlacer::plate);
}

void Fields(FieldTable<SecurityMachine>& f) {
  ServingStationFields(f);
  f.AddRequired("bagstartPose", &SecurityMachine::bagstartPose);
  f.AddRequired("bagEndPoint", &SecurityMachine::bagEndPoint);
  f.Add("isFirst", &SecurityMachine::isFirst);
  f.Add("_MaxCounts", &SecurityMachine::_MaxCounts);
  // Optional here, although TicketMachine and TicketGenerator both require an entry of the same
  // name. Code shared between stations cannot assume that a security machine has a count text.
  f.Add("_countText", &SecurityMachine::_countText);
  f.AddRequired("_platFormSeatController", &SecurityMachine::_platFormSeatController);
  f.AddRequired("FullImage", &SecurityMachine::FullImage);
}

void Fields(FieldTable<MoneyManager>& f) {
  // Written in capitals, unlike the id entry of TicketMachine and TicketGenerator, so scene data
  // for a money pile has to use this spelling.
  f.Add("ID", &MoneyManager::ID);
  f.AddRequired("MonyPosesParent", &MoneyManager::MonyPosesParent);
  f.Add("Money", &MoneyManager::Money);
  f.AddRequired("mText", &MoneyManager::mText);
}

// MoneyAnimation and TMonyANim each expose a randomF of their own. The types are registered
// separately, so an entry added to one does not appear on the other.
void Fields(FieldTable<MoneyAnimation>& f) { f.Add("randomF", &MoneyAnimation::randomF); }
void Fields(FieldTable<TMonyANim>& f) { f.Add("randomF", &TMonyANim::randomF); }
void Fields(FieldTable<ListHolder>& f) { f.AddRequired("childs", &ListHolder::childs); }

}  // namespace

void RegisterStationComponents(ComponentRegistry& r) {
  r.AddComponent<TicketMachine>("TicketMachine", Fields);
  r.AddComponent<TicketGenerator>("TicketGenerator", Fields);
  r.AddComponent<PaperMachine>("PaperMachine", Fields);
  r.AddComponent<PaperPlacer>("PaperPlacer", Fields);
  r.AddComponent<SecurityMachine>("SecurityMachine", Fields);
  // With no field function passed, a scene can place the roster by name but has nothing to set on
  // it.
  r.AddComponent<StaffRoster>("StaffRoster");  // where hired staff register
  r.AddComponent<MoneyManager>("MoneyManager", Fields);
  r.AddComponent<MoneyAnimation>("MoneyAnimation", Fields);
  r.AddComponent<TMonyANim>("TMonyANim", Fields);
  r.AddComponent<ListHolder>("ListHolder", Fields);
}

}  // namespace ws
