/*
 * Draws a start position and a unit direction for one particle, in the emitter's frame. All
 * randomness comes from the caller's generator, so the same seed and calls give the same samples.
 */
#include "platform/particles/emitter_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/random/random.h"

namespace platform::particles {
namespace {

glm::vec3 RandomDirection(Random& rng) {
  // Points too near the centre give no reliable direction and are drawn again; after eight tries
  // straight up is used.
  for (int tries = 0; tries < 8; ++tries) {
    glm::vec3 p = rng.InsideUnitSphere();
    float len = glm::length(p);
    if (len > 1e-4f) return p / len;
  }
  return {0, 1, 0};
}

}  // namespace

ShapeSample SampleShape(ShapeType shape, float radius, float angleDegrees, Random& rng) {
  ShapeSample s;
  radius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
  switch (shape) {
    case ShapeType::Point:
      s.direction = RandomDirection(rng);
      break;
    case ShapeType::Sphere: {
      glm::vec3 p = rng.InsideUnitSphere();
      float len = glm::length(p);
      s.direction = len > 1e-4f ? p / len : RandomDirection(rng);
      s.position = p * radius;
      break;
    }
    case ShapeType::Cone: {
      // Kept below 90 degrees, where the tangent has no bound.
      const float angle = glm::radians(std::clamp(std::isfinite(angleDegrees) ? angleDegrees : 0.0f, 0.0f, 89.0f));
      const float theta = rng.Range(0.0f, glm::two_pi<float>());
      // The square root spreads points evenly over the disc; a plain radius would crowd them at
      // the centre.
      const float r = std::sqrt(rng.Value());
      const glm::vec2 q(r * std::cos(theta), r * std::sin(theta));
      s.position = glm::vec3(q * radius, 0);
      // The tilt grows with the distance from the axis: at 45 degrees a rim point flies along (1,
      // 0, 1) before scaling, halfway in only about 27 degrees off.
      s.direction = glm::normalize(glm::vec3(q * std::tan(angle), 1));
      break;
    }
  }
  return s;
}

}  // namespace platform::particles
