#pragma once
// The settings a particle system is made of, kept apart from the system so
// curves and shapes can be read and tested on their own.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform::particles {

// A value drawn between min and max (equal for a constant). In templates:
// a number, or [min, max], or {"min": a, "max": b}.
struct Range {
  float min = 0;
  float max = 0;
  Range() = default;
  Range(float constant) : min(constant), max(constant) {}
  Range(float lo, float hi) : min(lo), max(hi) {}
  float Max() const { return min > max ? min : max; }
};

// `count` particles at once, `time` seconds into each cycle.
// In templates: {"time": 0, "count": 30} or [0, 30].
struct Burst {
  float time = 0;
  int count = 0;
};

// A point of a curve over a particle's life, t from 0 (born) to 1 (dead).
// In templates: [t, value] or {"time": t, "value": v}.
struct CurveKey {
  float time = 0;
  float value = 1;
};
using Curve = std::vector<CurveKey>;

// In templates: [t, [r, g, b, a]] or {"time": t, "color": [r, g, b, a]}.
struct ColorKey {
  float time = 0;
  glm::vec4 color{1, 1, 1, 1};
};
using Gradient = std::vector<ColorKey>;

// Where particles start and which way they fly, in the system's own frame:
// a point flinging every way, a sphere flinging outward, or a cone opening
// along +z from a disc of the given radius. In templates: "point", "sphere",
// "cone".
enum class ShapeType { Point, Sphere, Cone };

// Local: particles move with the system's object. World: once emitted they
// stay where they are when the object moves. In templates: "local", "world".
enum class SimulationSpace { Local, World };

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

// Linear between keys (sorted by time or not), held flat outside them;
// 1 for an empty curve, white for an empty gradient.
float Evaluate(const Curve& curve, float t);
glm::vec4 Evaluate(const Gradient& gradient, float t);

}  // namespace platform::particles
