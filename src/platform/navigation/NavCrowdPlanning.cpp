// The crowd step's bookkeeping, on the calling thread in Detour's order: new destinations get a
// quick search and, when that falls short, a place in the path queue, found paths join the
// corridors, one walker a step has its path tidied, and the neighbour grid is filled. Walkers
// over off-mesh links are moved along them at the end of the step.
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstring>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavCrowdRank.h"

namespace ws {

namespace {

constexpr int kQuickSearchIterations = 20;  // search steps of the first try toward a new target
constexpr int kQuickSearchPolys = 32;       // the first try's path, at the longest
constexpr int kQueuedPerStep = 8;           // walkers sent to the path queue in one step
constexpr int kQueueIterations = 100;       // the path queue's search steps per crowd step
constexpr float kTopologyEvery = 0.5f;      // seconds between a walker's path tidies
constexpr int kTopologyPerStep = 1;         // walkers tidied in one step
constexpr float kOffMeshRunIn = 0.15f;      // share of an off-mesh walk spent getting to its start

float Tween(float t, float t0, float t1) { return dtClamp((t - t0) / (t1 - t0), 0.f, 1.f); }

}  // namespace

// A new target first gets a short search from where the walker is; a walk that ends short of it
// goes to the path queue, the longest waiting first, and walks the short one meanwhile.
void NavCrowd::SendMoveRequests() {
  dtNavMeshQuery& query = *queries_[0].mesh;
  dtCrowdAgent* queued[kQueuedPerStep];
  int queued_count = 0;
  for (dtCrowdAgent* walker : active_) {
    dtCrowdAgent& a = *walker;
    if (a.state == DT_CROWDAGENT_STATE_INVALID || !FollowsPath(a)) continue;
    const dtQueryFilter& filter = FilterOf(a);
    if (a.targetState == DT_CROWDAGENT_TARGET_REQUESTING) {
      const dtPolyRef* path = a.corridor.getPath();
      const int path_count = a.corridor.getPathCount();
      float end[3];
      dtPolyRef found[kQuickSearchPolys];
      int found_count = 0;
      query.initSlicedFindPath(path[0], a.targetRef, a.npos, a.targetPos, &filter);
      query.updateSlicedFindPath(kQuickSearchIterations, nullptr);
      // A replan keeps to the walker's present path where it can.
      dtStatus status = a.targetReplan
                            ? query.finalizeSlicedFindPathPartial(path, path_count, found, &found_count,
                                                                  kQuickSearchPolys)
                            : query.finalizeSlicedFindPath(found, &found_count, kQuickSearchPolys);
      if (!dtStatusFailed(status) && found_count > 0) {
        if (found[found_count - 1] != a.targetRef) {
          status = query.closestPointOnPoly(found[found_count - 1], a.targetPos, end, nullptr);
          if (dtStatusFailed(status)) found_count = 0;
        } else {
          dtVcopy(end, a.targetPos);
        }
      } else {
        found_count = 0;
      }
      if (!found_count) {  // nothing found: the walk starts from where the walker stands
        dtVcopy(end, a.npos);
        found[0] = path[0];
        found_count = 1;
      }
      a.corridor.setCorridor(end, found, found_count);
      a.boundary.reset();
      a.partial = false;
      if (found[found_count - 1] == a.targetRef) {
        a.targetState = DT_CROWDAGENT_TARGET_VALID;
        a.targetReplanTime = 0.f;
      } else {
        a.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
      }
    }
    if (a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE) {
      queued_count = InsertRanked(queued, queued_count, kQueuedPerStep, walker,
                                  [](const dtCrowdAgent* x, const dtCrowdAgent* y) {
                                    return x->targetReplanTime > y->targetReplanTime;
                                  });
    }
  }
  for (int i = 0; i < queued_count; ++i) {
    dtCrowdAgent& a = *queued[i];
    a.targetPathqRef = path_queue_->request(a.corridor.getLastPoly(), a.targetRef, a.corridor.getTarget(),
                                            a.targetPos, &FilterOf(a));
    if (a.targetPathqRef != DT_PATHQ_INVALID) a.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  }
  path_queue_->update(kQueueIterations);
}

// A finished search is joined onto the walker's corridor where the request left it (the walker
// has walked on since); a failed one is asked for again while the target stands.
void NavCrowd::TakePathResults() {
  dtNavMeshQuery& query = *queries_[0].mesh;
  const int most = static_cast<int>(path_result_.size());
  for (dtCrowdAgent* walker : active_) {
    dtCrowdAgent& a = *walker;
    if (a.targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) continue;
    dtStatus status = path_queue_->getRequestStatus(a.targetPathqRef);
    if (dtStatusFailed(status)) {
      a.targetPathqRef = DT_PATHQ_INVALID;
      a.targetState = a.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
      a.targetReplanTime = 0.f;
      continue;
    }
    if (!dtStatusSucceed(status)) continue;  // still searching

    const dtPolyRef* path = a.corridor.getPath();
    const int path_count = a.corridor.getPathCount();
    float target[3];
    dtVcopy(target, a.targetPos);
    dtPolyRef* joined = path_result_.data();
    int count = 0;
    status = path_queue_->getPathResult(a.targetPathqRef, joined, &count, most);
    bool valid = !dtStatusFailed(status) && count > 0;
    a.partial = dtStatusDetail(status, DT_PARTIAL_RESULT);
    // The search started from the corridor's last polygon as it was then.
    if (valid && path[path_count - 1] != joined[0]) valid = false;
    if (valid) {
      if (path_count > 1) {
        if ((path_count - 1) + count > most) count = most - (path_count - 1);
        std::memmove(joined + path_count - 1, joined, sizeof(dtPolyRef) * static_cast<size_t>(count));
        std::memcpy(joined, path, sizeof(dtPolyRef) * static_cast<size_t>(path_count - 1));
        count += path_count - 1;
        // Where the walker went on and the search comes back, the there-and-back is cut out.
        for (int j = 0; j < count; ++j) {
          if (j - 1 >= 0 && j + 1 < count && joined[j - 1] == joined[j + 1]) {
            std::memmove(joined + (j - 1), joined + (j + 1),
                         sizeof(dtPolyRef) * static_cast<size_t>(count - (j + 1)));
            count -= 2;
            j -= 2;
          }
        }
      }
      if (joined[count - 1] != a.targetRef) {  // ends short: aim at the nearest point it reaches
        float nearest[3];
        status = query.closestPointOnPoly(joined[count - 1], target, nearest, nullptr);
        if (dtStatusSucceed(status)) {
          dtVcopy(target, nearest);
        } else {
          valid = false;
        }
      }
    }
    if (valid) {
      a.corridor.setCorridor(target, joined, count);
      a.boundary.reset();
      a.targetState = DT_CROWDAGENT_TARGET_VALID;
    } else {
      a.targetState = DT_CROWDAGENT_TARGET_FAILED;
    }
    a.targetReplanTime = 0.f;
  }
}

// The walker longest without one has its corridor's polygons tidied (a local search for a
// shorter way along it).
void NavCrowd::OptimizeTopology(float dt) {
  if (active_.empty()) return;
  dtCrowdAgent* due[kTopologyPerStep];
  int due_count = 0;
  for (dtCrowdAgent* walker : active_) {
    dtCrowdAgent& a = *walker;
    if (a.state != DT_CROWDAGENT_STATE_WALKING || !FollowsPath(a) ||
        !(a.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO))
      continue;
    a.topologyOptTime += dt;
    if (a.topologyOptTime >= kTopologyEvery) {
      due_count = InsertRanked(due, due_count, kTopologyPerStep, walker,
                               [](const dtCrowdAgent* x, const dtCrowdAgent* y) {
                                 return x->topologyOptTime > y->topologyOptTime;
                               });
    }
  }
  for (int i = 0; i < due_count; ++i) {
    due[i]->corridor.optimizePathTopology(queries_[0].mesh, &FilterOf(*due[i]));
    due[i]->topologyOptTime = 0.f;
  }
}

void NavCrowd::FillGrid() {
  grid_.Clear();
  for (size_t i = 0; i < active_.size(); ++i) grid_.Add(static_cast<uint16_t>(i), grid_cells_[i]);
  grid_.Seal();
}

void NavCrowd::MoveOffMeshWalkers(float dt) {
  for (int slot : active_slots_) {
    const auto i = static_cast<size_t>(slot);
    dtCrowdAgentAnimation& walk = animations_[i];
    if (!walk.active) continue;
    dtCrowdAgent& a = agents_[i];
    walk.t += dt;
    if (walk.t > walk.tmax) {
      walk.active = false;
      a.state = DT_CROWDAGENT_STATE_WALKING;
      continue;
    }
    const float run_in = walk.tmax * kOffMeshRunIn;
    if (walk.t < run_in) {
      dtVlerp(a.npos, walk.initPos, walk.startPos, Tween(walk.t, 0.f, run_in));
    } else {
      dtVlerp(a.npos, walk.startPos, walk.endPos, Tween(walk.t, run_in, walk.tmax));
    }
    dtVset(a.vel, 0.f, 0.f, 0.f);
    dtVset(a.dvel, 0.f, 0.f, 0.f);
  }
}

}  // namespace ws
