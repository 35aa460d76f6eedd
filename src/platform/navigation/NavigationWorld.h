#pragma once
// NavigationWorld: the walk mesh and the crowd of one scene. Bring it up once
// the scene has loaded — `BakeNavigation(scene)` — and from then on the scene's
// navigation step (frame step 7) moves every enabled NavAgent: new destinations
// go to the crowd, the crowd steps, and each agent's transform takes its
// position (height from the mesh) and turns toward its velocity. The world
// lives on a hidden object of its scene and goes with it.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/navigation/NavBakeSettings.h"
#include "platform/navigation/NavMesh.h"

struct dtCrowdAgentParams;

namespace ws {

class CrowdWorkers;
class NavAgent;
class NavCrowd;
class WalkSurface;

class NavigationWorld : public Component {
 public:
  // The scene's world, made (with the scene's navigation step hooked) when it has none.
  static NavigationWorld* ForScene(Scene& scene);
  // The scene's world, or null.
  static NavigationWorld* Find(const Scene& scene);

  ~NavigationWorld() override;

  // Bakes the walk mesh from the scene as it stands (again, if it was baked
  // before: agents rejoin where they stand and head for their destinations).
  // With settings.install_walk_surface the player walks on the new mesh.
  // False, with an error line, when nothing walkable came of it.
  bool Bake(const NavBakeSettings& settings = {});
  bool baked() const { return crowd_ != nullptr; }
  const std::shared_ptr<NavMesh>& mesh() const { return mesh_; }
  const NavBakeStats& lastBake() const { return stats_; }

  // Frame step 7.
  void Step(float dt);

  int agentCount() const { return static_cast<int>(agents_.size()); }  // enabled, known here
  int crowdCount() const;                                              // of those, on the crowd
  int crowdThreads() const;  // threads the last crowd step ran on (1 below NavCrowd::kShareFrom walkers)
  // The threads a big crowd's step is shared over: the process's pool unless given others.
  void UseCrowdWorkers(CrowdWorkers* workers) { workers_ = workers; }

  // For NavAgent.
  void Join(NavAgent& agent);
  void Leave(NavAgent& agent);
  bool SnapToMesh(const Vec3& point, Vec3* on_mesh) const;
  Vec3 AgentVelocity(const NavAgent& agent) const;
  float RemainingDistance(const NavAgent& agent) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  // What the crowd was last told about the agent in one crowd slot.
  struct Slot {
    NavAgent* agent = nullptr;  // valid while on the crowd: agents leave before they go
    float speed = 0.f, acceleration = 0.f, radius = 0.f, height = 0.f;
    bool stopped = false;
    bool calm = false;  // near its destination: no steering round the others
    bool crowded = false;  // many neighbours: the cheaper avoidance pattern
    Vec3 target{0.f};  // the snapped destination
    bool has_target = false;
  };

  void Attach(Scene& scene);
  void Detach();
  void ConfigureCrowd();
  void InstallWalkSurface();
  void RemoveWalkSurface();

  // Crowd step pieces (NavCrowdStep.cpp).
  void SyncAgent(NavAgent& agent);
  bool Place(NavAgent& agent, const Vec3& at);
  void RemoveFromCrowd(NavAgent& agent);
  void PushParams(NavAgent& agent, Slot& slot);
  void PushDestination(NavAgent& agent, Slot& slot);
  void WriteBack(NavAgent& agent, float dt);
  void WriteBackAll(float dt, CrowdWorkers* sharing);
  static constexpr int kWriteBacksPerRun = 16;
  void FillParams(const NavAgent& agent, bool calm, bool crowded, dtCrowdAgentParams* params) const;
  bool GrowCrowd();
  // Avoidance patterns set up on the crowd: the usual one, and the cheaper one of crowded walkers.
  static constexpr unsigned char kOpenAvoidance = 0;
  static constexpr unsigned char kCrowdedAvoidance = 1;

  Scene* scene_ = nullptr;
  NavBakeSettings settings_;
  NavBakeStats stats_;
  std::shared_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  int crowd_capacity_ = 0;  // slots on the crowd now; it grows up to settings_.max_crowd_agents
  std::vector<NavAgent*> agents_;  // enabled agents; they leave in OnDisable, before they go
  std::vector<Slot> slots_;        // by crowd index
  CrowdWorkers* workers_ = nullptr;  // null: CrowdWorkers::Shared()
  std::vector<NavAgent*> at_top_, nested_;  // a shared write-back's walkers, by their parents
  std::weak_ptr<WalkSurface> installed_surface_;
  bool full_reported_ = false;
};

// Bakes the scene's walk mesh (making its world when needed); the world, or
// null when the bake found nothing to walk on.
NavigationWorld* BakeNavigation(Scene& scene, const NavBakeSettings& settings = {});

}  // namespace ws
