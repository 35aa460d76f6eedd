// The crowd step's per-walker phases. Each walker's work in a phase reads only its own record
// and what the phase before left in its neighbours', and writes only its own (positions and
// velocities its neighbours still read go to the step's buffers first), so the walkers of a
// phase may be taken in any order and on any thread. The arithmetic is Detour's crowd's, step
// for step, so that a step comes out exactly as dtCrowd::update's does.
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourObstacleAvoidance.h>

#include <cmath>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavCrowdRank.h"

namespace ws {

namespace {

constexpr float kBoundaryRefreshShare = 0.25f;  // of the look-around range walked before the walls are looked at again
constexpr int kGridMostFound = 32;              // walkers taken from the grid per look-around
constexpr float kOffMeshTriggerRadii = 2.25f;   // this near an off-mesh link's start a walker takes it
constexpr float kSlowDownRadii = 2.f;           // this near the end of its walk a walker slows
constexpr float kSeparationMinDistSq = 0.00001f;  // closer than this a neighbour gives no direction
constexpr float kMinWeight = 0.0001f;            // pushes weighing less than this are none
constexpr float kTurnLookMin = 0.001f;          // the corner after next counts from this far
constexpr float kStandingSpeed = 0.0001f;       // slower than this a walker stands
constexpr float kCollisionResolve = 0.7f;       // share of an overlap pushed apart per round
constexpr float kOnTopOfEachOther = 0.0001f;    // nearer than this two walkers part sideways
constexpr float kOnTopPush = 0.01f;
constexpr int kCheckAhead = 10;                 // corridor polygons checked for still being walkable
constexpr float kReplanAfter = 1.f;             // seconds before a path that ends short is searched again

// Toward the next corner, bent toward the one after, so that turns are cut smoothly.
void SmoothSteerDirection(const dtCrowdAgent& a, float* dir) {
  if (!a.ncorners) {
    dtVset(dir, 0.f, 0.f, 0.f);
    return;
  }
  const float* p0 = &a.cornerVerts[0];
  const float* p1 = &a.cornerVerts[dtMin(1, a.ncorners - 1) * 3];
  float dir0[3], dir1[3];
  dtVsub(dir0, p0, a.npos);
  dtVsub(dir1, p1, a.npos);
  dir0[1] = 0.f;
  dir1[1] = 0.f;
  const float len0 = dtVlen(dir0);
  const float len1 = dtVlen(dir1);
  if (len1 > kTurnLookMin) dtVscale(dir1, dir1, 1.f / len1);
  dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
  dir[1] = 0.f;
  dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
  dtVnormalize(dir);
}

void StraightSteerDirection(const dtCrowdAgent& a, float* dir) {
  if (!a.ncorners) {
    dtVset(dir, 0.f, 0.f, 0.f);
    return;
  }
  dtVsub(dir, &a.cornerVerts[0], a.npos);
  dir[1] = 0.f;
  dtVnormalize(dir);
}

// How far the walk's end is, up to `range` (and `range` while the end is beyond the corners).
float DistanceToGoal(const dtCrowdAgent& a, float range) {
  if (!a.ncorners || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) return range;
  return dtMin(dtVdist2D(a.npos, &a.cornerVerts[(a.ncorners - 1) * 3]), range);
}

bool NearOffMeshLink(const dtCrowdAgent& a, float radius) {
  if (!a.ncorners || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) return false;
  return dtVdist2DSqr(a.npos, &a.cornerVerts[(a.ncorners - 1) * 3]) < radius * radius;
}

// The velocity the walker takes toward `nvel` within its acceleration, and where it gets to.
void Integrate(const dtCrowdAgent& a, float dt, float* vel, float* pos) {
  const float most_change = a.params.maxAcceleration * dt;
  float change[3];
  dtVsub(change, a.nvel, a.vel);
  const float size = dtVlen(change);
  if (size > most_change) dtVscale(change, change, most_change / size);
  dtVadd(vel, a.vel, change);
  if (dtVlen(vel) > kStandingSpeed) {
    dtVmad(pos, a.npos, vel, dt);
  } else {
    dtVset(vel, 0.f, 0.f, 0.f);
    dtVcopy(pos, a.npos);
  }
}

}  // namespace

// Up to DT_CROWDAGENT_MAX_NEIGHBOURS walkers within the look-around range and at about the same
// height, nearest first; their places in active_ (the grid's ids).
int NavCrowd::FindNeighbours(int walker, const dtCrowdAgent& a, dtCrowdNeighbour* found, int thread) {
  const float range = a.params.collisionQueryRange;
  uint16_t ids[kGridMostFound];
  const int id_count = grid_.Query(a.npos[0] - range, a.npos[2] - range, a.npos[0] + range, a.npos[2] + range,
                                   ids, kGridMostFound, &queries_[static_cast<size_t>(thread)].grid_marks);
  int count = 0;
  for (int i = 0; i < id_count; ++i) {
    if (ids[i] == walker) continue;
    const std::array<float, 4>& other = near_[ids[i]];
    float diff[3];
    dtVsub(diff, a.npos, other.data());
    if (std::fabs(diff[1]) >= (a.params.height + other[3]) / 2.f) continue;
    diff[1] = 0.f;
    const float dist_sq = dtVlenSqr(diff);
    if (dist_sq > dtSqr(range)) continue;
    dtCrowdNeighbour n{};
    n.idx = ids[i];
    n.dist = dist_sq;
    count = InsertRanked(found, count, DT_CROWDAGENT_MAX_NEIGHBOURS, n,
                         [](const dtCrowdNeighbour& x, const dtCrowdNeighbour& y) { return x.dist < y.dist; });
  }
  return count;
}

// At an off-mesh link's start the walker leaves the mesh for the link's walk; true when it has.
bool NavCrowd::StartOffMesh(dtCrowdAgent& a, int slot, int thread) {
  if (!NearOffMeshLink(a, a.params.radius * kOffMeshTriggerRadii)) return false;
  dtCrowdAgentAnimation& walk = animations_[static_cast<size_t>(slot)];
  dtPolyRef refs[2];
  // A link that cannot be taken is left to the path checks, which search again.
  if (!a.corridor.moveOverOffmeshConnection(a.cornerPolys[a.ncorners - 1], refs, walk.startPos, walk.endPos,
                                            queries_[static_cast<size_t>(thread)].mesh))
    return false;
  dtVcopy(walk.initPos, a.npos);
  walk.polyRef = refs[1];
  walk.active = true;
  walk.t = 0.f;
  walk.tmax = (dtVdist2D(walk.startPos, walk.endPos) / a.params.maxSpeed) * 0.5f;
  a.state = DT_CROWDAGENT_STATE_OFFMESH;
  a.ncorners = 0;
  a.nneis = 0;
  return true;
}

// The velocity the walker would like: along its path at full pace (slowing at the end), pushed
// away from close neighbours.
void NavCrowd::Steer(dtCrowdAgent& a) const {
  float dvel[3] = {0.f, 0.f, 0.f};
  if (a.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
    dtVcopy(dvel, a.targetPos);
    a.desiredSpeed = dtVlen(a.targetPos);
  } else {
    if (a.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS) {
      SmoothSteerDirection(a, dvel);
    } else {
      StraightSteerDirection(a, dvel);
    }
    const float slow_down = a.params.radius * kSlowDownRadii;
    const float speed_scale = DistanceToGoal(a, slow_down) / slow_down;
    a.desiredSpeed = a.params.maxSpeed;
    dtVscale(dvel, dvel, a.desiredSpeed * speed_scale);
  }
  if (a.params.updateFlags & DT_CROWD_SEPARATION) {
    const float separation = a.params.collisionQueryRange;
    const float inv_separation = 1.f / separation;
    const float weight_all = a.params.separationWeight;
    float w = 0.f;
    float disp[3] = {0.f, 0.f, 0.f};
    for (int j = 0; j < a.nneis; ++j) {
      const dtCrowdAgent& nei = agents_[static_cast<size_t>(a.neis[j].idx)];
      float diff[3];
      dtVsub(diff, a.npos, nei.npos);
      diff[1] = 0.f;
      const float dist_sq = dtVlenSqr(diff);
      if (dist_sq < kSeparationMinDistSq || dist_sq > dtSqr(separation)) continue;
      const float dist = std::sqrt(dist_sq);
      const float weight = weight_all * (1.f - dtSqr(dist * inv_separation));
      dtVmad(disp, disp, diff, weight / dist);
      w += 1.f;
    }
    if (w > kMinWeight) {
      dtVmad(dvel, dvel, disp, 1.f / w);
      const float speed_sq = dtVlenSqr(dvel);
      const float desired_sq = dtSqr(a.desiredSpeed);
      if (speed_sq > desired_sq) dtVscale(dvel, dvel, desired_sq / speed_sq);
    }
  }
  dtVcopy(a.dvel, dvel);
}

// Phase 1: a walker's path is checked and mended: one whose polygon went away is put back on the
// nearest (or stands lost), and a broken or short path is searched again.
void NavCrowd::CheckPath(int first, int last, float dt, int thread) {
  dtNavMeshQuery& query = *queries_[static_cast<size_t>(thread)].mesh;
  for (int i = first; i < last; ++i) {
    dtCrowdAgent& a = *active_[static_cast<size_t>(i)];
    CheckWalkerPath(a, dt, query);
    // Where the walker stands is settled for the step now (the collision rounds move it next):
    // its place in the neighbour grid is worked out here, by its own thread.
    const auto at = static_cast<size_t>(i);
    near_[at] = {a.npos[0], a.npos[1], a.npos[2], a.params.height};
    const float r = a.params.radius;
    grid_cells_[at] = grid_.CellsOf(a.npos[0] - r, a.npos[2] - r, a.npos[0] + r, a.npos[2] + r);
  }
}

void NavCrowd::CheckWalkerPath(dtCrowdAgent& a, float dt, dtNavMeshQuery& query) {
  if (a.state != DT_CROWDAGENT_STATE_WALKING) return;
  const dtQueryFilter& filter = FilterOf(a);
  a.targetReplanTime += dt;
  bool replan = false;

  float at[3];
  dtPolyRef at_poly = a.corridor.getFirstPoly();
  dtVcopy(at, a.npos);
  if (!query.isValidPolyRef(at_poly, &filter)) {
    float nearest[3];
    dtVcopy(nearest, at);
    at_poly = 0;
    query.findNearestPoly(a.npos, placement_reach_, &filter, &at_poly, nearest);
    dtVcopy(at, nearest);
    if (!at_poly) {
      a.corridor.reset(0, at);
      a.partial = false;
      a.boundary.reset();
      a.state = DT_CROWDAGENT_STATE_INVALID;
      return;
    }
    a.corridor.fixPathStart(at_poly, at);
    a.boundary.reset();
    dtVcopy(a.npos, at);
    replan = true;
  }
  if (!FollowsPath(a)) return;

  // So is a target whose polygon went away; with none near, the walker gives up and stands.
  if (a.targetState != DT_CROWDAGENT_TARGET_FAILED) {
    if (!query.isValidPolyRef(a.targetRef, &filter)) {
      float nearest[3];
      dtVcopy(nearest, a.targetPos);
      a.targetRef = 0;
      query.findNearestPoly(a.targetPos, placement_reach_, &filter, &a.targetRef, nearest);
      dtVcopy(a.targetPos, nearest);
      replan = true;
    }
    if (!a.targetRef) {
      a.corridor.reset(at_poly, at);
      a.partial = false;
      a.targetState = DT_CROWDAGENT_TARGET_NONE;
    }
  }
  if (!a.corridor.isValid(kCheckAhead, &query, &filter)) replan = true;
  // A path that ends short of its target is searched again once the walker nears its end.
  if (a.targetState == DT_CROWDAGENT_TARGET_VALID && a.targetReplanTime > kReplanAfter &&
      a.corridor.getPathCount() < kCheckAhead && a.corridor.getLastPoly() != a.targetRef)
    replan = true;
  if (replan && a.targetState != DT_CROWDAGENT_TARGET_NONE) RequestReplan(a, a.targetRef, a.targetPos);
}

// Phase 2: the walls near the walker (again once it has moved on), its neighbours, its next
// corners, an off-mesh link it has reached, and the velocity it would like.
void NavCrowd::LookAndSteer(int first, int last, int thread) {
  dtNavMeshQuery* query = queries_[static_cast<size_t>(thread)].mesh;
  for (int i = first; i < last; ++i) {
    dtCrowdAgent& a = *active_[static_cast<size_t>(i)];
    if (a.state != DT_CROWDAGENT_STATE_WALKING) continue;
    const dtQueryFilter& filter = FilterOf(a);
    const float refresh = a.params.collisionQueryRange * kBoundaryRefreshShare;
    if (dtVdist2DSqr(a.npos, a.boundary.getCenter()) > dtSqr(refresh) || !a.boundary.isValid(query, &filter))
      a.boundary.update(a.corridor.getFirstPoly(), a.npos, a.params.collisionQueryRange, query, &filter);
    a.nneis = FindNeighbours(i, a, a.neis, thread);
    for (int j = 0; j < a.nneis; ++j) a.neis[j].idx = active_slots_[static_cast<size_t>(a.neis[j].idx)];

    if (FollowsPath(a)) {
      a.ncorners = a.corridor.findCorners(a.cornerVerts, a.cornerFlags, a.cornerPolys,
                                          DT_CROWDAGENT_MAX_CORNERS, query, &filter);
      if ((a.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && a.ncorners > 0) {
        const float* target = &a.cornerVerts[dtMin(1, a.ncorners - 1) * 3];
        a.corridor.optimizePathVisibility(target, a.params.pathOptimizationRange, query, &filter);
      }
      if (StartOffMesh(a, active_slots_[static_cast<size_t>(i)], thread)) continue;
    }
    if (a.targetState != DT_CROWDAGENT_TARGET_NONE) Steer(a);
  }
}

// Phase 3: the velocity sampled clear of neighbours and walls, and the step taken with it.
void NavCrowd::AvoidAndMove(int first, int last, float dt, int thread) {
  dtObstacleAvoidanceQuery& avoid = *queries_[static_cast<size_t>(thread)].avoid;
  for (int i = first; i < last; ++i) {
    dtCrowdAgent& a = *active_[static_cast<size_t>(i)];
    const auto slot = static_cast<size_t>(active_slots_[static_cast<size_t>(i)]);
    if (a.state != DT_CROWDAGENT_STATE_WALKING) {  // stands where it is for the collision rounds
      dtVcopy(moved_pos_[0][slot].data(), a.npos);
      continue;
    }
    if (a.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) {
      avoid.reset();
      for (int j = 0; j < a.nneis; ++j) {
        const dtCrowdAgent& nei = agents_[static_cast<size_t>(a.neis[j].idx)];
        avoid.addCircle(nei.npos, nei.params.radius, nei.vel, nei.dvel);
      }
      // Only walls the walker stands in front of.
      for (int j = 0; j < a.boundary.getSegmentCount(); ++j) {
        const float* s = a.boundary.getSegment(j);
        if (dtTriArea2D(a.npos, s, s + 3) < 0.f) continue;
        avoid.addSegment(s, s + 3);
      }
      avoid.sampleVelocityAdaptive(a.npos, a.params.radius, a.desiredSpeed, a.vel, a.dvel, a.nvel,
                                   &avoidance_[Clamp(a.params.obstacleAvoidanceType)], nullptr);
    } else {
      dtVcopy(a.nvel, a.dvel);
    }
    Integrate(a, dt, moved_vel_[slot].data(), moved_pos_[0][slot].data());
  }
}

// Phases 4 to 7: overlapping walkers pushed apart, from the round's positions into the next
// round's; after the last, each walker is moved along the mesh to where it was pushed.
void NavCrowd::Collide(int first, int last, int round, int thread) {
  const std::vector<Point>& from = moved_pos_[static_cast<size_t>(round % 2)];
  std::vector<Point>& to = moved_pos_[static_cast<size_t>((round + 1) % 2)];
  const bool last_round = round == kCollisionRounds - 1;
  for (int i = first; i < last; ++i) {
    dtCrowdAgent& a = *active_[static_cast<size_t>(i)];
    const int slot = active_slots_[static_cast<size_t>(i)];
    const auto at = static_cast<size_t>(slot);
    if (a.state != DT_CROWDAGENT_STATE_WALKING) {
      to[at] = from[at];
      continue;
    }
    if (round == 0) dtVcopy(a.vel, moved_vel_[at].data());
    const float* pos = from[at].data();
    dtVset(a.disp, 0.f, 0.f, 0.f);
    float w = 0.f;
    for (int j = 0; j < a.nneis; ++j) {
      const int other = a.neis[j].idx;
      const dtCrowdAgent& nei = agents_[static_cast<size_t>(other)];
      float diff[3];
      dtVsub(diff, pos, from[static_cast<size_t>(other)].data());
      diff[1] = 0.f;
      float dist = dtVlenSqr(diff);
      if (dist > dtSqr(a.params.radius + nei.params.radius)) continue;
      dist = std::sqrt(dist);
      float pen = (a.params.radius + nei.params.radius) - dist;
      if (dist < kOnTopOfEachOther) {  // each of the two goes its own side
        if (slot > other) {
          dtVset(diff, -a.dvel[2], 0.f, a.dvel[0]);
        } else {
          dtVset(diff, a.dvel[2], 0.f, -a.dvel[0]);
        }
        pen = kOnTopPush;
      } else {
        pen = (1.f / dist) * (pen * 0.5f) * kCollisionResolve;
      }
      dtVmad(a.disp, a.disp, diff, pen);
      w += 1.f;
    }
    if (w > kMinWeight) dtVscale(a.disp, a.disp, 1.f / w);
    dtVadd(to[at].data(), pos, a.disp);
    if (last_round) {
      dtVcopy(a.npos, to[at].data());
      MoveAlongMesh(a, thread);
    }
  }
}

// The walker slides along the mesh to its new place (walls stop it), and one with no path keeps
// a corridor of just the polygon it stands on.
void NavCrowd::MoveAlongMesh(dtCrowdAgent& a, int thread) {
  a.corridor.movePosition(a.npos, queries_[static_cast<size_t>(thread)].mesh, &FilterOf(a));
  dtVcopy(a.npos, a.corridor.getPos());
  if (!FollowsPath(a)) {
    a.corridor.reset(a.corridor.getFirstPoly(), a.npos);
    a.partial = false;
  }
}

}  // namespace ws
