#pragma once
// PlayerController: the one player character. Joystick movement and facing,
// the speed and capacity levels and their tables, the coin purse (every change
// of money goes through coin()), scripted moves, cleaning mode, the model and
// the see-through of walls between the camera and the player.
#include <memory>
#include <string>
#include <vector>

#include "core/GenericS.h"
#include "core/Tags.h"
#include "persistence/GameData.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Registry.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace ws {
class CharacterMover;
class VariableJoystick;
}  // namespace ws
class PlayerModelVO;
class TicketGenerator;
class TicketMachine;
class ListHolder;
class CTableVO;
class ItemType;
class ObjectGenerator;

class PlayerController : public GenericS<PlayerController> {
 public:
  // Listed in ws::Registry<PlayerController> from its Awake to its OnDestroy.
  using RegistryKind = PlayerController;
  void OnDestroy() override { ws::Registry<PlayerController>::Leave(*this); }
  static constexpr float kDefaultSpeed = 5.f;
  static constexpr float kStillInput = 0.01f;     // "PlayerInput" at or below this: standing
  static constexpr float kTurnMinimum = 0.1f;     // shorter steering vectors do not turn
  static constexpr float kTurnRate = 20.f;        // slerp fraction per second of frame time
  static constexpr float kInsideWalkSeconds = 2.f;
  static constexpr int kNotesPerFlight = 5;       // one flying note per five coins paid
  static constexpr float kNoteJumpHeight = 3.f;
  static constexpr float kNoteJumpSeconds = 0.3f;
  static constexpr float kNoteLifetime = 0.35f;
  static constexpr float kSeeThroughRange = 300.f;
  static constexpr float kFadedAlpha = 0.25f;
  static constexpr const char* kSeeThroughTag = tags::kSeeThrough;

  // Levels and purse.
  std::shared_ptr<PlayerVO> _playerVo;
  float speed = kDefaultSpeed;
  int Capacity = 0;
  int PaperCapacity = 0;
  std::vector<float> _speedValue;
  std::vector<int> _capacityValue;
  int latC = 0;
  ws::Ref<ws::Text> Coin_txt;

  // Movement.
  ws::Ref<ws::CharacterMover> characterController;
  ws::Ref<ws::VariableJoystick> variableJoystick;
  ws::Ref<ws::GameObject> PlayerCamera;
  ws::Ref<ws::Animator> anim;
  std::string NOrmalWalk = "NOrmalWalk";
  std::string bagWalk = "bagWalk";
  std::string VacumWalk = "VacumWalk";
  bool isPlayerMovementStop = false;
  bool isCleanning = false;
  ws::Ref<ws::GameObject> Vacume;
  ws::Ref<ws::ParticleSystem> foot1;
  ws::Ref<ws::ParticleSystem> foot2;
  bool IsPArticle = false;
  ws::Ref<ws::ParticleSystem> UpdateParticle;
  ws::Ref<ws::GameObject> PlayerPoseInside;
  std::shared_ptr<const ws::ObjectTemplate> noteTemplate;
  ws::Ref<ws::GameObject> moneyTrans;
  ws::Ref<ws::GameObject> monyRef;  // the money anchor, published as GD.MoneyRef
  int hapticIndex = 0;

