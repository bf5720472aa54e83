#pragma once
// Helpers shared by the input tests.
#include <string>

#include "platform/input/input.h"

namespace platform::input_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// One letter per phase, "-" when the finger has no touch this frame.
inline std::string PhaseOf(const input::Input& in, int fingerId) {
  for (const input::Touch& t : in.Touches()) {
    if (t.fingerId != fingerId) continue;
    switch (t.phase) {
      case input::TouchPhase::Began: return "B";
      case input::TouchPhase::Moved: return "M";
      case input::TouchPhase::Stationary: return "S";
      case input::TouchPhase::Ended: return "E";
      case input::TouchPhase::Canceled: return "C";
    }
  }
  return "-";
}

inline const input::Touch* FindTouch(const input::Input& in, int fingerId) {
  for (const input::Touch& t : in.Touches())
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

}  // namespace platform::input_test
