#pragma once
// A line through points, drawn as a ribbon that faces the camera, its
// width and colour running from start to end.
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/drawable.h"
#include "platform/render/gradient.h"

namespace platform {

class LineRenderer : public Drawable {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;  // else the points are in the object's space
  bool loop = false;          // joins the last point back to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  render::Gradient colorGradient;

  void SetPosition(size_t i, const glm::vec3& p) {
    if (i < positions.size()) positions[i] = p;
  }
  void SetPositions(std::span<const glm::vec3> ps) { positions.assign(ps.begin(), ps.end()); }
  void SetColors(const glm::vec4& start, const glm::vec4& end) { colorGradient = render::Gradient(start, end); }
  void SetWidth(float start, float end) { startWidth = start, endWidth = end; }
  // The points in world space, the loop's closing point included.
  std::vector<glm::vec3> WorldPoints() const;

 protected:
  const render::Material& FallbackMaterial() const override { return *render::DefaultTransparentMaterial(); }
};

}  // namespace platform