  // Carried stacks (first element at the bottom) and the exchange with stations.
  static constexpr float kMaxSignSeconds = 1.5f;
  static constexpr float kTicketStep = 0.1f;      // a collection run takes one ticket per step
  static constexpr float kHandOverStep = 0.2f;    // a desk takes one ticket per step
  static constexpr float kTicketLayer = 1.f / 12.5f;
  static constexpr float kRollLayer = 0.24f;
  static constexpr int kTutorialMoneyBonus = 300;
  static constexpr float kTutorialMoneyWait = 1.f;
  std::vector<ws::Ref<ws::GameObject>> Tickets;
  std::vector<ws::Ref<ws::GameObject>> Rolls;
  ws::Ref<ws::GameObject> RollTrans;
  ws::Ref<ws::GameObject> ItemParent;
  std::vector<ws::Ref<ItemType>> _itemTypes;  // food, bottom first (up to Capacity)
  bool IsTicketCollecting = false;
  std::vector<ws::Ref<ws::GameObject>> _temTickitsD;
  std::vector<ws::Ref<ws::GameObject>> tTickets;
  bool arrangingTicket = false;
  bool isPlayerOnMoney = false;
  bool tutorialMOneyCOlection = false;
  ws::Ref<ws::GameObject> maxText;
  ws::Ref<ws::GameObject> Arrow;  // the tutorial's direction arrow over the player, if any

  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;
  void AddTicketDirect(ws::Transform& t);
  // Whether `ticket` is already on the carried stack.
  bool Carries(const ws::GameObject& ticket) const;
  void AddRoll(ws::Transform& t);
  bool GetRollCapacityStaus() const { return static_cast<int>(Rolls.size()) < PaperCapacity; }
  void DisplayMaxTaxt() { OnMaxText(); }
  void OnMaxText();
  void OffMaxText();
  // Food: a shelf's meter filled, take its top item; a seat's guest asks, hand it its kind.
  void AddItems(ObjectGenerator& shelf);
  void CheckFoodAValabel(CTableVO& table);

  // Presentation.
  ws::Ref<ws::GameObject> currentPlayer;
  ws::Ref<ws::GameObject> playerMash;
  ws::Ref<PlayerModelVO> c_player;
  ws::Ref<ws::GameObject> ObjectHolder;
  ws::Ref<ws::GameObject> GadgetsHolder;
  ws::Ref<ws::GameObject> TicketTrans;
  bool raycastHitProcessed = false;
  ws::Ref<ws::MeshRenderer> mesh;  // the faded wall, if any

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  int coin() const { return _coin; }
  // The one place money changes: label, record and, when it rose, OnUPdateUI.
  void coin(int value);
  // Coins taken from the player since the scene loaded (every fall of coin(), which only pads
  // and purchases cause).
  int coinsSpent() const { return coins_spent_; }

  void SetPlayerData(std::shared_ptr<PlayerVO> pv);
  // 2 raises the speed level, 1 the capacity level, each only while its table has a value for
  // the next level; then stores and re-applies them.
  void UpdatePlayerData(int increseTYpe);
  // Whether UpdatePlayerData(increseTYpe) would raise a level (a scene without the table sets
  // no bound).
  bool CanRaise(int increseTYpe) const;

  void GoPlayerInside();
  void SetPlayerDirectPose();
  void SetPlayerPose();
  void SetControllOn();
  void SetForCleaning();
  void SetForTrain();
  void movingMOny(ws::Transform& target);
  void ChnagePlayer(int pid);

 private:
  ws::Routine CollectTicket(ws::Ref<TicketGenerator> generator);
  ws::Routine ArrangeTicket(ws::Ref<TicketMachine> machine);
  ws::Routine CollectTutorialMoney(ws::Ref<ListHolder> holder, ws::Ref<ws::GameObject> zone);
  // The zones the player reacts to by tag (PlayerExchange.cpp holds the table).
  struct ZoneHandler;
  static const ZoneHandler* HandlerFor(const ws::Collider& zone);
  void EnterTicketPickUp(ws::Collider& zone);
  void ExitTicketPickUp(ws::Collider& zone);
  void EnterTicketDrop(ws::Collider& zone);
  void ExitTicketDrop(ws::Collider& zone);
  void EnterMoneyPile(ws::Collider& zone);
  void ExitMoneyPile(ws::Collider& zone);
  void EnterTutorialMoney(ws::Collider& zone);
  void EnterLooseNote(ws::Collider& zone);
  void EnterShelf(ws::Collider& zone);  // PlayerFood.cpp
  void ExitShelf(ws::Collider& zone);
  void EnterCoffeeSeat(ws::Collider& zone);  // PlayerServe.cpp
  void PlaceTicket(ws::GameObject& ticket);
  void StrikeHandedTickets();
  void SetMover(bool on);
  void PlaceAtInside();
  void SeeThrough();
  int _coin = 0;
  int coins_spent_ = 0;
};
