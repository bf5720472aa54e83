/*
 * Samples keyed curves and gradients at a time by linear blending between the two keys around it.
 * Outside the keys the nearest end holds, and an empty list gives one, which changes nothing when
 * multiplied.
 */
#include <algorithm>

#include <glm/common.hpp>

#include "platform/particles/particle_types.h"

namespace platform::particles {
namespace {

template <class Key, class Value, class Get>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value none, Get get) {
  if (keys.empty()) return none;
  // Templates are usually sorted; handle them when they are not.
  const Key* lo = nullptr;
  const Key* hi = nullptr;
  // Among keys of equal time, lo takes the last and hi the first, so two keys at 0.5 make a jump.
  for (const Key& k : keys) {
    if (k.time <= t && (!lo || k.time >= lo->time)) lo = &k;
    if (k.time >= t && (!hi || k.time < hi->time)) hi = &k;
  }
  if (!lo && !hi) return get(keys.front());  // t is not a number
  if (!lo) return get(*hi);
  if (!hi) return get(*lo);
  if (hi->time <= lo->time) return get(*lo);
  const float f = (t - lo->time) / (hi->time - lo->time);
  return glm::mix(get(*lo), get(*hi), f);
}

}  // namespace

float Evaluate(const Curve& curve, float t) {
  return EvaluateKeys(curve, t, 1.0f, [](const CurveKey& k) { return k.value; });
}

glm::vec4 Evaluate(const Gradient& gradient, float t) {
  return EvaluateKeys(gradient, t, glm::vec4(1), [](const ColorKey& k) { return k.color; });
}

}  // namespace platform::particles
