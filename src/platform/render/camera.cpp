/*
 * Turns a camera's fields and its object's transform into a pixel rectangle, view and projection
 * matrices, and conversions between world, viewport and screen points. Screen conversions go
 * through the viewport ones, with PixelRect supplying offset and size. Results are worked out
 * afresh on each call, so a changed field or screen size shows at once. The component block also
 * binds the fields that templates may set.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/renderer.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace platform {
namespace {

// Template value for "cullingLayers": layer names written into a mask.
struct CullingLayers {
  uint32_t* mask = nullptr;
};

}  // namespace

template <>
struct FieldTraits<CullingLayers> {
  // Builds the mask on the side and stores it only when every name is known, so a failed read
  // leaves the camera's mask as it was.
  static bool Read(const FieldValue& v, CullingLayers& out, FieldContext& ctx) {
    std::vector<std::string> names;
    if (!out.mask || !FieldTraits<std::vector<std::string>>::Read(v, names, ctx)) return false;
    uint32_t mask = 0;
    for (const std::string& n : names) {
      const int layer = LayerFromName(n);
      if (layer < 0) return false;
      mask |= 1u << layer;
    }
    *out.mask = mask;
    return true;
  }
};

PLATFORM_COMPONENT(Camera) {
  b.Field("fieldOfView", &Camera::fieldOfView);
  b.Field("aspect", &Camera::aspect);
  b.Field("nearClipPlane", &Camera::nearClipPlane);
  b.Field("farClipPlane", &Camera::farClipPlane);
  b.Field("orthographic", &Camera::orthographic);
  b.Field("orthographicSize", &Camera::orthographicSize);
  b.Field("backgroundColor", &Camera::backgroundColor);
  b.Field("clearFlags", &Camera::clearFlags);
  b.Field("depth", &Camera::depth);
  b.Field("cullingMask", &Camera::cullingMask);
  b.Field("viewport", &Camera::viewport);
  // The binder needs a reference to read into, so one shared proxy is pointed at this camera's
  // mask. The next call points it elsewhere, so the reference must be used before then.
  b.Field("cullingLayers", [](Camera& c) -> CullingLayers& {
    static CullingLayers proxy;  // templates load on the main thread only
    proxy.mask = &c.cullingMask;
    return proxy;
  });
}

float Camera::Aspect() const {
  if (aspect > 0) return aspect;
  const glm::ivec4 r = PixelRect();
  // A viewport with no height gives 1 instead of a division by zero.
  return r.w > 0 ? static_cast<float>(r.z) / static_cast<float>(r.w) : 1.0f;
}

glm::ivec2 Camera::ScreenSize() const {
  if (const render::Renderer* r = GetScene().GetServices().renderer) {
    const glm::ivec2 size = r->ScreenSize();
    if (size.x > 0 && size.y > 0) return size;
  }
  return {kDefaultWidth, kDefaultHeight};
}

glm::ivec4 Camera::PixelRect() const {
  const glm::vec2 s = ScreenSize();
  const glm::vec4 v = glm::clamp(viewport, glm::vec4(0), glm::vec4(1));
  const int x = static_cast<int>(std::lround(v.x * s.x)), y = static_cast<int>(std::lround(v.y * s.y));
  // Cuts the width off at the screen's right edge. With x 0.75 and width 0.5 on 768 pixels, the
  // rectangle starts at 576 and is 192 wide.
  const int w = static_cast<int>(std::lround(std::min(v.z, 1 - v.x) * s.x));
  const int h = static_cast<int>(std::lround(std::min(v.w, 1 - v.y) * s.y));
  return {x, y, std::max(w, 0), std::max(h, 0)};
}

// Unlike the template read, this skips unknown names and keeps the rest. The old mask is replaced,
// so an empty list draws no layers.
void Camera::SetCullingLayers(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (const std::string& n : names)
    if (int layer = LayerFromName(n); layer >= 0) mask |= 1u << layer;
  cullingMask = mask;
}

glm::mat4 Camera::ViewMatrix() const {
  // The scene looks along +z; GL's eye space looks along -z, so flip z.
  // Scale does not zoom a camera: only position and rotation count.
  const Transform& t = GetTransform();
  const glm::mat4 world = glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float a = Aspect();
  // Perspective needs a near plane above zero and a far plane beyond it, or the projection divides
  // by zero.
  const float n = std::max(nearClipPlane, 1e-4f);
  const float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize;
    // Takes the near plane unclamped, since an orthographic projection does not divide by depth
    // and may start at or behind the camera.
    return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, f);
  }
  const float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f));
  return glm::perspective(fov, a, n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = ProjectionMatrix() * eye;
  // In perspective, w is the distance in front of the camera, so a point in the camera's plane
  // would divide by zero. The sign is kept for points behind, whose x and y come out mirrored;
  // callers can tell by a negative z.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const glm::ivec4 r = PixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

// Undoes WorldToViewportPoint, with vp.z as the distance in front of the camera.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp) const {
  const glm::vec2 ndc(vp.x * 2 - 1, vp.y * 2 - 1);
  glm::vec3 eye;
  if (orthographic) {
    const float h = orthographicSize, a = Aspect();
    eye = {ndc.x * h * a, ndc.y * h, -vp.z};
  } else {
    // Half the view height at distance 1. A 60 degree field gives about 0.577, so at distance 10
    // the top edge is 5.77 above the centre.
    const float t = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    eye = {ndc.x * t * Aspect() * vp.z, ndc.y * t * vp.z, -vp.z};
  }
  return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(eye, 1));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::ivec4 r = PixelRect();
  // An empty viewport counts as one pixel, to avoid dividing by zero.
  const glm::vec2 size(std::max(r.z, 1), std::max(r.w, 1));
  return ViewportToWorldPoint({(screen.x - r.x) / size.x, (screen.y - r.y) / size.y, screen.z});
}

Ray Camera::ViewportPointToRay(const glm::vec2& vp) const {
  const float n = std::max(nearClipPlane, 1e-4f);
  const glm::vec3 a = ViewportToWorldPoint({vp, n});
  // A second point one unit deeper gives the direction for both projections: spreading rays in
  // perspective, parallel ones in orthographic.
  const glm::vec3 b = ViewportToWorldPoint({vp, n + 1});
  return {a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::ivec4 r = PixelRect();
  const glm::vec2 size(std::max(r.z, 1), std::max(r.w, 1));
  return ViewportPointToRay({(screen.x - r.x) / size.x, (screen.y - r.y) / size.y});
}

}  // namespace platform
