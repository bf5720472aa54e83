/*
 * Binds the Environment component's template fields and flattens a component, or null, into the
 * plain Atmosphere values used for a frame.
 */
#include "platform/render/environment.h"

#include "platform/scene/component_type.h"

namespace platform {

PLATFORM_COMPONENT(Environment) {
  b.Field("skyColor", &Environment::skyColor);
  b.Field("horizonColor", &Environment::horizonColor);
  b.Field("groundColor", &Environment::groundColor);
  b.Field("ambientSkyColor", &Environment::ambientSkyColor);
  b.Field("ambientGroundColor", &Environment::ambientGroundColor);
  b.Field("fogStart", &Environment::fogStart);
  b.Field("fogEnd", &Environment::fogEnd);
  b.Field("priority", &Environment::priority);
}

namespace render {
Atmosphere AtmosphereOf(const Environment* environment) {
  // Made once, on the first call. Being a default-constructed component, it takes its fallback
  // values from the field initialisers, so changing those changes both.
  static const Environment kDefaults;
  const Environment& e = environment ? *environment : kDefaults;
  Atmosphere a;
  // The conversion to vec3 drops alpha.
  a.sky = glm::vec3(e.skyColor);
  a.horizon = glm::vec3(e.horizonColor);
  a.ground = glm::vec3(e.groundColor);
  a.ambientSky = glm::vec3(e.ambientSkyColor);
  a.ambientGround = glm::vec3(e.ambientGroundColor);
  a.fogStart = e.fogStart;
  a.fogEnd = e.fogEnd;
  return a;
}
}  // namespace render

}  // namespace platform
