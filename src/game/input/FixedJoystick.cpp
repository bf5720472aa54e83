/*
 * Turns a finger, the mouse or an owner's calls into a stick value and draws the dot from it.
 * Update claims a pointer that goes down within the base's radius, follows it by its id and calls
 * Release once it lifts. HoldAt marks the stick as carried instead, and Update then leaves it
 * alone until Release, unless the base is hidden or the input is gone. ShowLean moves only the dot
 * and leaves the value as it is.
 */
#include "game/input/FixedJoystick.h"

#include <glm/geometric.hpp>

#include "game/core/clAuxFunctions.h"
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

void FixedJoystick::Release() {
  pointer_ = kNoPointer;
  input_ = {0, 0};
  // The base goes home before the dot is placed, because mPlaceHandle works from the base's anchor
  // and offset.
  if (clJoystickImage* base = background.Get(); base && moved_) {
    base->pAnchor = homeAnchor_;
    base->pOffset = homeOffset_;
    moved_ = false;
  }
  mPlaceHandle(input_);
}

void FixedJoystick::mPlaceHandle(glm::vec2 lean) {
  clJoystickImage* base = background.Get();
  clJoystickImage* dot = handle.Get();
  if (!base || !dot) return;
  dot->pAnchor = base->pAnchor;
  // With a base 200 wide and a range of 1, a lean of 0.5 puts the dot 50 units from the middle.
  dot->pOffset = base->pOffset + lean * (base->pSize.x * 0.5f) * handleRange;
}

// The radius must be above zero; both callers check it. A point (120, 160) from the centre with
// radius 100 gives (1.2, 1.6), whose length 2 is cut back to 1 as (0.6, 0.8).
glm::vec2 FixedJoystick::mValueAt(glm::vec2 point, glm::vec2 centre, float radius) const {
  glm::vec2 v = (point - centre) / radius;
  const float length = glm::length(v);
  if (length > 1) v /= length;
  return length < deadZone ? glm::vec2(0, 0) : v;
}

void FixedJoystick::HoldAt(glm::vec2 downPoint, glm::vec2 fingerPoint) {
  clJoystickImage* base = background.Get();
  if (!base) return;
  // Saved only on the first call of a carry; a later call would record the carried place as home.
  if (!moved_) {
    homeAnchor_ = base->pAnchor;
    homeOffset_ = base->pOffset;
    moved_ = true;
  }
  // Anchored at the bottom-left corner, the offset is the point itself.
  base->pAnchor = {0, 0};
  base->pOffset = downPoint / base->ScreenScale();
  pointer_ = kCarried;
  const float radius = base->ScreenSize().x * 0.5f;
  input_ = radius > 0 ? mValueAt(fingerPoint, downPoint, radius) : glm::vec2(0, 0);
  mPlaceHandle(input_);
}

void FixedJoystick::ShowLean(glm::vec2 lean) {
  if (IsHeld()) return;
  mPlaceHandle(lean);
}

void FixedJoystick::Update() {
  const platform::input::Input* input = GetScene().GetServices().input;
  const clJoystickImage* base = background.Get();
  if (!input || !base || !base->IsActiveAndEnabled()) {
    // This stands before the carried test, so hiding the base ends a carry as well. The condition
    // keeps an idle stick from being released again every frame.
    if (pointer_ != kNoPointer || input_ != glm::vec2(0, 0)) Release();
    return;
  }
  // Its owner moves it.
  if (pointer_ == kCarried) return;
  const glm::vec2 centre = base->ScreenCenter();
  const float radius = base->ScreenSize().x * 0.5f;
  if (radius <= 0) return;
  // Where the mouse already shows up as a touch, reading it here too would offer the same press
  // twice.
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
    // A pointer claimed above falls through, so the stick has its value in the same frame.
    if (pointer_ == kNoPointer) return;
  }

  glm::vec2 at{0, 0};
  bool held = false;
  if (pointer_ == kMousePointer) {
    held = readMouse && input->GetMouseButton(platform::input::MouseButton::Left);
    at = input->MousePosition();
  } else {
    // A finger missing from the list leaves `held` false and so releases the stick, just as a
    // lifted one does.
    for (const platform::input::Touch& t : input->Touches())
      if (t.fingerId == pointer_) {
        held = !Lifted(t.phase);
        at = t.position;
        break;
      }
  }
  if (!held) {
    Release();
    return;
  }
  input_ = mValueAt(at, centre, radius);
  mPlaceHandle(input_);
}
