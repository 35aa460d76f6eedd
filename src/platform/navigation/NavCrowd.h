#pragma once
// NavCrowd: the walkers on one walk mesh, stepped as DetourCrowd steps its agents — the same
// records (dtCrowdAgent), the same requests and the same arithmetic, so a step gives exactly
// what dtCrowd::update gives — but with the per-walker phases shared out over CrowdWorkers
// when many walk. The bookkeeping that serves all the walkers (path searches, the neighbour
// grid) stays on the calling thread, in the crowd's own order.
#include <recastnavigation/DetourCrowd.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/navigation/CrowdGrid.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtObstacleAvoidanceQuery;
class dtProximityGrid;

namespace ws {

class CrowdWorkers;

class NavCrowd {
 public:
  // Below this many walkers on the crowd a step runs on the calling thread alone: handing out
  // the phases costs more than it saves.
  static constexpr int kShareFrom = 48;

  NavCrowd();
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Room for `capacity` walkers no wider than `max_agent_radius`; false when Detour's pieces
  // cannot be made. Once only.
  bool Init(int capacity, float max_agent_radius, dtNavMesh* mesh);
  // More room: every walker keeps its slot, path and motion; path searches still under way are
  // asked for afresh (the queue starts again with the larger crowd).
  bool Grow(int capacity);
  int capacity() const { return static_cast<int>(agents_.size()); }

  // As dtCrowd's own calls of the same names.
  int AddAgent(const float* pos, const dtCrowdAgentParams& params);  // the slot, or -1 when full
  void RemoveAgent(int index);
  bool RequestMoveTarget(int index, dtPolyRef ref, const float* pos);
  bool ResetMoveTarget(int index);
  void UpdateAgentParameters(int index, const dtCrowdAgentParams& params);
  const dtCrowdAgent* agent(int index) const;
  void SetAvoidance(int type, const dtObstacleAvoidanceParams& params);
  const dtObstacleAvoidanceParams& avoidance(int type) const { return avoidance_[Clamp(type)]; }
  dtQueryFilter& filter(int type) { return filters_[static_cast<size_t>(type) % filters_.size()]; }

  // One step of `dt` seconds. With `workers`, a step of kShareFrom or more walkers shares its
  // per-walker phases over them (unless another crowd holds them just now). `after` runs once
  // the step is done, given the workers while the step still holds them (null when it ran
  // alone), so that the caller's own per-walker work can be shared out too.
  using AfterStep = std::function<void(CrowdWorkers* sharing)>;
  void Update(float dt, CrowdWorkers* workers, const AfterStep& after = {});
  int lastThreads() const { return last_threads_; }  // threads the last step ran on

 private:
  // Detour's queries keep search state: each thread has its own.
  struct ThreadQueries {
    dtNavMeshQuery* mesh = nullptr;
    dtObstacleAvoidanceQuery* avoid = nullptr;
    CrowdGrid::Marks grid_marks;
  };
  using Point = std::array<float, 3>;

  static size_t Clamp(int type);
  bool MakeQueries(int threads);
  void FreeQueries();
  bool Valid(int index) const { return index >= 0 && index < capacity(); }
  const dtQueryFilter& FilterOf(const dtCrowdAgent& a) const;
  void RequestReplan(dtCrowdAgent& a, dtPolyRef ref, const float* pos);

  // The step's bookkeeping, on the calling thread (NavCrowdPlanning.cpp).
  void SendMoveRequests();
  void TakePathResults();
  void OptimizeTopology(float dt);
  void FillGrid();
  void MoveOffMeshWalkers(float dt);

  // The per-walker phases, each over walkers [first, last) of active_ (NavCrowdWalk.cpp).
  void CheckPath(int first, int last, float dt, int thread);
  void CheckWalkerPath(dtCrowdAgent& a, float dt, dtNavMeshQuery& query);
  void LookAndSteer(int first, int last, int thread);
  void AvoidAndMove(int first, int last, float dt, int thread);
  void Collide(int first, int last, int round, int thread);
  void MoveAlongMesh(dtCrowdAgent& a, int thread);
  int FindNeighbours(int walker, const dtCrowdAgent& a, dtCrowdNeighbour* found, int thread);
  bool StartOffMesh(dtCrowdAgent& a, int slot, int thread);
  void Steer(dtCrowdAgent& a) const;
  static constexpr int kCollisionRounds = 4;  // Detour's: overlaps pushed apart four times a step
  template <typename Phase>
  void ForWalkers(CrowdWorkers* workers, const Phase& phase);

  std::deque<dtCrowdAgent> agents_;  // by slot; a deque, so growing moves nobody
  std::vector<dtCrowdAgentAnimation> animations_;  // by slot: walks over off-mesh links
  std::vector<uint8_t> taken_;                      // by slot: 1 while a walker has it (its record's `active`)
  std::vector<dtCrowdAgent*> active_;  // this step's walkers, in slot order
  std::vector<int> active_slots_;     // their slots
  // Motion within a step, by slot, so that a phase reads its neighbours' last values while it
  // writes its own: the integrated velocity, and positions through the collision rounds.
  std::vector<Point> moved_vel_;
  std::array<std::vector<Point>, 2> moved_pos_;

  dtNavMesh* mesh_ = nullptr;
  float max_agent_radius_ = 0.f;
  float placement_reach_[3] = {0.f, 0.f, 0.f};  // half extents for finding a walker's polygon
  std::array<dtObstacleAvoidanceParams, DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS> avoidance_{};
  std::array<dtQueryFilter, DT_CROWD_MAX_QUERY_FILTER_TYPE> filters_;
  std::unique_ptr<dtPathQueue> path_queue_;
  CrowdGrid grid_;
  // By walker of this step: where it stood and how tall it is, as the grid was filled, for the
  // neighbour search (side by side, where the walkers' own records lie far apart).
  std::vector<std::array<float, 4>> near_;
  std::vector<CrowdGrid::Cells> grid_cells_;  // by walker of this step: the cells it covers
  std::vector<dtPolyRef> path_result_;  // room for merging a found path into a corridor
  std::vector<ThreadQueries> queries_;  // [0] is the calling thread's
  int last_threads_ = 1;
};

}  // namespace ws
