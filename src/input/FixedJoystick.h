#pragma once
// The on-screen joystick widget: it stays where it is drawn, takes a finger
// that goes down on its base, and moves its dot with that finger up to the
// rim. The game steers from the input translator and reads none of this;
// the values are kept for anything that wants a stick.
#include <glm/vec2.hpp>

#include "input/clJoystickImage.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class FixedJoystick : public platform::Component {
 public:
  platform::Handle<clJoystickImage> background;
  platform::Handle<clJoystickImage> handle;
  // How far the dot travels, as a share of the base's radius.
  float handleRange = 1.0f;
  // Stick values shorter than this read as 0.
  float deadZone = 0.0f;

  void Update() override;
  void OnDisable() override { mRelease(); }

  // -1 … 1 each, at most 1 long.
  glm::vec2 Direction() const { return input_; }
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  bool IsHeld() const { return pointer_ != kNoPointer; }

 private:
  static constexpr int kNoPointer = -1;
  // The mouse, where it does not already act as finger 0.
  static constexpr int kMousePointer = -2;

  void mRelease();
  void mPlaceHandle();

  glm::vec2 input_{0, 0};
  int pointer_ = kNoPointer;
};
