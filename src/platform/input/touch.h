#pragma once
// One finger on the screen as the game sees it in a frame. Positions are in
// pixels from the bottom-left corner of the screen, y up.
#include <glm/vec2.hpp>

namespace platform::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What a raw event (or a bot) does to a finger between two frames.
enum class TouchAction { Press, Move, Release, Cancel };

struct Touch {
  int fingerId = -1;
  glm::vec2 position{0, 0};
  glm::vec2 deltaPosition{0, 0};  // since the previous frame; zero when it began
  float deltaTime = 0;            // seconds since the touch last changed
  int tapCount = 0;               // 2 for the second of two quick taps at one spot, ...
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace platform::input
