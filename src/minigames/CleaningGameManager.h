#pragma once
// CleaningGameManager: the train cleaning game. The player walks the train's
// interior with a vacuum; every piece of garbage it touches flies off, the bar
// rises, a full bag appears every few pieces, and when the floor is clean the
// player goes back to the platform and the train's zone hears it is done.
#include <memory>
#include <vector>

#include "core/GenericS.h"
#include "core/Tags.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/graphics/MeshRenderer.h"

namespace ws {
class Image;
class ParticleSystem;
class Text;
}  // namespace ws
class CamFollower;
class TrainOperationDetect;

class CleaningGameManager : public GenericS<CleaningGameManager> {
 public:
  static constexpr int kMinPieces = 30;
  static constexpr int kMaxPieces = 39;
  static constexpr float kPieceScale = 3.f;
  static constexpr float kFlySeconds = 0.3f;    // a piece to the collection point
  static constexpr float kPieceLifetime = 1.f;  // after collection
  static constexpr float kBarSeconds = 0.1f;
  static constexpr float kBagScale = 20.f;
  static constexpr float kBagSeconds = 0.5f;
  static constexpr float kEndDelay = 1.f;     // from the last piece to the effect
  static constexpr float kLeaveDelay = 1.5f;  // from the effect to leaving the game
  static constexpr int kDefaultThreshold = 10;
  static constexpr const char* kGarbageTag = tags::kGarbage;
  // The payoff when the floor is clean: the badge pops in and the bar flashes, all inside
  // the pause before the effect, so the game's timing is unchanged.
  static constexpr float kRewardSeconds = 1.f;
  static constexpr float kBadgePopSeconds = 0.35f;
  static constexpr int kBarFlashes = 3;

  ws::Ref<ws::GameObject> player;
  ws::Ref<ws::GameObject> playerStandPose;
  ws::Ref<ws::Image> ProgressBar;
  ws::Ref<ws::Text> _progresstext;
  std::vector<std::shared_ptr<const ws::ObjectTemplate>> Garbadge;
  std::vector<ws::Ref<ws::GameObject>> _positions;
  ws::Ref<ws::GameObject> cleaningCamera;
  ws::Ref<ws::GameObject> cleaningPoint;
  std::shared_ptr<const ws::ObjectTemplate> SMokeParticle;
  std::vector<ws::Ref<ws::GameObject>> _gBag;
  int cullectThreshold = kDefaultThreshold;
  ws::Ref<CamFollower> _cfollow;
  ws::Ref<ws::GameObject> Tutor;
  ws::Ref<ws::Image> panel;
  ws::Ref<ws::ParticleSystem> Clen;
  ws::Ref<ws::GameObject> cleanBadge;  // "Clean!", shown from the last piece until the game ends
  ws::Ref<ws::GameObject> leftSideSetUp;
  ws::Ref<ws::GameObject> RightSideSetUp;
  std::vector<ws::TexturePattern> _TrainOuterNormal;
  std::vector<ws::TexturePattern> _TrainOuterPremium;
  std::vector<ws::Ref<ws::GameObject>> _chairSetUpNormal;
  std::vector<ws::Ref<ws::GameObject>> _chairSetUpPremium;
  ws::MaterialRef TrainOuterMat;

  int collectCount = 0;
  int totalCount = 0;
  int fy = 0;
  std::vector<ws::Ref<ws::GameObject>> _CurrentObjects;
  ws::Ref<TrainOperationDetect> _trainDetect;

  void Update() override;
  void SetGame(TrainOperationDetect* td, bool isLeft);
  void UpdateCount(ws::GameObject& piece);
  void OffTutor();
  void Ontutor();
  void waitD();
  void EndGame();

 private:
  void DressTrain(TrainOperationDetect& td, bool isLeft);
  void ScatterGarbage();
  void ShowBag();
  bool TutorialRunning() const;
  void StartReward();
  void ShowReward(float age);
  void StopReward();

  float reward_age_ = -1.f;  // seconds since the last piece; below zero when none runs
  ws::Vec4 bar_color_{0.f};
};
