#pragma once
// The on-screen joystick widget: it stays where it is drawn, takes a finger
// that goes down on its base, and moves its dot with that finger up to the
// rim. An owner that follows a finger of its own can carry it instead: the
// base then sits where that finger went down. The game steers from the
// input translator and reads none of this; the values are kept for
// anything that wants a stick.
#include <glm/vec2.hpp>

#include "game/input/clJoystickImage.h"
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
  void OnDisable() override { Release(); }

  // Carried: the base centred on `downPoint`, the dot toward `fingerPoint`
  // (screen pixels, y up). The widget takes no finger of its own until
  // Release().
  void HoldAt(glm::vec2 downPoint, glm::vec2 fingerPoint);
  // Lets go of any finger and puts the base back where it was drawn.
  void Release();
  // Leans the dot by `lean` (each -1 … 1) with no finger down, to show how
  // the stick is used; the stick still reads as centred.
  void ShowLean(glm::vec2 lean);

  // -1 … 1 each, at most 1 long.
  glm::vec2 Direction() const { return input_; }
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  bool IsHeld() const { return pointer_ != kNoPointer; }
  bool IsCarried() const { return pointer_ == kCarried; }

 private:
  static constexpr int kNoPointer = -1;
  // The mouse, where it does not already act as finger 0.
  static constexpr int kMousePointer = -2;
  static constexpr int kCarried = -3;

  // The stick's value for a point, from the base's centre and radius.
  glm::vec2 mValueAt(glm::vec2 point, glm::vec2 centre, float radius) const;
  void mPlaceHandle(glm::vec2 lean);

  glm::vec2 input_{0, 0};
  int pointer_ = kNoPointer;
  // Where the base was drawn, kept while it is carried elsewhere.
  bool moved_ = false;
  glm::vec2 homeAnchor_{0, 0};
  glm::vec2 homeOffset_{0, 0};
};
