#pragma once
// Keyboard and gamepad play on a desktop, through the same touches a finger
// makes. In play: arrows or WASD, or the left stick, hold a virtual finger
// on the joystick and move it (up or W pushes forward, left/right or A/D
// sideways, down or S back); Space taps under the mouse pointer and the
// pad's south button taps at the joystick's anchor (the timed bonus), when
// nothing steers; north opens and closes the bag, west takes up or puts
// away the weapon (the HUD's buttons). While a menu screen or a popup is in front: arrows, Tab
// (Shift+Tab back), the d-pad or the stick move the focus over its buttons
// (clMenuFocus); Enter, the south button, or Space once the focus ring
// shows, press the focused one. Everywhere: Escape or the east button go
// back (GoBack), Start pauses or resumes a run, F11 toggles fullscreen.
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
// The same for the left stick (dead zone already out): its full tilt goes
// as far as a key.
glm::vec2 StickSteerOffset(glm::vec2 stick);

// What the back key does, as a phone's back button would: it closes the
// open bag; over a popup it presses the popup's close button, else its only
// button (a question with several answers waits for one); else it pauses a
// live run or resumes a paused one, else leaves a menu screen for the one
// before. On the main screen itself it does nothing.
void GoBack();
// Start on a pad: pauses a live run, resumes a paused one, else nothing.
void TogglePause();

class DesktopControls : public platform::SceneSystem {
 public:
  // Far from the ids a touch screen or the mouse (finger 0) hands out.
  static constexpr int kFinger = 10;
  static constexpr float kForward = 220;
  static constexpr float kSideways = 220;
  // A stick tilted this far picks a menu direction; it must come back
  // under kStickRelease before it picks again.
  static constexpr float kStickPick = 0.5f;
  static constexpr float kStickRelease = 0.3f;

  explicit DesktopControls(platform::input::Input& input);

  // Runs before the frame's input snapshot: reads the keys of the last one.
  void PollInput(platform::Scene& scene) override;
  // The same without a scene (what PollInput does).
  void Update();

  // Where the steering finger goes down: the middle of the lower screen.
  glm::vec2 Anchor() const;
  bool Steering() const { return steering_; }
  bool Tapping() const { return tapping_; }

  // Escape and the east button; GoBack by default.
  std::function<void()> onBack;
  // Start; TogglePause by default.
  std::function<void()> onPause;
  // F11; nothing without a window.
  std::function<void()> onToggleFullscreen;

 private:
  void Play(SteerKeys keys, glm::vec2 stick);
  void Menus();
  void Tap(glm::vec2 at);

  platform::input::Input& input_;
  bool steering_ = false;
  bool tapping_ = false;
  glm::vec2 tapAt_{0, 0};
  bool stickPicked_ = false;
};

}  // namespace app
