#pragma once
// Where a new particle starts and which way it flies, in the emitter's frame.
#include <glm/vec3.hpp>

#include "platform/particles/particle_types.h"

namespace platform {
class Random;
}

namespace platform::particles {

struct ShapeSample {
  glm::vec3 position{0, 0, 0};
  glm::vec3 direction{0, 0, 1};  // unit length
};

// Point: from the origin, every way. Sphere: from inside the radius,
// outward. Cone: from a disc of the radius in the xy plane, along +z and
// spreading to angleDegrees (0 … 89) at the rim; with no radius, anywhere
// inside the cone.
ShapeSample SampleShape(ShapeType shape, float radius, float angleDegrees, Random& rng);

}  // namespace platform::particles
