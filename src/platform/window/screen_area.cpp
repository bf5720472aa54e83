/*
 * Clips by clamping the rectangle's edges, then taking their differences as the new size.
 */
#include "platform/window/screen_area.h"

#include <algorithm>

#include <glm/common.hpp>

namespace platform::window {

glm::ivec4 AreaWithin(const glm::ivec4& area, glm::ivec2 whole) {
  whole = glm::max(whole, glm::ivec2(0));
  const glm::ivec4 all{0, 0, whole.x, whole.y};
  if (area.z <= 0 || area.w <= 0) return all;
  const int x0 = std::clamp(area.x, 0, whole.x), y0 = std::clamp(area.y, 0, whole.y);
  const int x1 = std::clamp(area.x + area.z, 0, whole.x), y1 = std::clamp(area.y + area.w, 0, whole.y);
  // In a 100x100 whole, {90, 0, 50, 50} becomes {90, 0, 10, 50}.
  if (x1 <= x0 || y1 <= y0) return all;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform::window
