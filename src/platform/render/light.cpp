/*
 * Describes the Light component's type, pairing each of its five public fields with its name as a
 * string.
 */
#include "platform/render/light.h"

#include "platform/scene/component_type.h"

namespace platform {

PLATFORM_COMPONENT(Light) {
  b.Field("color", &Light::color);
  b.Field("intensity", &Light::intensity);
  b.Field("shadows", &Light::shadows);
  b.Field("shadowStrength", &Light::shadowStrength);
  b.Field("shadowDistance", &Light::shadowDistance);
}

}  // namespace platform
