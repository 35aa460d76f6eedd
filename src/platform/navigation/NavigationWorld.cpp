#include "platform/navigation/NavigationWorld.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuild.h"
#include "platform/navigation/NavWalkSurface.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Log.h"

namespace ws {

namespace {

constexpr const char* kHolderName = "(navigation)";

// Walkers avoid each other with the crowd's cheapest sampling pattern: a few
// directions on two rings, one refinement. Busy stations look no worse for it
// and it keeps a thousand walkers inside the frame.
constexpr float kAvoidVelocityBias = 0.5f;
constexpr unsigned char kAvoidDivisions = 5;
constexpr unsigned char kAvoidRings = 2;
constexpr unsigned char kAvoidDepth = 1;
// Among many neighbours the walker's way is set by them more than by its choice of direction:
// one ring of directions does, at half the cost of the samples.
constexpr unsigned char kCrowdedAvoidRings = 1;
// The crowd starts with room for this many walkers and doubles as more come, up to the bake
// settings' most: it walks every slot several times a step, taken or not.
constexpr int kFirstCrowdCapacity = 256;

// One world per scene; the scene finds it here.
std::unordered_map<const Scene*, NavigationWorld*>& Registry() {
  static std::unordered_map<const Scene*, NavigationWorld*> worlds;
  return worlds;
}

std::string Fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

NavigationWorld* NavigationWorld::Find(const Scene& scene) {
  auto& worlds = Registry();
  auto it = worlds.find(&scene);
  return it == worlds.end() ? nullptr : it->second;
}

NavigationWorld* NavigationWorld::ForScene(Scene& scene) {
  if (NavigationWorld* found = Find(scene)) return found;
  GameObject* holder = scene.CreateObject(kHolderName);
  holder->hidden = true;
  NavigationWorld* made = holder->AddComponent<NavigationWorld>();
  made->Attach(scene);
  return made;
}

NavigationWorld::~NavigationWorld() {
  // The scene may be going down around us: its agents are not touched here.
  auto& worlds = Registry();
  if (scene_) {
    auto it = worlds.find(scene_);
    if (it != worlds.end() && it->second == this) worlds.erase(it);
  }
}

void NavigationWorld::Attach(Scene& scene) {
  if (scene_) return;
  NavigationWorld*& entry = Registry()[&scene];
  if (entry && entry != this) {
    Log::Error("navigation: the scene has a navigation world already; this one stays idle");
    return;
  }
  entry = this;
  scene_ = &scene;
  scene.SetNavigationStep([this](float dt) { Step(dt); });
}

void NavigationWorld::Awake() { Attach(scene()); }

void NavigationWorld::OnDestroy() { Detach(); }

// The world's object is going while the scene lives on: agents stand from now on.
void NavigationWorld::Detach() {
  if (!scene_) return;
  for (NavAgent* a : agents_) {
    a->world_ = nullptr;
    a->world_index = -1;
    a->crowd_index = -1;
  }
  agents_.clear();
  slots_.clear();
  crowd_.reset();
  auto& worlds = Registry();
  auto it = worlds.find(scene_);
  if (it != worlds.end() && it->second == this) {
    worlds.erase(it);
    scene_->SetNavigationStep(nullptr);
  }
  scene_ = nullptr;
}

bool NavigationWorld::Bake(const NavBakeSettings& settings) {
  if (!scene_) {
    Log::Error("navigation: Bake on a world that belongs to no scene; use NavigationWorld::ForScene");
    return false;
  }
  auto started = std::chrono::steady_clock::now();
  for (NavAgent* a : agents_) {
    RemoveFromCrowd(*a);
    a->placement_dirty = true;
  }
  crowd_.reset();
  mesh_.reset();
  settings_ = settings;
  stats_ = {};

  NavGeometry geometry = CollectNavGeometry(*scene_);
  mesh_ = BuildNavMeshCached(geometry, settings_, settings_.cache_file, &stats_);
  if (!mesh_) {
    RemoveWalkSurface();
    return false;
  }
  crowd_ = std::make_unique<NavCrowd>();
  crowd_capacity_ = std::min(settings_.max_crowd_agents, kFirstCrowdCapacity);
  if (!crowd_->Init(crowd_capacity_, settings_.crowd_max_agent_radius, mesh_->detour())) {
    Log::Error("navigation: the crowd could not be made for " +
               std::to_string(settings_.max_crowd_agents) + " agents");
    crowd_.reset();
    mesh_.reset();
    RemoveWalkSurface();
    return false;
  }
  ConfigureCrowd();
  slots_.assign(static_cast<size_t>(settings_.max_crowd_agents), Slot{});
  full_reported_ = false;

  // Agents switched on before the world existed.
  for (NavAgent* a : scene_->FindObjectsOfType<NavAgent>())
    if (a->isActiveAndEnabled()) Join(*a);
  for (NavAgent* a : agents_) a->destination_dirty = a->hasDestination();
  if (settings_.install_walk_surface) InstallWalkSurface();

  stats_.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  Log::Info(std::string("navigation: walk mesh ") + (stats_.from_cache ? "read" : "baked") + " in " + Fixed(stats_.milliseconds, 1) + " ms: " +
            std::to_string(stats_.polygons) + " polygons from " +
            std::to_string(stats_.ground_shapes) + " ground shapes and " +
            std::to_string(stats_.obstacles) + " obstacles (" + std::to_string(stats_.grid_width) +
            " x " + std::to_string(stats_.grid_depth) + " cells of " +
            Fixed(stats_.cell_size, 2) + " m)");
  return true;
}

void NavigationWorld::ConfigureCrowd() {
  dtObstacleAvoidanceParams avoid = crowd_->avoidance(kOpenAvoidance);
  avoid.velBias = kAvoidVelocityBias;
  avoid.adaptiveDivs = kAvoidDivisions;
  avoid.adaptiveRings = kAvoidRings;
  avoid.adaptiveDepth = kAvoidDepth;
  crowd_->SetAvoidance(kOpenAvoidance, avoid);
  avoid.adaptiveRings = kCrowdedAvoidRings;
  crowd_->SetAvoidance(kCrowdedAvoidance, avoid);
  dtQueryFilter& filter = crowd_->filter(0);
  filter.setIncludeFlags(NavMesh::kWalkFlag);
  filter.setExcludeFlags(0);
}

void NavigationWorld::InstallWalkSurface() {
  auto surface = std::make_shared<NavWalkSurface>(mesh_);
  scene_->physics().SetWalkSurface(surface);
  installed_surface_ = surface;
}

// Puts flat ground back, but only if the player still walks on our surface.
void NavigationWorld::RemoveWalkSurface() {
  std::shared_ptr<WalkSurface> ours = installed_surface_.lock();
  if (ours && &scene_->physics().walkSurface() == ours.get())
    scene_->physics().SetWalkSurface(nullptr);
  installed_surface_.reset();
}

void NavigationWorld::Join(NavAgent& agent) {
  if (agent.world_ == this) return;
  if (agent.world_) agent.world_->Leave(agent);
  if (!scene_) return;
  agent.world_ = this;
  agent.world_index = static_cast<int>(agents_.size());
  agent.placement_dirty = true;
  agent.destination_dirty = agent.hasDestination();
  agents_.push_back(&agent);
}

void NavigationWorld::Leave(NavAgent& agent) {
  if (agent.world_ != this) return;
  RemoveFromCrowd(agent);
  int index = agent.world_index;
  if (index >= 0 && index < static_cast<int>(agents_.size()) && agents_[index] == &agent) {
    agents_[index] = agents_.back();
    agents_[index]->world_index = index;
    agents_.pop_back();
  }
  agent.world_ = nullptr;
  agent.world_index = -1;
}

int NavigationWorld::crowdCount() const {
  int n = 0;
  for (const NavAgent* a : agents_) n += a->crowd_index >= 0;
  return n;
}

int NavigationWorld::crowdThreads() const { return crowd_ ? crowd_->lastThreads() : 1; }

NavigationWorld* BakeNavigation(Scene& scene, const NavBakeSettings& settings) {
  NavigationWorld* world = NavigationWorld::ForScene(scene);
  return world->Bake(settings) ? world : nullptr;
}

}  // namespace ws
