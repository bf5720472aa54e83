#include "game/effects/clEffectsCommon.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/core/clGameDefs.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace effects {

namespace {

bool IsMainCamera(const platform::Object& aObject, const platform::Camera* aCamera) {
  return aCamera && aCamera->Enabled() && aObject.ActiveInHierarchy() && aObject.CompareTag(clGameDefs::cTAG_CAMERA);
}

}  // namespace

platform::Transform* MainCameraTransform(platform::Scene& aScene) {
  // Asked by every bobbing prop every frame: walking the scene each time
  // showed in profiles, so the last one found is kept while it still fits.
  static platform::Handle<platform::Camera> found;
  if (platform::Camera* camera = found.Get()) {
    platform::Object& o = camera->GetObject();
    if (&o.GetScene() == &aScene && o.GetComponent<platform::Camera>() == camera && IsMainCamera(o, camera))
      return &o.GetTransform();
  }
  found.Reset();
  for (platform::Object* o : aScene.FindWithTag(clGameDefs::cTAG_CAMERA)) {
    if (auto* camera = o->GetComponent<platform::Camera>(); IsMainCamera(*o, camera)) {
      found = platform::Handle<platform::Camera>(camera);
      return &o->GetTransform();
    }
  }
  return nullptr;
}

void PingPong(float& aElapsed, float& aDirection, float aPeriod, float aDelta) {
  aElapsed += aDelta * aDirection;
  if (aElapsed >= aPeriod) {
    aElapsed = aPeriod;
    aDirection = -1;
  } else if (aElapsed <= 0) {
    aElapsed = 0;
    aDirection = 1;
  }
}

glm::vec3 SmoothDamp(const glm::vec3& aCurrent, const glm::vec3& aTarget, glm::vec3& aVelocity, float aSmoothTime,
                     float aDelta) {
  const float smoothTime = std::max(0.0001f, aSmoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * aDelta;
  // A close fit of exp(-x) that stays stable for large steps.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = aCurrent - aTarget;
  const glm::vec3 temp = (aVelocity + omega * change) * aDelta;
  aVelocity = (aVelocity - omega * temp) * decay;
  glm::vec3 output = aTarget + (change + temp) * decay;
  // Arriving past the target stops on it.
  if (glm::dot(aTarget - aCurrent, output - aTarget) > 0) {
    output = aTarget;
    aVelocity = glm::vec3(0);
  }
  return output;
}

}  // namespace effects
