/*
 * Steps one Detour crowd per frame for the agents of a scene. Animate refreshes the agent slots
 * and surface list from the registries, then chooses the mesh; without a crowd it marks the active
 * agents as pathless and stops. Otherwise Prepare turns each active agent's settings and requests
 * into crowd calls, the crowd updates once, and Publish copies positions, velocities and path
 * state back. A slot ties an agent handle to a crowd index, and those indices die with the crowd,
 * so a change of mesh resets them all.
 */
#include "platform/nav/nav_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include <DetourCommon.h>

#include "platform/log/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_registry.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/recast_ptr.h"
#include "platform/scene/object.h"

namespace platform::nav {
namespace {

using detail::CrowdPtr;

// Agents wider than this still walk; only their neighbour search is cut.
constexpr float kMaxAgentRadius = 1.0f;
// An agent off the mesh tries to find it again this often.
constexpr double kPlaceRetrySeconds = 1.0;
// Below this speed the heading is left alone.
constexpr float kTurnMinSpeed = 0.1f;

std::string Where(const glm::vec3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return text;
}

// The agent settings last sent to the crowd, compared as a whole so that the crowd is told only of
// changes. The -1 defaults never equal a wanted set, whose numbers are clamped to zero or more, so
// a fresh slot gets a full update.
struct Params {
  float speed = -1, acceleration = -1, radius = -1, height = -1;
  bool avoidance = false;
  friend bool operator==(const Params&, const Params&) = default;
};

}  // namespace

struct NavSystem::Impl {
  struct Slot {
    Handle<NavAgent> agent;
    int index = -1;              // in the crowd; -1 while not placed
    uint64_t requested = 0;      // the destination revision asked for
    bool destinationOff = false; // the destination is nowhere near the mesh
    bool wasStopped = false;
    Params applied;
    // Scene time before which no placement is tried; 0 lets the next Prepare try at once.
    double nextPlaceTry = 0;
    bool warnedOff = false;
  };

  // A zero or negative limit still leaves room for one agent.
  explicit Impl(int max) : maxAgents(std::max(1, max)) {}

  int maxAgents;
  // The mesh is kept here while the crowd walks on it; the crowd is
  // declared after it so that it goes first.
  std::shared_ptr<NavMesh> mesh;
  uint64_t meshRevision = 0;
  CrowdPtr crowd;
  std::vector<Slot> slots;
  std::vector<Handle<NavSurface>> surfaces;
  // All bits set differs from a registry's starting version of 0, so the first Refresh builds both
  // lists.
  uint64_t agentsVersion = ~0ull;
  uint64_t surfacesVersion = ~0ull;
  // Only compared by address, never followed.
  const Scene* scene = nullptr;
  bool warnedNoMesh = false;
  bool warnedFull = false;
  bool toldFirstPath = false;  // one line per mesh shows the planner works

