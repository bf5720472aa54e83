#pragma once
// A trail left behind a moving object: a point is dropped whenever the
// object has moved `minVertexDistance`, and each point fades out of the
// trail `time` seconds (scene time) after it was dropped. Width and colour
// run from the object (0) to the oldest point (1).
#include <deque>

#include <glm/vec3.hpp>

#include "platform/render/drawable.h"
#include "platform/render/gradient.h"

namespace platform {

class TrailRenderer : public Drawable {
 public:
  float time = 5;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  render::Gradient colorGradient;

  struct Point {
    glm::vec3 position;
    double born;
  };
  // Oldest first.
  const std::deque<Point>& Points() const { return points_; }
  void Clear() { points_.clear(); }
  // Drops expired points and adds one where the object now is; runs each
  // frame after the movement (LateUpdate). `now` is scene time.
  void Sample(double now);

  void OnEnable() override { Clear(); }
  void LateUpdate() override;

 protected:
  const render::Material& FallbackMaterial() const override { return *render::DefaultTransparentMaterial(); }

 private:
  std::deque<Point> points_;
};

}  // namespace platform
