/*
 * Records where an object has been as timed points, expiring old ones from the front of the queue
 * and adding new ones at the back.
 */
#include "platform/render/trail_renderer.h"

#include <glm/geometric.hpp>

#include "platform/render/drawable_fields.h"
#include "platform/scene/scene.h"

namespace platform {

PLATFORM_COMPONENT(TrailRenderer) {
  BindDrawableFields(b);
  b.Field("time", &TrailRenderer::time);
  b.Field("startWidth", &TrailRenderer::startWidth);
  b.Field("endWidth", &TrailRenderer::endWidth);
  b.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
  b.Field("emitting", &TrailRenderer::emitting);
  b.Field("colorGradient", &TrailRenderer::colorGradient);
}

void TrailRenderer::Sample(double now) {
  while (!points_.empty() && (time <= 0 || now - points_.front().born >= time)) points_.pop_front();
  // Expiry has already run, so a trail that stops emitting still fades out.
  if (!emitting || time <= 0) return;
  const glm::vec3 here = GetTransform().Position();
  // Distance is measured from the last kept point, not the last frame, so slow movement adds up:
  // steps of 0.04 with a spacing of 0.1 add a point every third frame.
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::LateUpdate() { Sample(GetScene().GetTime().time); }

}  // namespace platform