  void Refresh(Scene& s);
  void ChooseMesh();
  void Remove(Slot& slot);
  int ActiveCount() const {
    int n = 0;
    for (const auto& s : slots) n += s.index >= 0;
    return n;
  }
  void Prepare(Slot& slot, NavAgent& agent, double now);
  void Publish(Slot& slot, NavAgent& agent, float dt);
  // Remaining distance becomes 0 here, so a zero alone does not mean arrival; the Invalid status
  // tells the two apart.
  static void NoPath(NavAgent& agent, bool onMesh) {
    agent.hasPath_ = false;
    agent.pending_ = false;
    agent.stale_ = false;
    agent.status_ = PathStatus::Invalid;
    agent.remaining_ = 0;
    agent.velocity_ = {0, 0, 0};
    agent.onMesh_ = onMesh;
  }
};

NavSystem::NavSystem(int maxAgents) : impl_(std::make_unique<Impl>(maxAgents)) {}
NavSystem::~NavSystem() = default;

// The mesh can be held although its crowd failed to start, so the crowd decides whether there is a
// mesh being walked on.
const NavMesh* NavSystem::ActiveMesh() const { return impl_->crowd ? impl_->mesh.get() : nullptr; }

int NavSystem::ActiveAgentCount() const { return impl_->ActiveCount(); }

// Does nothing to a slot that is not placed, so it can be called every frame for an inactive
// agent.
void NavSystem::Impl::Remove(Slot& slot) {
  if (slot.index >= 0 && crowd) crowd->removeAgent(slot.index);
  slot.index = -1;
}

void NavSystem::Impl::Refresh(Scene& s) {
  if (scene != &s) {
    // Another scene: nothing of the last one carries over.
    crowd.reset();
    mesh.reset();
    slots.clear();
    scene = &s;
    // Forces both lists below to be rebuilt even if no component came or went since the last
    // scene.
    agentsVersion = surfacesVersion = ~0ull;
  }
  detail::Registry<NavSurface>& allSurfaces = detail::Surfaces();
  if (surfacesVersion != allSurfaces.version) {
    // The list keeps the registry's order, which is the order of waking; ChooseMesh relies on it
    // to settle which of several surfaces wins.
    surfacesVersion = allSurfaces.version;
    surfaces.clear();
    for (NavSurface* surface : allSurfaces.items)
      if (&surface->GetScene() == &s) surfaces.emplace_back(surface);
  }
  detail::Registry<NavAgent>& allAgents = detail::Agents();
  if (agentsVersion == allAgents.version) return;
  agentsVersion = allAgents.version;
  // Two passes: the first drops slots whose agent is gone and frees their places in the crowd, the
  // second adds slots for agents not yet known. Survivors keep their slot and crowd index, so
  // their paths are not disturbed when another agent comes or goes.
  std::unordered_set<const NavAgent*> known;
  for (auto it = slots.begin(); it != slots.end();) {
    if (NavAgent* a = it->agent.Get(); a && !a->Destroying()) {
      known.insert(a);
      ++it;
    } else {
      Remove(*it);
      it = slots.erase(it);
    }
  }
  for (NavAgent* a : allAgents.items)
    if (&a->GetScene() == &s && !a->Destroying() && !known.count(a)) {
      Slot slot;
      slot.agent = Handle<NavAgent>(a);
      slots.push_back(std::move(slot));
    }
}

void NavSystem::Impl::ChooseMesh() {
  std::shared_ptr<NavMesh> next;
  uint64_t revision = 0;
  for (auto& h : surfaces)
    if (NavSurface* s = h.Get(); s && s->IsActiveAndEnabled() && s->Mesh()) {
      next = s->Mesh();
      revision = s->Revision();
      break;
    }
  // The crowd stays as long as both mesh and revision match. The last test separates two cases
  // without a crowd: no mesh at all is a settled state, while a mesh whose crowd did not start
  // falls through and is tried again.
  if (next == mesh && revision == meshRevision && (crowd || !next)) return;
  for (auto& slot : slots) {
    // These indices belong to the crowd about to be freed, so they are cleared without
    // removeAgent. With the requested revision forgotten too, Prepare can ask for the destination
    // again on the new mesh.
    slot.index = -1;
    slot.requested = 0;
    slot.applied = Params{};
    slot.warnedOff = false;
    slot.nextPlaceTry = 0;
  }
  // Freed while the old mesh is still held, because the crowd keeps a raw pointer to it.
  crowd.reset();
  mesh = std::move(next);
  meshRevision = revision;
  if (!mesh) return;
  crowd.reset(dtAllocCrowd());
  if (!crowd || !crowd->init(maxAgents, kMaxAgentRadius, mesh->Detour())) {
    log::Error("NavSystem: the crowd could not start on the navigation mesh");
    crowd.reset();
    return;
  }
  // Changed on a copy, as the crowd hands out a const record. Set 0 is the one Prepare selects
  // through obstacleAvoidanceType.
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  // A new mesh makes the one-time messages due again.
  warnedNoMesh = false;
  warnedFull = false;
  toldFirstPath = false;
}

// Brings a slot in line with its agent in a fixed order: warp, placement, parameters, stop, reset,
// destination. The steps after placement need a valid crowd index, so an agent that cannot be
// placed returns early and its reset and destination requests wait.
void NavSystem::Impl::Prepare(Slot& slot, NavAgent& agent, double now) {
  Transform& t = agent.GetTransform();
  if (agent.warpRequested_) {
    agent.warpRequested_ = false;
    Remove(slot);
    t.SetPosition(agent.warpTo_);
    slot.requested = agent.destinationRevision_;  // a warp drops the path
    // Out of the crowd and with no retry delay, the agent is placed at the warp target by the
    // block below, in this same call.
    slot.nextPlaceTry = 0;
  }
  if (slot.index < 0) {
    if (now < slot.nextPlaceTry) return;
    // Set before the attempt, so both ways to fail below are throttled: a failure at 12.0 s is
    // tried again at 13.0 s.
    slot.nextPlaceTry = now + kPlaceRetrySeconds;
    const std::optional<glm::vec3> at = mesh->NearestPoint(t.Position());
    if (!at) {
      if (!slot.warnedOff) {
        log::Warning("NavAgent " + agent.GetObject().Name() + " is off the navigation mesh at " +
                     Where(t.Position()));
        slot.warnedOff = true;
      }
      NoPath(agent, false);
      return;
    }
    // Only the basics are given here; resetting `applied` below makes the full set go out later in
    // this call.
    dtCrowdAgentParams p{};
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = agent.speed;
    const float pos[3] = {at->x, at->y, at->z};
    slot.index = crowd->addAgent(pos, &p);
    // addAgent returns -1 when the crowd has no free place.
    if (slot.index < 0) {
      if (!warnedFull) {
        log::Warning("NavSystem: more than " + std::to_string(maxAgents) + " agents; " +
                     agent.GetObject().Name() + " stands still");
        warnedFull = true;
      }
      NoPath(agent, true);
      return;
    }
    if (agent.updatePosition) t.SetPosition(*at);
    slot.applied = Params{};
    slot.requested = 0;
    slot.warnedOff = false;
    agent.onMesh_ = true;
    agent.status_ = PathStatus::Complete;
    agent.hasPath_ = false;
  }

  float speed = agent.stopped_ ? 0.0f : std::max(0.0f, agent.speed);
  if (agent.stoppingDistance > 0 && agent.hasPath_) {
    // Brake so as to stand at the stopping distance, not to pass it.
    const float left = std::max(0.0f, agent.remaining_ - agent.stoppingDistance);
    // From v² = 2·a·d, the highest speed that can still brake to zero in the distance left. With
    // 1.5 remaining, a stopping distance of 0.5 and acceleration 8, left is 1 and the speed is
    // capped at 4. The remaining distance is the one Publish wrote last.
    speed = std::min(speed, std::sqrt(2.0f * std::max(0.0f, agent.acceleration) * left));
  }
  Params want{speed, std::max(0.0f, agent.acceleration),
              std::max(0.01f, agent.radius), std::max(0.01f, agent.height), agent.avoidance};
  if (!(want == slot.applied)) {
    // Starts from the crowd's own record, so fields not set here keep their values.
    dtCrowdAgentParams p = crowd->getAgent(slot.index)->params;
    p.radius = want.radius;
    p.height = want.height;
    p.maxAcceleration = want.acceleration;
    p.maxSpeed = want.speed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
    // ahead to shorten the path.
    p.collisionQueryRange = want.radius * 12.0f;
    p.pathOptimizationRange = want.radius * 30.0f;
    // Built from scratch, so switching avoidance off also drops its two flags.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (want.avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.separationWeight = 2.0f;
    p.obstacleAvoidanceType = 0;
    crowd->updateAgentParameters(slot.index, &p);
    slot.applied = want;
  }
  // Acts only on the change to stopped; from then on the speed limit of 0 set above holds the
  // agent.
  if (agent.stopped_ && !slot.wasStopped) {
    // Stop on the spot, not after braking.
    if (dtCrowdAgent* a = crowd->getEditableAgent(slot.index)) {
      dtVset(a->vel, 0, 0, 0);
      dtVset(a->nvel, 0, 0, 0);
      dtVset(a->dvel, 0, 0, 0);
    }
  }
  slot.wasStopped = agent.stopped_;

  if (agent.resetRequested_) {
    agent.resetRequested_ = false;
    crowd->resetMoveTarget(slot.index);
    // Marks the present destination as dealt with, so the block below does not ask for it again
    // until its revision moves.
    slot.requested = agent.destinationRevision_;
    slot.destinationOff = false;
  }
  if (agent.wantsPath_ && slot.requested != agent.destinationRevision_) {
    // Recorded before the search, so a destination off the mesh is searched for once per revision,
    // not every frame.
    slot.requested = agent.destinationRevision_;
    const glm::vec3 d = agent.destination_;
    const float ext[3] = {NavMesh::kDefaultSearchExtents.x, NavMesh::kDefaultSearchExtents.y,
                          NavMesh::kDefaultSearchExtents.z};
    const float dp[3] = {d.x, d.y, d.z};
    dtPolyRef ref = 0;
    float nearest[3];
    const dtQueryFilter* filter = crowd->getFilter(0);
    // The search can succeed without finding a polygon and then leaves ref at 0, so both are
    // tested.
    if (dtStatusFailed(crowd->getNavMeshQuery()->findNearestPoly(dp, ext, filter, &ref, nearest)) || !ref) {
      // Drops the previous target, or the agent would go on walking to it; the flag makes Publish
      // report Invalid instead of an idle Complete.
      crowd->resetMoveTarget(slot.index);
      slot.destinationOff = true;
    } else {
      crowd->requestMoveTarget(slot.index, ref, nearest);
      slot.destinationOff = false;
    }
  }
}

// Position and rotation are written only if the agent allows it, but velocity and path state are
// written regardless. Distances are measured from the crowd's position, which may differ from the
// transform when updatePosition is off.
void NavSystem::Impl::Publish(Slot& slot, NavAgent& agent, float dt) {
  const dtCrowdAgent* a = crowd->getAgent(slot.index);
  if (!a) return;
  Transform& t = agent.GetTransform();
  const glm::vec3 pos(a->npos[0], a->npos[1], a->npos[2]);
  const glm::vec3 vel(a->vel[0], a->vel[1], a->vel[2]);
  if (agent.updatePosition) t.SetPosition(pos);
  agent.velocity_ = vel;
  // Vertical speed is left out, so it cannot turn the agent by itself.
  const float flat = std::sqrt(vel.x * vel.x + vel.z * vel.z);
  if (agent.updateRotation && flat > kTurnMinSpeed && dt > 0) {
    const glm::vec3 f = t.Forward();
    const float current = std::atan2(f.x, f.z);
    const float wanted = std::atan2(vel.x, vel.z);
    // Wraps the difference into -π to π so the agent turns the short way: from 170 to -170 degrees
    // the raw -340 becomes 20.
    float delta = std::remainder(wanted - current, 2.0f * static_cast<float>(M_PI));
    // At 120 degrees per second and dt 0.05 a step is at most 6 degrees. A negative angular speed
    // counts as 0, which also keeps the clamp bounds in order.
    const float maxStep = glm::radians(std::max(0.0f, agent.angularSpeed)) * dt;
    delta = std::clamp(delta, -maxStep, maxStep);
    // Rebuilt from the heading alone, so any pitch or roll of the transform is lost.
    t.SetRotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
  }

  agent.onMesh_ = a->state != DT_CROWDAGENT_STATE_INVALID;
  agent.stale_ = a->targetReplan;
  switch (a->targetState) {
    case DT_CROWDAGENT_TARGET_VALID:
      agent.pending_ = false;
      agent.hasPath_ = true;
      agent.status_ = a->partial ? PathStatus::Partial : PathStatus::Complete;
      if (!toldFirstPath) {
        toldFirstPath = true;
        char line[200];
        std::snprintf(line, sizeof line, "NavSystem: first path found, for %s (%s, %d agents walking)",
                      agent.GetObject().Name().c_str(), PathStatusName(agent.status_), ActiveCount());
        log::Info(line);
      }
      break;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      // The last answer stands until the planner gives a new one.
      agent.pending_ = true;
      // Survives only while the crowd replans for a target it already had; a newly requested
      // target clears it, and the distance below falls back to the straight line.
      agent.hasPath_ = agent.hasPath_ && a->targetReplan;
      break;
    case DT_CROWDAGENT_TARGET_FAILED:
      agent.pending_ = false;
      agent.hasPath_ = false;
      agent.status_ = PathStatus::Invalid;
      break;
    default:  // none, or steered by velocity
      agent.pending_ = false;
      agent.hasPath_ = false;
      agent.status_ = slot.destinationOff ? PathStatus::Invalid : PathStatus::Complete;
      break;
  }
  // Overrides whatever the switch decided, since a corridor means nothing for an agent off the
  // mesh.
  if (!agent.onMesh_) {
    agent.hasPath_ = false;
    agent.status_ = PathStatus::Invalid;
  }

  float remaining = 0;
  if (agent.hasPath_) {
    glm::vec3 from = pos;
    bool reachedEnd = false;
    // Adds up the legs between corners: from (0,0,0) by (3,0,0) to (3,0,4) gives 3 + 4 = 7. Detour
    // keeps only the next few corners, so the last one need not be the end of the path.
    for (int i = 0; i < a->ncorners; ++i) {
      const glm::vec3 c(a->cornerVerts[i * 3], a->cornerVerts[i * 3 + 1], a->cornerVerts[i * 3 + 2]);
      remaining += glm::length(c - from);
      from = c;
      if (a->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
    }
    // Past the corners in view the rest is counted as a straight line.
    if (!reachedEnd) {
      const float* end = a->corridor.getTarget();
      remaining += glm::length(glm::vec3(end[0], end[1], end[2]) - from);
    }
  } else if (agent.pending_) {
    // Until the planner answers: as the crow flies, never "there already".
    remaining = glm::length(glm::vec3(a->targetPos[0], a->targetPos[1], a->targetPos[2]) - pos);
  }
  agent.remaining_ = remaining;
}

void NavSystem::Animate(Scene& scene, float dt) {
  Impl& s = *impl_;
  s.Refresh(scene);
  s.ChooseMesh();
  if (!s.crowd) {
    bool any = false;
    for (auto& slot : s.slots)
      if (NavAgent* a = slot.agent.Get(); a && a->IsActiveAndEnabled()) {
        Impl::NoPath(*a, false);
        any = true;
      }
    // Waits for an active agent, so a scene without any gives no warning.
    if (any && !s.warnedNoMesh) {
      log::Warning("NavSystem: no navigation mesh in the scene; agents stand still");
      s.warnedNoMesh = true;
    }
    return;
  }
  const double now = scene.GetTime().time;
  for (auto& slot : s.slots) {
    NavAgent* a = slot.agent.Get();
    if (!a || !a->IsActiveAndEnabled()) {
      // An inactive agent leaves the crowd, so others stop steering around it; once active again
      // it is placed anew by Prepare.
      s.Remove(slot);
      continue;
    }
    s.Prepare(slot, *a, now);
  }
  // With dt 0 nobody walks, but Prepare and Publish still run, so a warp takes effect in a paused
  // frame.
  if (dt > 0) s.crowd->update(dt, nullptr);
  // The index is checked because Prepare may have failed to place the agent, and the state NoPath
  // wrote must then stand.
  for (auto& slot : s.slots)
    if (NavAgent* a = slot.agent.Get(); a && slot.index >= 0 && a->IsActiveAndEnabled()) s.Publish(slot, *a, dt);
}

}  // namespace platform::nav
