/*
 * Follows one pointer, a finger or the left mouse button, from a press on the base to its release,
 * and turns its offset from the base's centre into a stick value. pointer_ tells who holds the
 * stick and input_ keeps the value. mRelease resets both, and mPlaceHandle derives the dot's place
 * from input_, so it has to run after input_ changes.
 */
#include "input/FixedJoystick.h"

#include <glm/geometric.hpp>

#include "frame/clAuxFunctions.h"
#include "platform/input/input.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(FixedJoystick) {
  b.Field("background", &FixedJoystick::background);
  b.Field("handle", &FixedJoystick::handle);
  b.Field("handleRange", &FixedJoystick::handleRange);
  b.Field("deadZone", &FixedJoystick::deadZone);
}

namespace {

using platform::input::TouchPhase;

bool Lifted(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void FixedJoystick::mRelease() {
  pointer_ = kNoPointer;
  input_ = {0, 0};
  mPlaceHandle();
}

void FixedJoystick::mPlaceHandle() {
  clJoystickImage* base = background.Get();
  clJoystickImage* dot = handle.Get();
  if (!base || !dot) return;
  // Works in reference pixels, as pOffset does: with a base 200 wide, an input of (0.5, 0) and a
  // range of 1, the dot sits 50 to the right of the base.
  dot->pOffset = base->pOffset + input_ * (base->pSize.x * 0.5f) * handleRange;
}

void FixedJoystick::Update() {
  const platform::input::Input* input = GetScene().GetServices().input;
  const clJoystickImage* base = background.Get();
  if (!input || !base || !base->IsActiveAndEnabled()) {
    if (pointer_ != kNoPointer || input_ != glm::vec2(0, 0)) mRelease();
    return;
  }
  const glm::vec2 centre = base->ScreenCenter();
  const float radius = base->ScreenSize().x * 0.5f;
  if (radius <= 0) return;
  const bool readMouse = !clAuxFunctions::mIsMobile() && !input->MouseActsAsTouch();

  if (pointer_ == kNoPointer) {
    for (const platform::input::Touch& t : input->Touches())
      if (t.phase == TouchPhase::Began && glm::distance(t.position, centre) <= radius) {
        pointer_ = t.fingerId;
        break;
      }
    if (pointer_ == kNoPointer && readMouse && input->GetMouseButtonDown(platform::input::MouseButton::Left) &&
        glm::distance(input->MousePosition(), centre) <= radius)
      pointer_ = kMousePointer;
    if (pointer_ == kNoPointer) return;
  }

  glm::vec2 at{0, 0};
  bool held = false;
  if (pointer_ == kMousePointer) {
    held = readMouse && input->GetMouseButton(platform::input::MouseButton::Left);
    at = input->MousePosition();
  } else {
    for (const platform::input::Touch& t : input->Touches())
      if (t.fingerId == pointer_) {
        held = !Lifted(t.phase);
        at = t.position;
        break;
      }
  }
  // A finger that is no longer listed counts as lifted too, because held then stays false.
  if (!held) {
    mRelease();
    return;
  }
  // Measured in radii: 30 pixels to the right on a radius of 60 gives 0.5. Past the rim the vector
  // is cut to length 1 and keeps its direction.
  glm::vec2 v = (at - centre) / radius;
  const float length = glm::length(v);
  if (length > 1) v /= length;
  input_ = length < deadZone ? glm::vec2(0, 0) : v;
  mPlaceHandle();
}
