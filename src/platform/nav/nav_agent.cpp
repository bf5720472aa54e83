/*
 * Records what the game asks of an agent as requests for the NavSystem to act on at its next step;
 * nothing here plans or moves. Dropping a path also clears the readable path state at once, so
 * callers do not see the old path until then.
 */
#include "platform/nav/nav_agent.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/nav/nav_registry.h"
#include "platform/scene/component_type.h"

namespace platform::nav {
namespace {
// Closer moves of the destination than this keep the current path.
constexpr float kSameDestination = 0.05f;
}  // namespace

PLATFORM_COMPONENT(NavAgent) {
  b.Field("speed", &NavAgent::speed);
  b.Field("angularSpeed", &NavAgent::angularSpeed);
  b.Field("acceleration", &NavAgent::acceleration);
  b.Field("stoppingDistance", &NavAgent::stoppingDistance);
  b.Field("radius", &NavAgent::radius);
  b.Field("height", &NavAgent::height);
  b.Field("updatePosition", &NavAgent::updatePosition);
  b.Field("updateRotation", &NavAgent::updateRotation);
  b.Field("avoidance", &NavAgent::avoidance);
}

namespace detail {
Registry<NavAgent>& Agents() {
  static Registry<NavAgent> registry;
  return registry;
}
}  // namespace detail

// Also covers an agent that OnDestroy already removed or that never woke: removing an absent item
// changes nothing.
NavAgent::~NavAgent() { detail::Agents().Remove(this); }
void NavAgent::Awake() { detail::Agents().Add(this); }
void NavAgent::OnDestroy() { detail::Agents().Remove(this); }

void NavAgent::SetDestination(const glm::vec3& target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return;
  // Measured from the accepted destination, not the last call, so slow drift adds up: at 0.02 a
  // call, 0.02 and 0.04 are ignored and 0.06 is taken.
  if (wantsPath_ && glm::distance(target, destination_) < kSameDestination) return;
  destination_ = target;
  wantsPath_ = true;
  resetRequested_ = false;
  ++destinationRevision_;
}

void NavAgent::ResetPath() {
  wantsPath_ = false;
  resetRequested_ = true;
  hasPath_ = false;
  pending_ = false;
  remaining_ = 0;
}

void NavAgent::SetStopped(bool stopped) { stopped_ = stopped; }

void NavAgent::Warp(const glm::vec3& position) {
  warpRequested_ = true;
  warpTo_ = position;
  wantsPath_ = false;
  hasPath_ = false;
  pending_ = false;
  remaining_ = 0;
}

}  // namespace platform::nav
