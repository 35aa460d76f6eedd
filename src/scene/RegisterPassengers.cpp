// The passengers' components (passengers/) as scene files name them.
#include "passengers/AI.h"
#include "passengers/AIGeneration.h"
#include "passengers/EmojiController.h"
#include "passengers/EntryPoint.h"
#include "passengers/PlatFormSeatControllerRight.h"
#include "passengers/PlatformSeatController.h"
#include "trains/TrainManager.h"
#include "trains/TrainOperationDetect.h"
#include "passengers/SeatAreaManager.h"
#include "passengers/SeatController.h"
#include "passengers/SeatVO.h"
#include "passengers/SecurityAdder.h"
#include "passengers/SecurityManager.h"
#include "passengers/TMPositionAdder.h"
#include "passengers/TPoseAdder.h"
#include "passengers/TicketManager.h"
#include "platform/graphics/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "scene/ComponentRegistry.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketMachine.h"

namespace ws {

namespace {

// The first six links are required; isFollow, Destination and isTest are options a scene may leave
// out.
void Fields(FieldTable<AI>& f) {
  f.AddRequired("agent", &AI::agent);
  f.AddRequired("anim", &AI::anim);
  f.AddRequired("emojiController", &AI::emojiController);
  f.AddRequired("ticketTrans", &AI::ticketTrans);
  f.AddRequired("beg", &AI::beg);
  f.AddRequired("begPack", &AI::begPack);
  f.Add("isFollow", &AI::isFollow);
  f.Add("Destination", &AI::Destination);
  f.Add("isTest", &AI::isTest);
}

// The end point, the generation points and EP have to be given, but _aIS may be absent from the
// scene.
void Fields(FieldTable<AIGeneration>& f) {
  f.AddRequired("dethTransform", &AIGeneration::dethTransform);
  f.Add("_aIS", &AIGeneration::_aIS);
  f.AddRequired("_generationPoints", &AIGeneration::_generationPoints);
  f.AddRequired("EP", &AIGeneration::EP);
}

void Fields(FieldTable<EntryPoint>& f) { f.AddRequired("positions", &EntryPoint::positions); }

// Nothing here is required, unlike SecurityManager below, which has to be given its waiting area.
// A ticket manager can be written with no machines listed.
void Fields(FieldTable<TicketManager>& f) {
  f.Add("_ticketMachins", &TicketManager::_ticketMachins);
  f.Add("GetTPose", &TicketManager::GetTPose);
  f.Add("SetTPose", &TicketManager::SetTPose);
}

void Fields(FieldTable<SecurityManager>& f) {
  f.Add("_securityMachins", &SecurityManager::_securityMachins);
  f.AddRequired("_SecurityWaitingArea", &SecurityManager::_SecurityWaitingArea);
}

// The waiting area is the one required link. coffeeChance and longestWait are tuning values, set
// from the scene so they can change without a rebuild.
void Fields(FieldTable<SeatAreaManager>& f) {
  f.Add("SeatVos", &SeatAreaManager::SeatVos);
  f.AddRequired("chairWaitingArea", &SeatAreaManager::chairWaitingArea);
  f.Add("coffeeChance", &SeatAreaManager::coffeeChance);
  f.Add("longestWait", &SeatAreaManager::longestWait);
}

// The full image, the train manager and TOD are required on each platform; the seats and the
// passenger count are optional.
void Fields(FieldTable<PlatformSeatController>& f) {
  f.Add("isLeft", &PlatformSeatController::isLeft);
  f.Add("SeatVos", &PlatformSeatController::SeatVos);
  f.AddRequired("FullImage", &PlatformSeatController::FullImage);
  f.Add("_passangerCount", &PlatformSeatController::_passangerCount);
  f.AddRequired("_trainManager", &PlatformSeatController::_trainManager);
  f.AddRequired("TOD", &PlatformSeatController::TOD);
}

// The right side does not repeat isLeft, SeatVos or FullImage. It needs _PSC, and names its own
// train manager and TOD, so a change of train on a platform has to be made in both components'
// scene entries.
void Fields(FieldTable<PlatFormSeatControllerRight>& f) {
  f.AddRequired("_PSC", &PlatFormSeatControllerRight::_PSC);
  f.AddRequired("_trainManager", &PlatFormSeatControllerRight::_trainManager);
  f.AddRequired("TOD", &PlatFormSeatControllerRight::TOD);
  f.Add("_passangerCount", &PlatFormSeatControllerRight::_passangerCount);
}

// Both flags can be written in the scene, so a seat may start out already occupied or set.
void Fields(FieldTable<SeatVO>& f) {
  f.Add("IsOccupie", &SeatVO::IsOccupie);
  f.Add("isSet", &SeatVO::isSet);
}

// _PSC is optional next to isPatformSeat, so a seat controller can be written with nothing but
// _setVos.
void Fields(FieldTable<SeatController>& f) {
  f.AddRequired("_setVos", &SeatController::_setVos);
  f.Add("isPatformSeat", &SeatController::isPatformSeat);
  f.Add("_PSC", &SeatController::_PSC);
}

// This adder and SecurityAdder below each carry one required link to the machine they work for.
// TPoseAdder has no link, only optional values.
void Fields(FieldTable<TMPositionAdder>& f) {
  f.AddRequired("_ticketMachine", &TMPositionAdder::_ticketMachine);
}

void Fields(FieldTable<SecurityAdder>& f) {
  f.AddRequired("_securityMachine", &SecurityAdder::_securityMachine);
}

void Fields(FieldTable<TPoseAdder>& f) {
  f.Add("IsGet", &TPoseAdder::IsGet);
  f.Add("id", &TPoseAdder::id);
}

}  // namespace

// Each call passes the same name, Fields, and the type argument selects the overload. A component
// left out here has no name that scenes could use, even if its table exists above.
void RegisterPassengerComponents(ComponentRegistry& r) {
  r.AddComponent<AI>("AI", Fields);
  // Takes no field table, so this call gives scenes a name for it but no keys.
  r.AddComponent<EmojiController>("EmojiController");
  r.AddComponent<AIGeneration>("AIGeneration", Fields);
  r.AddComponent<EntryPoint>("EntryPoint", Fields);
  r.AddComponent<TicketManager>("TicketManager", Fields);
  r.AddComponent<SecurityManager>("SecurityManager", Fields);
  r.AddComponent<SeatAreaManager>("SeatAreaManager", Fields);
  r.AddComponent<PlatformSeatController>("PlatformSeatController", Fields);
  // This name has a capital F in "PlatForm", unlike PlatformSeatController one line up. Scene
  // files have to keep that difference.
  r.AddComponent<PlatFormSeatControllerRight>("PlatFormSeatControllerRight", Fields);
  r.AddComponent<SeatVO>("SeatVO", Fields);
  r.AddComponent<SeatController>("SeatController", Fields);
  r.AddComponent<TMPositionAdder>("TMPositionAdder", Fields);
  r.AddComponent<SecurityAdder>("SecurityAdder", Fields);
  r.AddComponent<TPoseAdder>("TPoseAdder", Fields);
}

}  // namespace ws
