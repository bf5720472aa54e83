/*
 * Binds the line's own fields after those shared by drawables, and turns its stored points into a
 * world-space path.
 */
#include "platform/render/line_renderer.h"

#include "platform/render/drawable_fields.h"
#include "platform/scene/transform.h"

namespace platform {

PLATFORM_COMPONENT(LineRenderer) {
  BindDrawableFields(b);
  b.Field("positions", &LineRenderer::positions);
  b.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  b.Field("loop", &LineRenderer::loop);
  b.Field("startWidth", &LineRenderer::startWidth);
  b.Field("endWidth", &LineRenderer::endWidth);
  b.Field("colorGradient", &LineRenderer::colorGradient);
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
  std::vector<glm::vec3> out;
  out.reserve(positions.size() + 1);
  const glm::mat4& m = GetTransform().LocalToWorld();
  for (const glm::vec3& p : positions) out.push_back(useWorldSpace ? p : glm::vec3(m * glm::vec4(p, 1)));
  // Points a, b, c become a, b, c, a. Two points are left open, since closing them would only
  // retrace the segment.
  if (loop && out.size() > 2) out.push_back(out.front());
  return out;
}

}  // namespace platform
