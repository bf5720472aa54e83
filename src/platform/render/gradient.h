#pragma once
// A colour along 0 … 1 (line and trail colours): keys sorted by time,
// linear between them, held flat before the first and after the last.
#include <vector>

#include <glm/vec4.hpp>

#include "platform/templates/field_value.h"

namespace platform::render {

struct GradientKey {
  float time = 0;
  glm::vec4 color{1, 1, 1, 1};
};

class Gradient {
 public:
  Gradient() = default;
  // Start and end colours only.
  Gradient(const glm::vec4& start, const glm::vec4& end);
  explicit Gradient(std::vector<GradientKey> keys);

  glm::vec4 Evaluate(float t) const;
  const std::vector<GradientKey>& Keys() const { return keys_; }
  void SetKeys(std::vector<GradientKey> keys);

 private:
  std::vector<GradientKey> keys_{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 1}}};
};

}  // namespace platform::render

namespace platform {
// Template fields: [[r,g,b,a], ...] spread evenly over 0 … 1, or
// [{"time": t, "color": [r,g,b,a]}, ...].
template <>
struct FieldTraits<render::Gradient> {
  static bool Read(const FieldValue& v, render::Gradient& out, FieldContext& ctx);
};
}  // namespace platform
