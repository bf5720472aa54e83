#pragma once
// Touches, mouse and keys as one snapshot per frame. Events (from SDL or
// injected by a bot or an input script) queue up between frames; NewFrame,
// called once at the start of every frame, turns them into this frame's
// snapshot. Nothing is lost between frames: a touch that begins and ends
// before one frame shows Began in that frame and Ended in the next, and a
// key tapped that fast is down in one frame and up in the next.
//
// Positions are pixels of the game's screen, measured from its bottom-left
// corner, y up: the whole window, or the area of it the game shows in
// (SetScreenArea). Without a touch screen the mouse's left button acts as
// finger 0.
//
// Gamepads, however many, read as one: a button is held while any pad holds
// it, an axis reads the pad that pushes it furthest. A pad that goes away
// lets go of everything it held.
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/input/button_states.h"
#include "platform/input/gamepad.h"
#include "platform/input/keys.h"
#include "platform/input/touch.h"

union SDL_Event;

namespace platform::input {

enum class MouseButton { Left = 0, Right = 1, Middle = 2, X1 = 3, X2 = 4 };
inline constexpr int kMouseButtonCount = 5;

class Input {
 public:
  Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Builds this frame's snapshot from the events queued since the last one.
  // realDelta is the frame's unscaled time (the fixed step in headless runs).
  void NewFrame(float realDelta);

  // Every window event goes through here (the window's event pump calls it).
  void HandleSdlEvent(const SDL_Event& event);

  // Synthetic events, queued exactly like real ones. Positions are pixels of
  // the game's screen, y up. Release and Cancel without a position keep the finger where it is.
  // Negative finger ids are ignored. Injected fingers share ids with real
  // ones; a bot should not drive finger 0 while someone uses the mouse.
  void InjectTouch(int fingerId, TouchAction action, glm::vec2 position);
  void InjectTouch(int fingerId, TouchAction action);
  void InjectKey(Key key, bool down);
  void InjectMouseMove(glm::vec2 position);
  void InjectMouseButton(MouseButton button, bool down, glm::vec2 position);
  // Pads by any id (SDL's instance id, a script's number). A button or an
  // axis of a pad not yet known connects it. Axis values are clamped to
  // their range; a value that is not a number is ignored.
  void InjectPadConnected(int pad, bool connected);
  void InjectPadButton(int pad, PadButton button, bool down);
  void InjectPadAxis(int pad, PadAxis axis, float value);

  // Touches of this frame, in the order they began.
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // A touch with fingerId -1 when i is out of range.
  const Touch& GetTouch(int i) const;
  const std::vector<Touch>& Touches() const { return touches_; }

  glm::vec2 MousePosition() const { return mousePosition_; }
  bool GetMouseButton(MouseButton b) const { return mouse_.Held(static_cast<int>(b)); }
  bool GetMouseButtonDown(MouseButton b) const { return mouse_.Down(static_cast<int>(b)); }
  bool GetMouseButtonUp(MouseButton b) const { return mouse_.Up(static_cast<int>(b)); }

  bool GetKey(Key k) const { return keys_.Held(static_cast<int>(k)); }
  bool GetKeyDown(Key k) const { return keys_.Down(static_cast<int>(k)); }
  bool GetKeyUp(Key k) const { return keys_.Up(static_cast<int>(k)); }
  // Any key or mouse button is held / went down this frame.
  bool AnyKey() const { return keys_.AnyHeld() || mouse_.AnyHeld(); }
  bool AnyKeyDown() const { return keys_.AnyDown() || mouse_.AnyDown(); }

  // Pads connected as of this frame.
  int PadCount() const { return padCount_; }
  bool GetPadButton(PadButton b) const { return padButtons_.Held(static_cast<int>(b)); }
  bool GetPadButtonDown(PadButton b) const { return padButtons_.Down(static_cast<int>(b)); }
  bool GetPadButtonUp(PadButton b) const { return padButtons_.Up(static_cast<int>(b)); }
  float GetPadAxis(PadAxis a) const { return padAxes_[static_cast<size_t>(a)]; }
  // The left stick with its dead zone taken out: zero near the middle, then
  // rising to length 1 at the rim. y up.
  glm::vec2 LeftStick() const;
  static constexpr float kStickDeadZone = 0.25f;

  // The game's screen: the area's size, or the window's.
  int ScreenWidth() const { return Area().z; }
  int ScreenHeight() const { return Area().w; }
  // The window's size, which its events are measured in. Sizes below 1 are
  // ignored.
  void SetScreenSize(int width, int height);
  // Where in the window the game shows: x, y from the bottom-left, width,
  // height, in window pixels. A zero size (the default) is the whole window.
  void SetScreenArea(const glm::ivec4& area) { area_ = area; }
  // The area in use, inside the window.
  glm::ivec4 Area() const;

  // On until a real touch screen reports a finger. Turning it off while the
  // mouse holds finger 0 cancels that touch.
  bool MouseActsAsTouch() const { return mouseActsAsTouch_; }
  void SetMouseActsAsTouch(bool on);
  // A real touch screen has reported a finger.
  bool TouchSupported() const { return touchSupported_; }

 private:
  struct RawTouch {
    TouchAction action;
    glm::vec2 position;
    bool hasPosition;
    uint64_t sequence;
  };
  struct Finger {
    int id = 0;
    std::deque<RawTouch> pending;
    bool down = false;     // between Began and Ended as reported
    bool inFrame = false;  // part of this frame's snapshot
    Touch touch;
    double lastChange = 0;
    uint64_t beganSequence = 0;
  };
  struct Pad {
    int id = 0;
    std::bitset<kPadButtonCount> held;
    std::array<float, kPadAxisCount> axes{};
  };
  struct SdlFinger {
    int64_t touchId;
    int64_t fingerId;
    int id;
  };

  void QueueTouch(int fingerId, TouchAction action, glm::vec2 position, bool hasPosition);
  void MouseMoved(glm::vec2 position, bool drivesFinger);
  void MouseButtonChanged(int button, bool down, glm::vec2 position, bool drivesFinger);
  void FingerEvent(int64_t touchId, int64_t sdlFinger, TouchAction action, glm::vec2 position);
  bool StepFinger(Finger& f);
  Finger* FindFinger(int id);
  Pad& PadById(int id);
  // Queues the merged state of a button after a pad changed it.
  void QueuePadButton(int button);
  int FreeFingerId() const;

  std::vector<Finger> fingers_;
  std::vector<SdlFinger> sdlFingers_;
  std::vector<Touch> touches_;
  ButtonStates keys_{kKeyCount};
  ButtonStates mouse_{kMouseButtonCount};
  std::vector<Pad> pads_;  // as of the last queued event
  ButtonStates padButtons_{kPadButtonCount};
  std::array<float, kPadAxisCount> padAxes_{};
  int padCount_ = 0;
  glm::vec2 mousePosition_{0, 0};
  glm::vec2 mouseRawPosition_{0, 0};
  bool mouseLeftRaw_ = false;  // left button as of the last queued event
  bool mouseActsAsTouch_ = true;
  bool touchSupported_ = false;
  int width_ = 768;  // the window
  int height_ = 1024;
  glm::ivec4 area_{0, 0, 0, 0};
  double now_ = 0;
  uint64_t nextSequence_ = 1;
  // The last finger that lifted, for tap counts.
  bool hasLastTap_ = false;
  double lastTapTime_ = 0;
  glm::vec2 lastTapPosition_{0, 0};
  int lastTapCount_ = 0;
};

}  // namespace platform::input
