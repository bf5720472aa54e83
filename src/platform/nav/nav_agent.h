#pragma once
// A character walked over the navigation mesh. The game sets a destination
// (every frame if it likes: an unchanged one costs nothing) and reads the
// path back; the NavSystem plans and moves every agent once per frame,
// after the per-frame callbacks, and writes the position (and, while
// `updateRotation` is on, the heading) to the transform.
//
// Without a mesh, or standing too far from it, the agent does not move,
// reports PathStatus::Invalid and has no path; the system logs why once.
//
// Template fields: "speed", "angularSpeed", "acceleration",
// "stoppingDistance", "radius", "height", "updatePosition",
// "updateRotation", "avoidance".
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/nav/nav_types.h"
#include "platform/scene/component.h"

namespace platform::nav {

class NavSystem;

class NavAgent : public Component {
 public:
  float speed = 3.5f;           // units per second
  float angularSpeed = 360.0f;  // degrees per second, while it turns itself
  float acceleration = 8.0f;
  float stoppingDistance = 0;   // stands still this close to the end
  float radius = 0.4f;
  float height = 2.0f;
  bool updatePosition = true;
  bool updateRotation = true;
  bool avoidance = true;  // steers around other agents

  // Plans a path to `target` from the next step on. A target within a
  // hair of the current one keeps the path it has.
  void SetDestination(const glm::vec3& target);
  const glm::vec3& Destination() const { return destination_; }
  // Drops the path; the agent brakes where it is.
  void ResetPath();
  // Stopped agents keep their path but do not move.
  void SetStopped(bool stopped);
  bool IsStopped() const { return stopped_; }
  // Puts the agent at `position` (on the mesh) at the next step, without
  // a path.
  void Warp(const glm::vec3& position);

  bool HasPath() const { return hasPath_; }
  bool PathPending() const { return pending_; }
  // The planner replans this path (the end moved or the corridor broke).
  bool IsPathStale() const { return stale_; }
  PathStatus Status() const { return status_; }
  // Along the path from the agent to its end (the nearest reachable spot
  // for a partial path); the straight distance to the destination while
  // the path is pending; 0 without a path.
  float RemainingDistance() const { return remaining_; }
  glm::vec3 Velocity() const { return velocity_; }
  bool IsOnNavMesh() const { return onMesh_; }

  ~NavAgent() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class NavSystem;
  glm::vec3 destination_{0, 0, 0};
  bool wantsPath_ = false;
  uint64_t destinationRevision_ = 0;  // counts destination changes
  bool resetRequested_ = false;
  bool stopped_ = false;
  bool warpRequested_ = false;
  glm::vec3 warpTo_{0, 0, 0};

  bool hasPath_ = false;
  bool pending_ = false;
  bool stale_ = false;
  PathStatus status_ = PathStatus::Invalid;
  float remaining_ = 0;
  glm::vec3 velocity_{0, 0, 0};
  bool onMesh_ = false;
};

}  // namespace platform::nav
