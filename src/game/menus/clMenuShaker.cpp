/*
 * Shakes a transform by placing it at random offsets from a rest pose that Start records once.
 * StartShaking clears both timers, Update advances them and makes the jolts, and StopShaking,
 * called from outside or by Update when a COUNT shake runs out, puts the rest pose back. Start has
 * to run before StopShaking, or the pose restored is the zero default.
 */
#include "game/menus/clMenuShaker.h"

#include "game/menus/clMenuTime.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clMenuShaker) {
  b.Field("shakeMode", &clMenuShaker::shakeMode);
  b.Field("target", &clMenuShaker::target);
  b.Field("autoStart", &clMenuShaker::autoStart);
  b.Field("shakeDuration", &clMenuShaker::shakeDuration);
  b.Field("frequency", &clMenuShaker::frequency);
  b.Field("doTranslation", &clMenuShaker::doTranslation);
  b.Field("xRange", &clMenuShaker::xRange);
  b.Field("yRange", &clMenuShaker::yRange);
  b.Field("zRange", &clMenuShaker::zRange);
  b.Field("doRotation", &clMenuShaker::doRotation);
  b.Field("rotRangeX", &clMenuShaker::rotRangeX);
  b.Field("rotRangeY", &clMenuShaker::rotRangeY);
  b.Field("rotRangeZ", &clMenuShaker::rotRangeZ);
}

platform::Transform& clMenuShaker::mTarget() {
  platform::Transform* t = target.Get();
  return t ? *t : GetTransform();
}

void clMenuShaker::Start() {
  restPosition = mTarget().LocalPosition();
  restEulerAngles = mTarget().LocalEulerAngles();
  if (autoStart) StartShaking();
}

void clMenuShaker::StartShaking() {
  elapsedTime = 0;
  joltElapsedTime = 0;
  currentState = eShakeState::SHAKING;
}

void clMenuShaker::StopShaking() {
  mRestore();
  currentState = eShakeState::IDLE;
}

void clMenuShaker::mRestore() {
  mTarget().SetLocalPosition(restPosition);
  mTarget().SetLocalEulerAngles(restEulerAngles);
}

void clMenuShaker::Update() {
  if (currentState != eShakeState::SHAKING) return;
  const float dt = menu_time::FrameTime(*this);
  elapsedTime += dt;
  joltElapsedTime += dt;
  if (shakeMode == eShakeMode::COUNT && elapsedTime >= shakeDuration) {
    StopShaking();
    return;
  }
  // The timer restarts from 0 without carrying the excess over: at 0.016 per frame and a frequency
  // of 0.1, six frames reach 0.096 and the seventh, at 0.112, jolts.
  if (joltElapsedTime < frequency) return;
  joltElapsedTime = 0;
  platform::Random& r = platform::random();
  // Offsets are added to the rest pose, not the current one, so jolts never drift: an xRange of 5
  // stays within 5 either side of rest.
  if (doTranslation)
    mTarget().SetLocalPosition(restPosition +
                               glm::vec3(r.Range(-xRange, xRange), r.Range(-yRange, yRange), r.Range(-zRange, zRange)));
  if (doRotation)
    mTarget().SetLocalEulerAngles(restEulerAngles + glm::vec3(r.Range(-rotRangeX, rotRangeX),
                                                              r.Range(-rotRangeY, rotRangeY),
                                                              r.Range(-rotRangeZ, rotRangeZ)));
}
