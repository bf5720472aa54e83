/*
 * Adds a small yaw each frame, scaled by frame time so the speed does not depend on the frame
 * rate.
 */
#include "game/effects/SimpleRotator.h"

#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

PLATFORM_COMPONENT(SimpleRotator) { b.Field("speed", &SimpleRotator::speed); }

void SimpleRotator::Update() {
  platform::Transform& tr = GetTransform();
  const float degrees = speed * GetScene().GetTime().deltaTime;
  // Multiplying on the right applies the step in the object's own axes.
  tr.SetLocalRotation(tr.LocalRotation() * platform::EulerToQuat({0, degrees, 0}));
}
