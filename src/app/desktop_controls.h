#pragma once
// Keyboard play on a desktop, through the same touches a finger makes:
// arrows or WASD hold a virtual finger on the joystick and move it (up or W
// pushes forward, left/right or A/D sideways, down or S back), Space taps
// under the mouse pointer when no steering key is held, Escape goes back
// (GoBack) and F11 toggles fullscreen.
#include <functional>

#include <glm/vec2.hpp>

#include "platform/scene/scene.h"

namespace platform::input {
class Input;
}

namespace app {

struct SteerKeys {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool Any() const { return up || down || left || right; }
};

// The finger's offset from where it was put down, in pixels of a 1024 high
// screen: x sideways (right positive), y forward (up positive). Opposite
// keys cancel out.
glm::vec2 SteerOffset(SteerKeys keys);

// What the back key does, as a phone's back button would: it closes the
// open bag, else pauses a live run or resumes a paused one, else leaves a
// menu screen for the one before. Over an open popup, and on the main
// screen itself, it does nothing.
void GoBack();

class DesktopControls : public platform::SceneSystem {
 public:
  // Far from the ids a touch screen or the mouse (finger 0) hands out.
  static constexpr int kFinger = 10;
  static constexpr float kForward = 220;
  static constexpr float kSideways = 220;

  explicit DesktopControls(platform::input::Input& input);

  // Runs before the frame's input snapshot: reads the keys of the last one.
  void PollInput(platform::Scene& scene) override;
  // The same without a scene (what PollInput does).
  void Update();

  // Where the steering finger goes down: the middle of the lower screen.
  glm::vec2 Anchor() const;
  bool Steering() const { return steering_; }
  bool Tapping() const { return tapping_; }

  // Escape; GoBack by default.
  std::function<void()> onBack;
  // F11; nothing without a window.
  std::function<void()> onToggleFullscreen;

 private:
  platform::input::Input& input_;
  bool steering_ = false;
  bool tapping_ = false;
  glm::vec2 tapAt_{0, 0};
};

}  // namespace app
