// The crowd's frame step: agents join where they stand, new destinations and
// settings go to the crowd, the crowd moves, and the transforms follow.
#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/CrowdWorkers.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/services/Log.h"

namespace ws {

namespace {

// How far from the feet an agent looks for the mesh when it joins the crowd,
// and how far from a destination the mesh may lie before it counts as nowhere.
const Vec3 kPlacementReach{2.f, 2.f, 2.f};
const Vec3 kDestinationReach{2.f, 2.f, 2.f};

// A transform this far (across) from where the crowd left it was moved by
// something else (a script, a tween): the agent rejoins from there.
constexpr float kMovedAcross = 0.01f;
constexpr float kMovedUpDown = 0.5f;  // height changes this small are the mesh's own

// Crowd settings per agent, in agent radii. The neighbour search is the crowd's
// largest cost after avoidance; 1.5 m is room enough to steer at walking pace.
constexpr float kCollisionQueryRadii = 5.f;    // neighbours and walls looked at within this
constexpr float kPathOptimizationRadii = 30.f;  // the visibility shortcut's reach (unused, kept valid)
constexpr float kSeparationWeight = 2.f;       // how hard walkers keep apart
constexpr float kMinRadius = 0.05f;
constexpr float kMinHeight = 0.1f;
// The path is string-pulled through its corridor every frame anyway; the
// per-frame visibility shortcut (a ray cast per walker) is left out for speed,
// the twice-a-second topology check kept.
constexpr unsigned char kPathFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
constexpr unsigned char kAvoidFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
// Closer than this to its destination a walker stops steering round the others
// (they still cannot overlap): two walkers heading for neighbouring places in a
// line would otherwise each wait for the other for ever.
constexpr float kCalmDistance = 1.f;
// A walker with this many neighbours (of the crowd's six at most) in the last step is crowded
// and steers with the cheaper pattern; it is open again at kOpenNeighbours or fewer.
constexpr int kCrowdedNeighbours = 4;
constexpr int kOpenNeighbours = 2;

constexpr float kFacingMinSpeed = 0.1f;  // slower than this, an agent keeps its facing

bool FiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Sane(float v, float fallback, float lowest) {
  return std::isfinite(v) ? std::max(v, lowest) : fallback;
}

Vec3 FromDetour(const float* v) { return Vec3(v[0], v[1], v[2]); }

float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void NavigationWorld::Step(float dt) {
  if (!crowd_) return;
  for (size_t i = 0; i < agents_.size();) {
    NavAgent* a = agents_[i];
    if (!a->isActiveAndEnabled()) {  // switched off in a way that sent no OnDisable
      Leave(*a);
      continue;
    }
    SyncAgent(*a);
    ++i;
  }
  if (!(dt > 0.f)) return;  // paused: nobody moves
  // Only a crowd big enough to share its step wakes the process's worker threads (or makes them).
  CrowdWorkers* workers = nullptr;
  if (crowdCount() >= NavCrowd::kShareFrom) workers = workers_ ? workers_ : &CrowdWorkers::Shared();
  crowd_->Update(dt, workers, [this, dt](CrowdWorkers* sharing) { WriteBackAll(dt, sharing); });
}

// Each walker's transform follows its crowd record. A walker at the top of the scene touches
// only its own subtree, so those are shared over the crowd's threads while the step holds them;
// a walker with a parent reads the parent's world transform (and could sit under another
// walker), so those follow one by one afterwards.
void NavigationWorld::WriteBackAll(float dt, CrowdWorkers* sharing) {
  if (!sharing) {
    for (NavAgent* a : agents_)
      if (a->crowd_index >= 0) WriteBack(*a, dt);
    return;
  }
  at_top_.clear();
  nested_.clear();
  for (NavAgent* a : agents_) {
    if (a->crowd_index < 0) continue;
    (a->transform().parent() ? nested_ : at_top_).push_back(a);
  }
  sharing->ForEach(static_cast<int>(at_top_.size()), kWriteBacksPerRun, [this, dt](int first, int last, int) {
    for (int i = first; i < last; ++i) WriteBack(*at_top_[static_cast<size_t>(i)], dt);
  });
  for (NavAgent* a : nested_) WriteBack(*a, dt);
}

void NavigationWorld::SyncAgent(NavAgent& agent) {
  Vec3 at = agent.transform().position();
  if (agent.crowd_index >= 0 && (Across(at, agent.crowd_position) > kMovedAcross ||
                                 std::fabs(at.y - agent.crowd_position.y) > kMovedUpDown)) {
    RemoveFromCrowd(agent);
    agent.placement_dirty = true;
  }
  if (agent.crowd_index < 0) {
    // Off the mesh where it stood last time: try again only once it has been moved.
    if (!agent.placement_dirty && at == agent.crowd_position) return;
    agent.placement_dirty = false;
    agent.crowd_position = at;
    if (!Place(agent, at)) return;
    agent.destination_dirty = agent.hasDestination();
  }
  Slot& slot = slots_[static_cast<size_t>(agent.crowd_index)];
  PushParams(agent, slot);
  if (agent.isStopped != slot.stopped) {
    slot.stopped = agent.isStopped;
    agent.destination_dirty = true;
  }
  if (agent.destination_dirty) {
    agent.destination_dirty = false;
    PushDestination(agent, slot);
  }
}

bool NavigationWorld::Place(NavAgent& agent, const Vec3& at) {
  Vec3 feet = at - kVecUp * agent.baseOffset;
  Vec3 on_mesh(0.f);
  if (!FiniteVec(feet) || !mesh_->NearestPoint(feet, kPlacementReach, &on_mesh)) return false;
  dtCrowdAgentParams params{};
  FillParams(agent, false, false, &params);
  int index = crowd_->AddAgent(&on_mesh.x, params);
  if (index < 0 && GrowCrowd()) index = crowd_->AddAgent(&on_mesh.x, params);
  if (index < 0) {
    if (!full_reported_)
      Log::Error("navigation: the crowd is full (" + std::to_string(settings_.max_crowd_agents) +
                 " agents); more agents stand until some leave");
    full_reported_ = true;
    agent.placement_dirty = true;  // tries again next frame, in case a place came free
    return false;
  }
  Slot& slot = slots_[static_cast<size_t>(index)];
  slot = Slot{};
  slot.agent = &agent;
  slot.speed = params.maxSpeed;
  slot.acceleration = params.maxAcceleration;
  slot.radius = params.radius;
  slot.height = params.height;
  slot.stopped = agent.isStopped;
  agent.crowd_index = index;
  return true;
}

// A full crowd doubles: every walker keeps its slot and carries on with its path, its boundary,
// its velocity and its target as they were. A path still being searched for is asked for again.
bool NavigationWorld::GrowCrowd() {
  if (crowd_capacity_ >= settings_.max_crowd_agents) return false;
  const int capacity = std::min(settings_.max_crowd_agents, crowd_capacity_ * 2);
  if (!crowd_->Grow(capacity)) return false;
  crowd_capacity_ = capacity;
  return true;
}

void NavigationWorld::RemoveFromCrowd(NavAgent& agent) {
  if (agent.crowd_index < 0) return;
  if (crowd_) crowd_->RemoveAgent(agent.crowd_index);
  if (agent.crowd_index < static_cast<int>(slots_.size()))
    slots_[static_cast<size_t>(agent.crowd_index)] = Slot{};
  agent.crowd_index = -1;
}

void NavigationWorld::FillParams(const NavAgent& agent, bool calm, bool crowded,
                                 dtCrowdAgentParams* params) const {
  params->radius = std::min(Sane(agent.radius, NavAgent::kDefaultRadius, kMinRadius),
                            settings_.crowd_max_agent_radius);
  params->height = Sane(agent.height, NavAgent::kDefaultHeight, kMinHeight);
  params->maxAcceleration = Sane(agent.acceleration, NavAgent::kDefaultAcceleration, 0.f);
  params->maxSpeed = Sane(agent.speed, NavAgent::kDefaultSpeed, 0.f);
  params->collisionQueryRange = params->radius * kCollisionQueryRadii;
  params->pathOptimizationRange = params->radius * kPathOptimizationRadii;
  params->separationWeight = kSeparationWeight;
  params->updateFlags = calm ? kPathFlags : kPathFlags | kAvoidFlags;
  params->obstacleAvoidanceType = crowded ? kCrowdedAvoidance : kOpenAvoidance;
  params->queryFilterType = 0;
  params->userData = nullptr;
}

// Speed upgrades and the like reach the crowd as they change, and so does
// being close to the destination.
void NavigationWorld::PushParams(NavAgent& agent, Slot& slot) {
  const dtCrowdAgent* crowd_agent = crowd_->agent(agent.crowd_index);
  bool calm = false;
  if (slot.has_target) calm = Across(FromDetour(crowd_agent->npos), slot.target) < kCalmDistance;
  bool crowded = slot.crowded ? crowd_agent->nneis > kOpenNeighbours
                              : crowd_agent->nneis >= kCrowdedNeighbours;
  dtCrowdAgentParams params{};
  FillParams(agent, calm, crowded, &params);
  if (params.maxSpeed == slot.speed && params.maxAcceleration == slot.acceleration &&
      params.radius == slot.radius && params.height == slot.height && calm == slot.calm &&
      crowded == slot.crowded)
    return;
  crowd_->UpdateAgentParameters(agent.crowd_index, params);
  slot.calm = calm;
  slot.crowded = crowded;
  slot.speed = params.maxSpeed;
  slot.acceleration = params.maxAcceleration;
  slot.radius = params.radius;
  slot.height = params.height;
}

void NavigationWorld::PushDestination(NavAgent& agent, Slot& slot) {
  slot.has_target = false;
  const Vec3& wanted = agent.destination();
  dtPolyRef ref = 0;
  Vec3 nearest(0.f);
  if (agent.hasDestination() && !agent.isStopped &&
      mesh_->NearestPoint(wanted, kDestinationReach, &nearest, &ref)) {
    if (crowd_->RequestMoveTarget(agent.crowd_index, ref, &nearest.x)) {
      slot.target = nearest;
      slot.has_target = true;
      return;
    }
  }
  crowd_->ResetMoveTarget(agent.crowd_index);
}

void NavigationWorld::WriteBack(NavAgent& agent, float dt) {
  const dtCrowdAgent* crowd_agent = crowd_->agent(agent.crowd_index);
  if (!crowd_agent || !crowd_agent->active) return;
  Transform& t = agent.transform();
  Vec3 placed = FromDetour(crowd_agent->npos) + kVecUp * agent.baseOffset;
  t.SetPosition(placed);
  agent.crowd_position = t.position();

  Vec3 velocity = FromDetour(crowd_agent->vel);
  if (std::hypot(velocity.x, velocity.z) < kFacingMinSpeed) return;
  float wanted = std::atan2(velocity.x, velocity.z) * kRadToDeg;
  Vec3 forward = t.forward();
  float current = std::hypot(forward.x, forward.z) > 1e-4f
                      ? std::atan2(forward.x, forward.z) * kRadToDeg
                      : wanted;
  float max_turn = Sane(agent.angularSpeed, NavAgent::kDefaultAngularSpeed, 0.f) * dt;
  float turn = std::clamp(DeltaAngle(current, wanted), -max_turn, max_turn);
  t.SetRotation(Euler(0.f, current + turn, 0.f));
}

bool NavigationWorld::SnapToMesh(const Vec3& point, Vec3* on_mesh) const {
  return mesh_ && mesh_->NearestPoint(point, kDestinationReach, on_mesh);
}

Vec3 NavigationWorld::AgentVelocity(const NavAgent& agent) const {
  if (!crowd_ || agent.crowd_index < 0) return Vec3(0.f);
  const dtCrowdAgent* crowd_agent = crowd_->agent(agent.crowd_index);
  return crowd_agent && crowd_agent->active ? FromDetour(crowd_agent->vel) : Vec3(0.f);
}

// Along the corners the crowd steers by, then straight on to the target: exact
// for the usual short walks, a little short for paths with many turns ahead.
float NavigationWorld::RemainingDistance(const NavAgent& agent) const {
  if (!agent.hasDestination()) return 0.f;
  Vec3 from = agent.transform().position() - kVecUp * agent.baseOffset;
  if (!crowd_ || agent.crowd_index < 0) return Distance(from, agent.destination());
  const Slot& slot = slots_[static_cast<size_t>(agent.crowd_index)];
  if (!slot.has_target) return 0.f;
  const dtCrowdAgent* crowd_agent = crowd_->agent(agent.crowd_index);
  from = FromDetour(crowd_agent->npos);
  if (crowd_agent->targetState != DT_CROWDAGENT_TARGET_VALID || crowd_agent->ncorners == 0)
    return Distance(from, slot.target);
  float total = 0.f;
  Vec3 at = from;
  for (int i = 0; i < crowd_agent->ncorners; ++i) {
    Vec3 corner = FromDetour(&crowd_agent->cornerVerts[i * 3]);
    total += Distance(at, corner);
    at = corner;
  }
  if (!(crowd_agent->cornerFlags[crowd_agent->ncorners - 1] & DT_STRAIGHTPATH_END))
    total += Distance(at, slot.target);
  return total;
}

}  // namespace ws
