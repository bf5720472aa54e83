#pragma once
// A line trail whose points lag behind the object: point 0 sits on the
// object, every later point eases toward its rest spot behind the one
// before it (offset along one of the object's axes).
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/line_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clManualTrail : public platform::Component {
 public:
  enum class LocalDirections : int { XAxis = 0, YAxis = 1, ZAxis = 2 };

  int trailResolution = 10;  // number of points
  float offset = 0.5f;       // rest spacing between points
  LocalDirections localDirectionToUse = LocalDirections::ZAxis;
  float lagTime = 0.1f;  // smoothing time of each point

  // Working values.
  platform::Handle<platform::LineRenderer> lineRenderer;
  std::vector<glm::vec3> lineSegmentPositions;
  std::vector<glm::vec3> lineSegmentVelocities;
  glm::vec3 facingDirection{0, 0, 0};

  void Start() override;
  void Update() override;

 private:
  glm::vec3 ReadFacing();
  void WriteLine();
};
