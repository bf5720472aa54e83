/*
 * Ties the light's colour, strength and ambient fill to their field names.
 */
#include "platform/render/light.h"

#include "platform/scene/component_type.h"

namespace platform {

PLATFORM_COMPONENT(Light) {
  b.Field("color", &Light::color);
  b.Field("intensity", &Light::intensity);
  b.Field("ambientColor", &Light::ambientColor);
}

}  // namespace platform
