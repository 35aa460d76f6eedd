// The save record's owner (persistence/) and the record itself, whose scene
// values are the default record of a first start.
#include "persistence/DataManager.h"
#include "scene/ComponentRegistry.h"

namespace ws {

namespace {

// Close to the upgrade entries below, but with skin in place of isSpecial, so it cannot use
// UpgradeFields and has a table of its own.
void Fields(FieldTable<PlayerVO>& f) {
  f.Add("id", &PlayerVO::id);
  f.Add("capacityLevel", &PlayerVO::capacityLevel);
  f.Add("SpeedLevel", &PlayerVO::SpeedLevel);
  f.Add("skin", &PlayerVO::skin);
}

// The five hire entries share one shape.
template <class VO>
void HireFields(FieldTable<VO>& f) {
  // The members are looked up in VO when the template is instantiated, so a hire type that lacks
  // one of these four fails to compile. A key added here appears in all five hire records at once.
  f.Add("isBought", &VO::isBought);
  f.Add("id", &VO::id);
  f.Add("capacity", &VO::capacity);
  f.Add("Speed", &VO::Speed);
}

// So do the five upgrade entries.
template <class VO>
void UpgradeFields(FieldTable<VO>& f) {
  // The same rule holds for the upgrade entries: each type needs an id, both levels and isSpecial.
  // A value that belongs to just one of them needs a separate table, not a line here.
  f.Add("id", &VO::id);
  f.Add("capacityLevel", &VO::capacityLevel);
  f.Add("SpeedLevel", &VO::SpeedLevel);
  f.Add("isSpecial", &VO::isSpecial);
}

// None of the fields is required, so a scene may give only part of the default record. A new
// member of GameData needs a line here before a scene can give it a first-start value.
void Fields(FieldTable<GameData>& f) {
  f.Add("isFirstLaunch", &GameData::isFirstLaunch);
  f.Add("isPlayerInside", &GameData::isPlayerInside);
  f.Add("Money", &GameData::Money);
  f.Add("StarCount", &GameData::StarCount);
  f.Add("starIndex", &GameData::starIndex);
  f.Add("UnlockStarLevel", &GameData::UnlockStarLevel);
  f.Add("currentUnlock", &GameData::currentUnlock);
  f.Add("_playerVO", &GameData::_playerVO);
  f.Add("_ticketFillerVos", &GameData::_ticketFillerVos);
  f.Add("_securityCheckersVos", &GameData::_securityCheckersVos);
  f.Add("_ticketChekerVo", &GameData::_ticketChekerVo);
  f.Add("_traincleanerVos", &GameData::_traincleanerVos);
  f.Add("_gateTicketChekersVos", &GameData::_gateTicketChekersVos);
  f.Add("_trainVOs", &GameData::_trainVOs);
  f.Add("_TMVOs", &GameData::_TMVOs);
  f.Add("_SMUVOS", &GameData::_SMUVOS);
  // _TicketGVos and _TGUVos are two separate fields with similar names; take care not to swap
  // their keys.
  f.Add("_TicketGVos", &GameData::_TicketGVos);
  f.Add("_TGUVos", &GameData::_TGUVos);
}

// The tutorial manager and four of the upgrade links are required. The hire links, the cost lists
// and _TGUpgrade may be missing from a scene.
void Fields(FieldTable<DataManager>& f) {
  f.Add("data", &DataManager::data);
  f.AddRequired("tutorilManager", &DataManager::tutorilManager);
  f.Add("AllHireCost", &DataManager::AllHireCost);
  f.Add("AllUpdateCost", &DataManager::AllUpdateCost);
  f.Add("_ticketFiller", &DataManager::_ticketFiller);
  f.Add("_SecurityCheckers", &DataManager::_SecurityCheckers);
  f.Add("_TicketChekers", &DataManager::_TicketChekers);
  f.Add("_GateTicketCheckers", &DataManager::_GateTicketCheckers);
  f.AddRequired("_trainUpgrades", &DataManager::_trainUpgrades);
  f.AddRequired("_TMUpgrades", &DataManager::_TMUpgrades);
  f.Add("_TGUpgrade", &DataManager::_TGUpgrade);
  f.AddRequired("_TicketGUpgrade", &DataManager::_TicketGUpgrade);
  f.AddRequired("_SMUpgrade", &DataManager::_SMUpgrade);
  f.Add("_trainCleaners", &DataManager::_trainCleaners);
}

}  // namespace

void RegisterPersistenceComponents(ComponentRegistry& r) {
  // Records go in from the inside out: the entries first, then GameData, then the DataManager
  // component whose data key carries the record.
  r.AddRecord<PlayerVO>("PlayerVO", Fields);
  // HireFields is a template, so the entry type is spelled out to choose the instance; the plain
  // Fields tables are chosen by overload instead.
  r.AddRecord<TicketFillerVO>("TicketFillerVO", HireFields<TicketFillerVO>);
  r.AddRecord<SecurityChekerVO>("SecurityChekerVO", HireFields<SecurityChekerVO>);
  r.AddRecord<TicketCheckerVO>("TicketCheckerVO", HireFields<TicketCheckerVO>);
  r.AddRecord<TrainCleanerVO>("TrainCleanerVO", HireFields<TrainCleanerVO>);
  r.AddRecord<GateTicketCheckerVO>("GateTicketCheckerVO", HireFields<GateTicketCheckerVO>);
  r.AddRecord<TrainVO>("TrainVO", UpgradeFields<TrainVO>);
  r.AddRecord<TMUpgradeVO>("TMUpgradeVO", UpgradeFields<TMUpgradeVO>);
  r.AddRecord<SMUpgradeVO>("SMUpgradeVO", UpgradeFields<SMUpgradeVO>);
  r.AddRecord<TicketGUpgradeVO>("TicketGUpgradeVO", UpgradeFields<TicketGUpgradeVO>);
  r.AddRecord<TGUpgradeVO>("TGUpgradeVO", UpgradeFields<TGUpgradeVO>);
  r.AddRecord<GameData>("GameData", Fields);
  r.AddComponent<DataManager>("DataManager", Fields);
}

}  // namespace ws
