// The crowd's records and requests, and the order of one step.
#include "platform/navigation/NavCrowd.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourObstacleAvoidance.h>

#include <algorithm>
#include <cstring>

#include "platform/navigation/CrowdWorkers.h"

namespace ws {

namespace {

// Detour's crowd sizes, kept so that a step searches, merges and avoids exactly as it does.
constexpr int kMaxPathPolys = 256;         // polygons in a corridor, and in a merged path
constexpr int kPathQueueNodes = 4096;      // search nodes of the path queue
constexpr int kLocalQueryNodes = 512;      // search nodes of a walker-by-walker query
constexpr int kAvoidCircles = 6;           // neighbours avoided at once
constexpr int kAvoidSegments = 8;          // wall pieces avoided at once
constexpr int kGridItemsPerAgent = 4;      // grid cells a walker may cover
constexpr float kGridCellRadii = 3.f;      // a grid cell, in the widest walker's radii
// The box a walker's polygon is looked for in, in the widest walker's radii (wider than a walker:
// it also finds the way back for one pushed off the mesh).
constexpr float kPlacementAcross = 2.f;
constexpr float kPlacementUpDown = 1.5f;

// A walker spends a few microseconds in each phase; runs of this many keep the threads busy
// without handing out hundreds of pieces.
constexpr int kWalkersPerRun = 8;

// Detour's defaults for every avoidance pattern until it is set.
dtObstacleAvoidanceParams DefaultAvoidance() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.4f;
  p.weightDesVel = 2.f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 5;
  return p;
}

}  // namespace

NavCrowd::NavCrowd() { avoidance_.fill(DefaultAvoidance()); }

NavCrowd::~NavCrowd() {
  FreeQueries();
}

size_t NavCrowd::Clamp(int type) {
  return static_cast<size_t>(std::clamp(type, 0, DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS - 1));
}

bool NavCrowd::Init(int capacity, float max_agent_radius, dtNavMesh* mesh) {
  if (mesh_ || !mesh || capacity <= 0) return false;
  mesh_ = mesh;
  max_agent_radius_ = max_agent_radius;
  dtVset(placement_reach_, max_agent_radius * kPlacementAcross, max_agent_radius * kPlacementUpDown,
         max_agent_radius * kPlacementAcross);
  path_result_.assign(kMaxPathPolys, 0);
  return MakeQueries(1) && Grow(capacity);
}

bool NavCrowd::Grow(int capacity) {
  if (!mesh_ || capacity < this->capacity()) return false;
  CrowdGrid grid;
  if (!grid.Init(capacity * kGridItemsPerAgent, max_agent_radius_ * kGridCellRadii)) return false;
  auto queue = std::make_unique<dtPathQueue>();
  if (!queue->init(kMaxPathPolys, kPathQueueNodes, mesh_)) return false;
  bool grown = true;
  while (this->capacity() < capacity) {
    dtCrowdAgent& a = agents_.emplace_back();
    a.active = false;
    if (!a.corridor.init(kMaxPathPolys)) {
      agents_.pop_back();
      grown = false;
      break;
    }
  }
  // Every slot made, even by a growth cut short, has its place in the by-slot records.
  dtCrowdAgentAnimation idle{};
  idle.active = false;
  animations_.resize(agents_.size(), idle);
  taken_.resize(agents_.size(), 0);
  moved_vel_.resize(agents_.size());
  for (std::vector<Point>& p : moved_pos_) p.resize(agents_.size());
  if (!grown) return false;
  grid_ = std::move(grid);
  // The new queue knows nothing of the old one's searches.
  const bool had_queue = path_queue_ != nullptr;
  path_queue_ = std::move(queue);
  if (had_queue) {
    for (int i = 0; i < this->capacity(); ++i) {
      dtCrowdAgent& a = agents_[static_cast<size_t>(i)];
      if (!a.active) continue;
      if (a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
        const dtPolyRef ref = a.targetRef;
        float pos[3];
        dtVcopy(pos, a.targetPos);
        RequestMoveTarget(i, ref, pos);
      }
    }
  }
  return true;
}

bool NavCrowd::MakeQueries(int threads) {
  while (static_cast<int>(queries_.size()) < threads) {
    ThreadQueries q;
    q.mesh = dtAllocNavMeshQuery();
    q.avoid = dtAllocObstacleAvoidanceQuery();
    if (!q.mesh || dtStatusFailed(q.mesh->init(mesh_, kLocalQueryNodes)) || !q.avoid ||
        !q.avoid->init(kAvoidCircles, kAvoidSegments)) {
      dtFreeNavMeshQuery(q.mesh);
      dtFreeObstacleAvoidanceQuery(q.avoid);
      return false;
    }
    queries_.push_back(q);
  }
  return true;
}

void NavCrowd::FreeQueries() {
  for (ThreadQueries& q : queries_) {
    dtFreeNavMeshQuery(q.mesh);
    dtFreeObstacleAvoidanceQuery(q.avoid);
  }
  queries_.clear();
}

const dtQueryFilter& NavCrowd::FilterOf(const dtCrowdAgent& a) const {
  return filters_[static_cast<size_t>(a.params.queryFilterType) % filters_.size()];
}

