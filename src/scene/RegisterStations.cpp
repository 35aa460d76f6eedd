// The stations (stations/) and the money piles (money/) as scene files name them.
#include "money/ListHolder.h"
#include "money/MoneyAnimation.h"
#include "money/MoneyManager.h"
#include "money/TMonyANim.h"
#include "passengers/PlatformSeatController.h"
#include "scene/ComponentRegistry.h"
#include "stations/PaperMachine.h"
#include "stations/PaperPlacer.h"
#include "stations/SecurityMachine.h"
#include "stations/StationSeams.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"

namespace ws {

void RegisterStationComponents(ComponentRegistry& r);

namespace {

void Fields(FieldTable<TicketMachine>& f) {
  f.Add("id", &TicketMachine::id);
  f.Add("StandPositions", &TicketMachine::StandPositions);
  f.Add("anim", &TicketMachine::anim);
  f.Add("PlateRender", &TicketMachine::PlateRender);
  f.Add("startColor", &TicketMachine::startColor);
  f.Add("MM", &TicketMachine::MM);
  f.Add("UiComponent", &TicketMachine::UiComponent);
  f.Add("ParentUICOmponen", &TicketMachine::ParentUICOmponen);
  f.Add("FillImage", &TicketMachine::FillImage);
  f.Add("isPickUp", &TicketMachine::isPickUp);
  f.Add("refPose", &TicketMachine::refPose);
  f.Add("securityGurd", &TicketMachine::securityGurd);
  f.Add("isAuto", &TicketMachine::isAuto);
  f.Add("_countText", &TicketMachine::_countText);
  f.Add("maxTicketCount", &TicketMachine::maxTicketCount);
  f.Add("TicketPose", &TicketMachine::TicketPose);
  f.Add("machine", &TicketMachine::machine);
  f.Add("plate", &TicketMachine::plate);
  f.Add("AITicketer", &TicketMachine::AITicketer);
  f.Add("poseAI", &TicketMachine::poseAI);
  f.Add("NormalMachine", &TicketMachine::NormalMachine);
  f.Add("PremiumMachine", &TicketMachine::PremiumMachine);
  f.Add("confetyParticle", &TicketMachine::confetyParticle);
  f.Add("MCOunt", &TicketMachine::MCOunt);
}

void Fields(FieldTable<TicketGenerator>& f) {
  f.Add("maxTicketCount", &TicketGenerator::maxTicketCount);
  f.Add("Speed", &TicketGenerator::Speed);
  f.Add("_ticket", &TicketGenerator::_ticket);
  f.Add("_tikicketsVerient", &TicketGenerator::_tikicketsVerient);
  f.Add("NormalMachine", &TicketGenerator::NormalMachine);
  f.Add("PremiumMachine", &TicketGenerator::PremiumMachine);
  f.Add("machine", &TicketGenerator::machine);
  f.Add("confetyParticle", &TicketGenerator::confetyParticle);
  f.Add("startPoint", &TicketGenerator::startPoint);
  f.Add("parentObject", &TicketGenerator::parentObject);
  f.Add("_countText", &TicketGenerator::_countText);
  f.Add("plate", &TicketGenerator::plate);
  f.Add("_paperPlacer", &TicketGenerator::_paperPlacer);
}

void Fields(FieldTable<PaperMachine>& f) {
  f.Add("_Rolls", &PaperMachine::_Rolls);
  f.Add("maxCount", &PaperMachine::maxCount);
  f.Add("startPoint", &PaperMachine::startPoint);
  f.Add("fakeRoller", &PaperMachine::fakeRoller);
  f.Add("machine", &PaperMachine::machine);
  f.Add("rollTemplate", &PaperMachine::rollTemplate);
  f.Add("plate", &PaperMachine::plate);
  f.Add("ypos", &PaperMachine::ypos);
}

void Fields(FieldTable<PaperPlacer>& f) {
  f.Add("_ticketGenerator", &PaperPlacer::_ticketGenerator);
  f.Add("_holderRolls", &PaperPlacer::_holderRolls);
  f.Add("maxRollCount", &PaperPlacer::maxRollCount);
  f.Add("rollPlacePint", &PaperPlacer::rollPlacePint);
  f.Add("_fakeRoll", &PaperPlacer::_fakeRoll);
  f.Add("movePose", &PaperPlacer::movePose);
  f.Add("paperSign", &PaperPlacer::paperSign);
  f.Add("plate", &PaperPlacer::plate);
}

void Fields(FieldTable<SecurityMachine>& f) {
  f.Add("StandPositions", &SecurityMachine::StandPositions);
  f.Add("anim", &SecurityMachine::anim);
  f.Add("PlateRender", &SecurityMachine::PlateRender);
  f.Add("MM", &SecurityMachine::MM);
  f.Add("UiComponent", &SecurityMachine::UiComponent);
  f.Add("ParentUICOmponen", &SecurityMachine::ParentUICOmponen);
  f.Add("FillImage", &SecurityMachine::FillImage);
  f.Add("isPickUp", &SecurityMachine::isPickUp);
  f.Add("refPose", &SecurityMachine::refPose);
  f.Add("securityGurd", &SecurityMachine::securityGurd);
  f.Add("bagstartPose", &SecurityMachine::bagstartPose);
  f.Add("bagEndPoint", &SecurityMachine::bagEndPoint);
  f.Add("NormalMachine", &SecurityMachine::NormalMachine);
  f.Add("PremiumMachine", &SecurityMachine::PremiumMachine);
  f.Add("machine", &SecurityMachine::machine);
  f.Add("confetyParticle", &SecurityMachine::confetyParticle);
  f.Add("isFirst", &SecurityMachine::isFirst);
  f.Add("isAuto", &SecurityMachine::isAuto);
  f.Add("_MaxCounts", &SecurityMachine::_MaxCounts);
  f.Add("_countText", &SecurityMachine::_countText);
  f.Add("_platFormSeatController", &SecurityMachine::_platFormSeatController);
  f.Add("FullImage", &SecurityMachine::FullImage);
}

void Fields(FieldTable<MoneyManager>& f) {
  f.Add("ID", &MoneyManager::ID);
  f.Add("MonyPosesParent", &MoneyManager::MonyPosesParent);
  f.Add("Money", &MoneyManager::Money);
  f.Add("mText", &MoneyManager::mText);
}

void Fields(FieldTable<MoneyAnimation>& f) { f.Add("randomF", &MoneyAnimation::randomF); }
void Fields(FieldTable<TMonyANim>& f) { f.Add("randomF", &TMonyANim::randomF); }
void Fields(FieldTable<ListHolder>& f) { f.Add("childs", &ListHolder::childs); }

}  // namespace

void RegisterStationComponents(ComponentRegistry& r) {
  r.AddComponent<TicketMachine>("TicketMachine", Fields);
  r.AddComponent<TicketGenerator>("TicketGenerator", Fields);
  r.AddComponent<PaperMachine>("PaperMachine", Fields);
  r.AddComponent<PaperPlacer>("PaperPlacer", Fields);
  r.AddComponent<SecurityMachine>("SecurityMachine", Fields);
  r.AddComponent<StaffRoster>("StaffRoster");  // where hired staff register
  r.AddComponent<MoneyManager>("MoneyManager", Fields);
  r.AddComponent<MoneyAnimation>("MoneyAnimation", Fields);
  r.AddComponent<TMonyANim>("TMonyANim", Fields);
  r.AddComponent<ListHolder>("ListHolder", Fields);
}

}  // namespace ws
