#pragma once
// Small pieces the decoration helpers share.
#include <glm/vec3.hpp>

namespace platform {
class Scene;
class Transform;
}  // namespace platform

namespace effects {

// The transform of the main camera: an active object tagged "MainCamera"
// whose first camera is enabled. The one found stays the answer while it
// qualifies; then the scene is searched again, first match in scene order.
// Null when there is none.
platform::Transform* MainCameraTransform(platform::Scene& aScene);

// Runs a timer forward and back between 0 and aPeriod, turning exactly at
// the ends.
void PingPong(float& aElapsed, float& aDirection, float aPeriod, float aDelta);

// Critically damped approach of aCurrent to aTarget over about aSmoothTime
// seconds, carrying aVelocity from call to call; never overshoots.
glm::vec3 SmoothDamp(const glm::vec3& aCurrent, const glm::vec3& aTarget, glm::vec3& aVelocity, float aSmoothTime,
                     float aDelta);

}  // namespace effects
