#pragma once
// AI_Cheff: the coffee shop's chef. It walks the food sources in turn, takes their stock as real
// food items (up to `capacity` per visit) and carries them to the display shelf of the same kind,
// where the player picks them up.
#include <string>
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/graphics/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"

class CoffeeShopManager;
class ItemType;
class ObjectGenerator;

// Where the chef is in its round.
enum class ChefState {
  kWaitingToStart,   // the first 5 s, then 2 s with the agent on
  kWalkingToSource,
  kWaitingForRoom,   // at a source whose shelf is full ("WaitingForPikup")
  kTakingItems,
  kWalkingToShelf,
  kUnloading,
};

class AI_Cheff : public BaseTimingClass {
 public:
  static constexpr float kStartDelay = 5.f;       // after it becomes active
  static constexpr float kFirstTripDelay = 2.f;   // after the agent is switched on
  static constexpr float kStartInput = 1.2f;      // "PlayerInput" while it gets going
  static constexpr float kRoomWait = 2.f;         // a full shelf: look again this much later
  static constexpr float kTakeStep = 0.5f;        // per item taken at a source
  static constexpr float kLeaveDelay = 0.6f;      // after the last item, before walking off
  static constexpr float kLayStep = 0.2f;         // per item laid on a shelf
  static constexpr float kItemTakeScale = 0.3f;   // an item as it comes off the source
  static constexpr float kCarryMoveSeconds = 0.3f;
  static constexpr float kArrivedWithin = 0.35f;  // metres from its stand point counts as there
  static constexpr float kRetrySeconds = 1.f;     // nothing to walk to yet: look again
  static constexpr float kHeldUpSeconds = 2.f;    // standing still this long this close is there
  static constexpr float kCloseEnough = 1.5f;
  static constexpr float kStillWithin = 0.05f;    // moved less than this: standing still
  static constexpr const char* kStartTimer = "StartHelp";
  static constexpr const char* kRoomTimer = "WaitingForPikup";
  static constexpr const char* kInput = "PlayerInput";

  ws::Ref<ws::NavAgent> agent;
  ws::Ref<ws::Animator> anim;
  std::string normalWalk = "NOrmalWalk";
  std::string bagWalk = "bagWalk";
  float Value = 0.f;  // written to "PlayerInput" every frame
  ws::Ref<ws::Collider> myCollider;
  std::vector<ws::Ref<ItemType>> Items;  // carried, bottom first
  ws::Ref<ws::GameObject> ItemParent;
  int capacity = 3;
  int id = 0;
  int PoseIn = 0;
  ws::Ref<ObjectGenerator> _InventoryPoint;
  ws::Ref<ObjectGenerator> TempObjectGenerator;
  ws::Ref<ObjectGenerator> tempInventoryPoint;
  bool isPickItem = false;
  ws::Ref<ws::GameObject> destination;
  float walkSpeed = ws::NavAgent::kDefaultSpeed;  // used only where no walk mesh is baked

  ChefState state() const { return state_; }

  // The next source in turn: with two or more the first trip goes to source 1.
  void SetBagCollcetionPos();
  // Reached the current source / the shelf of its kind (by its zone, or by the walk ending).
  void ArriveAtSource();
  void ArriveAtShelf();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(ws::Collider& other) override;

 private:
  void StartRound();
  void TestRoom();
  void WalkTo(ObjectGenerator& place);
  void WalkToShelf();
  bool SourceShelfHasRoom() const;
  ObjectGenerator* ShelfOfKind(int kind) const;
  void WalkWithoutMesh();
  bool HeldUpNearby();
  ws::Routine TakeItems(ws::Ref<ObjectGenerator> source);
  ws::Routine LayItems(ws::Ref<ObjectGenerator> shelf);
  CoffeeShopManager* Counter() const;
  ChefState state_ = ChefState::kWaitingToStart;
  ws::Vec3 last_spot_{0.f};
  float still_seconds_ = 0.f;
};
