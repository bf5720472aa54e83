/*
 * Stores a colour ramp as keys and samples it. Key lists from code or templates pass through
 * SetKeys, which leaves them sorted and with at least one key; Evaluate relies on both without
 * checking.
 */
#include "platform/render/gradient.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace platform::render {

Gradient::Gradient(const glm::vec4& start, const glm::vec4& end) : keys_{{0, start}, {1, end}} {}

Gradient::Gradient(std::vector<GradientKey> keys) { SetKeys(std::move(keys)); }

void Gradient::SetKeys(std::vector<GradientKey> keys) {
  // A NaN time would break the ordering the sort needs. The sort is stable, so keys with equal
  // times keep their given order and form a hard step.
  std::erase_if(keys, [](const GradientKey& k) { return !std::isfinite(k.time); });
  std::stable_sort(keys.begin(), keys.end(), [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
  if (keys.empty()) keys.push_back({0, {1, 1, 1, 1}});
  keys_ = std::move(keys);
}

glm::vec4 Gradient::Evaluate(float t) const {
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  for (size_t i = 1; i < keys_.size(); ++i) {
    const GradientKey& b = keys_[i];
    if (t > b.time) continue;
    const GradientKey& a = keys_[i - 1];
    const float span = b.time - a.time;
    // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4, a quarter of the way from a to b.
    return span > 0 ? glm::mix(a.color, b.color, (t - a.time) / span) : b.color;
  }
  return keys_.back().color;
}

}  // namespace platform::render

namespace platform {
bool FieldTraits<render::Gradient>::Read(const FieldValue& v, render::Gradient& out, FieldContext& ctx) {
  if (!field_value::IsArray(v) || field_value::ArraySize(v) == 0) return false;
  const size_t n = field_value::ArraySize(v);
  // Keys are built aside, so a bad entry leaves the old gradient in place.
  std::vector<render::GradientKey> keys(n);
  for (size_t i = 0; i < n; ++i) {
    const FieldValue& item = *field_value::ArrayItem(v, i);
    if (field_value::IsObject(item)) {
      const FieldValue* t = field_value::Member(item, "time");
      const FieldValue* c = field_value::Member(item, "color");
      if (!t || !c || !FieldTraits<float>::Read(*t, keys[i].time, ctx) ||
          !FieldTraits<glm::vec4>::Read(*c, keys[i].color, ctx))
        return false;
    } else {
      if (!FieldTraits<glm::vec4>::Read(item, keys[i].color, ctx)) return false;
      // Three colours land at 0, 0.5 and 1; a single one takes 0, avoiding 0 / 0.
      keys[i].time = n == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1);
    }
  }
  out.SetKeys(std::move(keys));
  return true;
}
}  // namespace platform
