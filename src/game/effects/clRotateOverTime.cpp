/*
 * Sets an object's rotation each frame from a start rotation plus rate times game time. Start
 * fixes the start rotation, the rate and the sign, and Update only evaluates them.
 */
#include "game/effects/clRotateOverTime.h"

#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clRotateOverTime) {
  b.Field("rotationVector", &clRotateOverTime::rotationVector);
  b.Field("randomDirection", &clRotateOverTime::randomDirection);
  b.Field("local", &clRotateOverTime::local);
  b.Field("generateRandomRotationVector", &clRotateOverTime::generateRandomRotationVector);
  b.Field("generatedRandomForce", &clRotateOverTime::generatedRandomForce);
}

void clRotateOverTime::Start() {
  platform::Transform& tr = GetTransform();
  // This comes before initialRotation is read, so that the random pose becomes the base. The rate
  // set in the fields is overwritten.
  if (generateRandomRotationVector) {
    tr.SetLocalEulerAngles(platform::random().InsideUnitSphere());
    rotationVector = platform::random().InsideUnitSphere() * generatedRandomForce;
  }
  initialRotation = tr.EulerAngles();
  if (randomDirection) rotationDirection = platform::random().Range(0, 2) == 0 ? -1.0f : 1.0f;
}

void clRotateOverTime::Update() {
  platform::Transform& tr = GetTransform();
  const float time = static_cast<float>(GetScene().GetTime().time);
  // The sign flips all three axes together: a rate of 90 about y gives +180 or -180 degrees at
  // time 2. This branch is tested first, so local has no effect with it.
  if (randomDirection) {
    tr.SetEulerAngles(initialRotation + rotationVector * time * rotationDirection);
  } else if (local) {
    tr.SetLocalEulerAngles(initialRotation + rotationVector * time);
  } else {
    tr.SetEulerAngles(initialRotation + rotationVector * time);
  }
}
