/*
 * Swings a prop's local height and z angle around a stored pose. Start draws the random ranges and
 * two periods, then TakeOriginsAndRestart stores the pose; Update advances a timer per motion,
 * eases it and blends between minus and plus the range. With useCamRange, the z distance to the
 * main camera can skip a frame, and a prop coming back into range gets new ranges while its
 * periods stay as Start drew them.
 */
#include "game/effects/clBuoyancy.h"

#include "game/core/clInterpolator.h"
#include "game/effects/clEffectsCommon.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clBuoyancy) {
  b.Field("axisTiltZ", &clBuoyancy::axisTiltZ);
  b.Field("axisTiltRangeZ", &clBuoyancy::axisTiltRangeZ);
  b.Field("axisTiltRandZ", &clBuoyancy::axisTiltRandZ);
  b.Field("dip", &clBuoyancy::dip);
  b.Field("dipRange", &clBuoyancy::dipRange);
  b.Field("dipRangeRand", &clBuoyancy::dipRangeRand);
  b.Field("interpTime", &clBuoyancy::interpTime);
  b.Field("interpRandRange", &clBuoyancy::interpRandRange);
  b.Field("useCamRange", &clBuoyancy::useCamRange);
  b.Field("camActivationRangeZ", &clBuoyancy::camActivationRangeZ);
}

void clBuoyancy::DrawRanges() {
  if (axisTiltZ) finalTiltRangeZ = axisTiltRangeZ + platform::random().Range(0.0f, axisTiltRandZ);
  if (dip) finalDipRange = dipRange + platform::random().Range(0.0f, dipRangeRand);
}

float clBuoyancy::DrawInterpTime() const {
  float time = interpTime + platform::random().Range(0.0f, interpRandRange);
  // Update divides by this period, so zero must not get through.
  if (time == 0) {
    platform::log::Error("interpolation time cannot be zero! overriding to 1.0f");
    time = 1;
  }
  return time;
}

void clBuoyancy::TakeOriginsAndRestart() {
  const platform::Transform& tr = GetTransform();
  origRotZ = tr.LocalEulerAngles().z;
  origPosY = tr.LocalPosition().y;
  // Half a period puts the timer in the middle of its swing, so the motion starts near the stored
  // pose and not at one end.
  elapsedTime = finalInterpTime * 0.5f;
  dir = 1;
  rotElapsedTime = finalInterpTimeRot * 0.5f;
  rotDir = 1;
}

void clBuoyancy::Start() {
  DrawRanges();
  finalInterpTime = DrawInterpTime();
  finalInterpTimeRot = DrawInterpTime();
  TakeOriginsAndRestart();
}

void clBuoyancy::Update() {
  platform::Transform& tr = GetTransform();
  if (useCamRange) {
    // Without a main camera there is nothing to be far from: bob anyway.
    if (const platform::Transform* cam = effects::MainCameraTransform(GetScene())) {
      const float dz = tr.Position().z - cam->Position().z;
      // The distance is signed along z: a prop at 250 with the camera at 100 gives 150, which is
      // beyond the default range of 100, so it waits.
      if (dz > camActivationRangeZ) {
        getNewValues = true;
        return;
      }
      // Behind the camera the pose and timers are left alone, and no redraw is requested.
      if (dz < 0) return;
      if (getNewValues) {
        getNewValues = false;
        DrawRanges();
        // The prop's present pose becomes the new centre, so restarting the timers does not make
        // it jump.
        TakeOriginsAndRestart();
      }
    }
  }
  const float delta = GetScene().GetTime().deltaTime;
  effects::PingPong(elapsedTime, dir, finalInterpTime, delta);
  t = clInterpolator::LinearToCosInterpolation(elapsedTime / finalInterpTime);
  if (axisTiltZ) {
    effects::PingPong(rotElapsedTime, rotDir, finalInterpTimeRot, delta);
    rotT = clInterpolator::LinearToCosInterpolation(rotElapsedTime / finalInterpTimeRot);
    const glm::vec3 euler = tr.LocalEulerAngles();
    tr.SetLocalEulerAngles(
        {euler.x, euler.y, origRotZ + clInterpolator::LerpEx(-finalTiltRangeZ, finalTiltRangeZ, rotT)});
  }
  if (dip) {
    const glm::vec3 p = tr.LocalPosition();
    tr.SetLocalPosition({p.x, origPosY + clInterpolator::LerpEx(-finalDipRange, finalDipRange, t), p.z});
  }
}