int NavCrowd::AddAgent(const float* pos, const dtCrowdAgentParams& params) {
  int index = -1;
  for (int i = 0; i < capacity(); ++i) {
    if (!agents_[static_cast<size_t>(i)].active) {
      index = i;
      break;
    }
  }
  if (index < 0) return -1;
  dtCrowdAgent& a = agents_[static_cast<size_t>(index)];
  UpdateAgentParameters(index, params);
  float nearest[3];
  dtPolyRef ref = 0;
  dtVcopy(nearest, pos);
  if (dtStatusFailed(queries_[0].mesh->findNearestPoly(pos, placement_reach_, &FilterOf(a), &ref, nearest))) {
    dtVcopy(nearest, pos);
    ref = 0;
  }
  a.corridor.reset(ref, nearest);
  a.boundary.reset();
  a.partial = false;
  a.topologyOptTime = 0.f;
  a.targetReplanTime = 0.f;
  a.nneis = 0;
  dtVset(a.dvel, 0.f, 0.f, 0.f);
  dtVset(a.nvel, 0.f, 0.f, 0.f);
  dtVset(a.vel, 0.f, 0.f, 0.f);
  dtVcopy(a.npos, nearest);
  a.desiredSpeed = 0.f;
  a.state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
  a.targetState = DT_CROWDAGENT_TARGET_NONE;
  a.active = true;
  taken_[static_cast<size_t>(index)] = 1;
  return index;
}

void NavCrowd::RemoveAgent(int index) {
  if (!Valid(index)) return;
  agents_[static_cast<size_t>(index)].active = false;
  taken_[static_cast<size_t>(index)] = 0;
}

void NavCrowd::UpdateAgentParameters(int index, const dtCrowdAgentParams& params) {
  if (Valid(index)) agents_[static_cast<size_t>(index)].params = params;
}

const dtCrowdAgent* NavCrowd::agent(int index) const {
  return Valid(index) ? &agents_[static_cast<size_t>(index)] : nullptr;
}

void NavCrowd::SetAvoidance(int type, const dtObstacleAvoidanceParams& params) {
  if (type >= 0 && type < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS) avoidance_[static_cast<size_t>(type)] = params;
}

bool NavCrowd::RequestMoveTarget(int index, dtPolyRef ref, const float* pos) {
  if (!Valid(index) || !ref) return false;
  dtCrowdAgent& a = agents_[static_cast<size_t>(index)];
  a.targetRef = ref;
  dtVcopy(a.targetPos, pos);
  a.targetPathqRef = DT_PATHQ_INVALID;
  a.targetReplan = false;
  a.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
  return true;
}

// The crowd's own replan of a walker's current target (its path went bad, or ends short).
void NavCrowd::RequestReplan(dtCrowdAgent& a, dtPolyRef ref, const float* pos) {
  a.targetRef = ref;
  dtVcopy(a.targetPos, pos);
  a.targetPathqRef = DT_PATHQ_INVALID;
  a.targetReplan = true;
  a.targetState = ref ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
}

bool NavCrowd::ResetMoveTarget(int index) {
  if (!Valid(index)) return false;
  dtCrowdAgent& a = agents_[static_cast<size_t>(index)];
  a.targetRef = 0;
  dtVset(a.targetPos, 0.f, 0.f, 0.f);
  dtVset(a.dvel, 0.f, 0.f, 0.f);
  a.targetPathqRef = DT_PATHQ_INVALID;
  a.targetReplan = false;
  a.targetState = DT_CROWDAGENT_TARGET_NONE;
  return true;
}

template <typename Phase>
void NavCrowd::ForWalkers(CrowdWorkers* workers, const Phase& phase) {
  const int count = static_cast<int>(active_.size());
  if (workers) {
    workers->ForEach(count, kWalkersPerRun, phase);
  } else {
    phase(0, count, 0);
  }
}

// dtCrowd::update's order. The path checks and the phases after the grid each need only their
// walker's own record and what the phase before left in its neighbours', so each is shared out,
// with every thread done with one phase before any starts the next; the path searches and the
// grid, which serve all the walkers, are the caller's alone.
void NavCrowd::Update(float dt, CrowdWorkers* workers, const AfterStep& after) {
  if (!mesh_) {
    if (after) after(nullptr);
    return;
  }
  active_.clear();
  active_slots_.clear();
  // From the slots' marks, not the records: a step of a few walkers need not read every slot's.
  const int slots = static_cast<int>(taken_.size());
  for (int i = 0; i < slots; ++i) {
    if (!taken_[static_cast<size_t>(i)]) continue;
    active_.push_back(&agents_[static_cast<size_t>(i)]);
    active_slots_.push_back(i);
  }
  CrowdWorkers* sharing = nullptr;
  if (workers && workers->threads() > 1 && static_cast<int>(active_.size()) >= kShareFrom &&
      workers->TryHold()) {
    if (MakeQueries(workers->threads())) {
      sharing = workers;
    } else {
      workers->Release();
    }
  }
  last_threads_ = sharing ? sharing->threads() : 1;
  near_.resize(active_.size());
  grid_cells_.resize(active_.size());

  ForWalkers(sharing, [this, dt](int first, int last, int thread) { CheckPath(first, last, dt, thread); });
  SendMoveRequests();
  TakePathResults();
  OptimizeTopology(dt);
  FillGrid();
  ForWalkers(sharing, [this](int first, int last, int thread) { LookAndSteer(first, last, thread); });
  ForWalkers(sharing, [this, dt](int first, int last, int thread) { AvoidAndMove(first, last, dt, thread); });
  for (int round = 0; round < kCollisionRounds; ++round)
    ForWalkers(sharing, [this, round](int first, int last, int thread) { Collide(first, last, round, thread); });
  MoveOffMeshWalkers(dt);

  if (after) after(sharing);
  if (sharing) sharing->Release();
}

}  // namespace ws
