#pragma once
// Frame time for menu motion: menus keep moving while the game is frozen
// (time scale 0), at a nominal 0.016 s per frame.
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace menu_time {

inline constexpr float cFROZEN_STEP = 0.016f;

inline float FrameTime(const platform::Component& c) {
  const platform::Time& t = c.GetScene().GetTime();
  return t.timeScale == 0 ? cFROZEN_STEP : t.deltaTime;
}

}  // namespace menu_time
