/*
 * Builds a small train scene in code and wires its parts together by reference, so a test can play
 * a whole stop without the full station. The constructor sets up the player, then the train with
 * its model, panel and label, applies a default TrainVO, and last adds the zone and links it with
 * the train both ways. Tests then step the world: UntilArrived waits for the train, PlacePlayer
 * moves the player in or out of the zone, and Board raises the passenger count directly, with no
 * passengers in the scene.
 */
#pragma once
// A platform with one train for tests: the main train with one model and its
// door leaf, a passing train on one lane, the countdown panel, the boarding
// count label, the close-up camera, and the operation zone beside it (a trigger
// the frame's player can walk into).
#include <string>

#include "passengers/PlatFormSeatControllerRight.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "support/World.h"
#include "trains/DoorAnim.h"
#include "trains/TrainCounter.h"
#include "trains/TrainManager.h"
#include "trains/TrainOperationDetect.h"

namespace traintest {

// kAway is 70 units from the zone in x and 50 in z, well clear of a trigger scaled to 4 by 2 by 4.
inline constexpr ws::Vec3 kZoneAt{20.f, 1.f, 0.f};
inline constexpr ws::Vec3 kAway{-50.f, 1.f, -50.f};

struct TrainRig {
  // Declared first, so it exists before the constructor body runs and goes last. The raw pointers
  // below are borrowed from its scene and must not be used after it.
  wstest::World world;
  PlayerController* player = nullptr;
  TrainManager* train = nullptr;
  TrainOperationDetect* zone = nullptr;
  TrainCounter* counter = nullptr;
  ws::GameObject* main = nullptr;
  ws::GameObject* leaf = nullptr;
  ws::GameObject* camera = nullptr;
  ws::Text* label = nullptr;

  explicit TrainRig(bool left = true) {
    player = PlayerController::Instance();
    auto* mover = player->gameObject().AddComponent<ws::CharacterMover>();
    player->characterController = mover->ref<ws::CharacterMover>();
    player->PlayerCamera = Make("PlayerCamera")->ref();
    player->transform().SetPosition(kAway);

    ws::GameObject* holder = Make("TrainManager");
    train = holder->AddComponent<TrainManager>();
    train->isleft = left;
    main = Make("MainTrain");
    // The train starts at its waiting place, not at the platform, so a test begins by waiting for
    // an arrival.
    main->transform().SetLocalPosition({TrainManager::kWaitingX, 0.f, 5.f});
    train->_MainTrains = {main->ref()};
    ws::GameObject* model = Make("Model", main);
    auto* doors = model->AddComponent<DoorAnim>();
    leaf = Make("LeftLeaf", model);
    doors->LeftDoor = leaf->ref();
    // How far the leaf slides: its local x goes from 0 when shut to 1 when open.
    doors->leftAMount = 1.f;
    doors->positions = {Make("Seat", model)->ref()};
    train->_noramalTrains = {model->ref()};
    train->_doors = {Make("Door")->ref()};
    train->_trains = {Make("Passing")->ref()};
    train->subLans = {Make("Lane")->ref()};
    train->leftPose = Make("LeftEnd")->ref();
    train->rightPose = Make("RightEnd")->ref();
    train->rightPose->transform().SetLocalPosition({30.f, 0.f, 0.f});
    camera = Make("TrainCamera");
    camera->SetActive(false);
    train->trainCamera = camera->ref();
    ws::GameObject* count_parent = Make("CountParent");
    label = Make("Count", count_parent)->AddComponent<ws::Text>();
    train->_trainAiCount = label->ref<ws::Text>();
    train->_TrainCountParent = count_parent->ref();
    ws::GameObject* panel = Make("Countdown");
    counter = panel->AddComponent<TrainCounter>();
    counter->TimerText = panel->AddComponent<ws::Text>()->ref<ws::Text>();
    train->_trainCounter = counter->ref<TrainCounter>();
    // Comes after the models, label and countdown panel are in place, so the train is set up with
    // all of them.
    train->SetdDirect(TrainVO{}, false);

    ws::GameObject* z = Make("Zone");
    z->transform().SetPosition(kZoneAt);
    z->transform().SetLocalScale({4.f, 2.f, 4.f});
    auto* trigger = z->AddComponent<ws::BoxCollider>();
    trigger->isTrigger = true;
    zone = z->AddComponent<TrainOperationDetect>();
    zone->myCollider = trigger->ref<ws::Collider>();
    zone->fillImage = Make("Fill")->AddComponent<ws::Image>()->ref<ws::Image>();
    zone->CanvasObj = Make("Canvas")->ref();
    zone->_operationSprite = zone->_operationSprite2 = {"clean", "board", "sort"};
    zone->playerStandPose = Make("StandBack")->ref();
    zone->isLeft = left;
    zone->_TrainManager = train->ref<TrainManager>();
    // No frame is stepped in this constructor, so train and zone know each other before the first
    // one runs.
    train->_TrainOperationDetect = zone->ref<TrainOperationDetect>();
  }

  ws::Scene& scene() { return world.scene(); }
  ws::PreferenceStore& prefs() { return world.prefs(); }
  double now() { return scene().clock().time; }
  float trainX() const { return main->transform().localPosition().x; }
  // Looks at x alone, with a small tolerance for float rounding at the end of the roll.
  bool AtPlatform() const { return std::abs(trainX() - TrainManager::kPlatformX) < 1e-4f; }

  ws::GameObject* Make(const std::string& name, ws::GameObject* parent = nullptr) {
    return scene().CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  void PlacePlayer(const ws::Vec3& at) { player->transform().SetPosition(at); }

  // Runs until the train stands at the platform (its arrival has been handled).
  bool UntilArrived(double max_seconds = 30.0) {
    // One frame runs before the first check. A train still standing from the last stop satisfies
    // the wait at once, so after filling it wait for the countdown first, then call this.
    world.Frames(1);
    return world.StepUntil([this] { return AtPlatform(); }, max_seconds);
  }
  // All n are counted within the same frame. With the default quota of 10, Board(10) on a standing
  // train sets off its departure.
  void Board(int n) {
    for (int i = 0; i < n; ++i) train->updateAICOunt();
  }
};

}  // namespace traintest
