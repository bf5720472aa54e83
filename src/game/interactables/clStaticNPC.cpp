/*
 * Keeps one target rotation and eases towards it every Update; the player check and the random
 * step do not turn the character themselves but change that target through mLookAlong.
 */
#include "game/interactables/clStaticNPC.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "game/core/clJumperStatics.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

PLATFORM_COMPONENT(clStaticNPC) {
  b.Field("looksAtPlayer", &clStaticNPC::looksAtPlayer);
  b.Field("lookAtRandomPositionIfNotLookingAtPlayer", &clStaticNPC::lookAtRandomPositionIfNotLookingAtPlayer);
  b.Field("lookAtRandomPosition", &clStaticNPC::lookAtRandomPosition);
}

// Starting from the present rotation keeps the character still until a direction is chosen.
void clStaticNPC::Start() { targetLookPosRotation = GetTransform().Rotation(); }

void clStaticNPC::mLookAlong(glm::vec3 direction) {
  // Flattened, so the target is a turn about the vertical axis without any tilt.
  direction.y = 0;
  const float len = glm::length(direction);
  if (len <= 1e-6f) return;
  // Forward is +z; the direction is horizontal, so world up is never parallel.
  const glm::vec3 forward = direction / len;
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
  // The columns are right, up and forward; a direction of (0, 0, 1) gives the identity.
  targetLookPosRotation = glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

void clStaticNPC::mRandomLookStep(float dt) {
  lookElapsedTime += dt;
  if (lookElapsedTime > cRANDOM_LOOK_INTERVAL) {
    mLookAlong(platform::random().InsideUnitSphere());
    lookElapsedTime = 0;
  }
}

void clStaticNPC::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  platform::Transform& t = GetTransform();
  if (looksAtPlayer) {
    const glm::vec3 toPlayer = clJumperStatics::staticPlayerPosition - t.Position();
    if (glm::length(toPlayer) < cLOOK_AT_PLAYER_DISTANCE)
      mLookAlong(toPlayer);
    else if (lookAtRandomPositionIfNotLookingAtPlayer)
      mRandomLookStep(dt);
  }
  if (lookAtRandomPosition) mRandomLookStep(dt);
  // Takes 5% of the remaining turn per frame: from 90 degrees away the first step is 4.5 degrees,
  // the next 4.275.
  t.SetRotation(glm::slerp(t.Rotation(), targetLookPosRotation, cTURN_FRACTION));
}
