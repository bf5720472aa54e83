/*
 * Turns a finger or the left mouse button on its own 2D collider into button states, with a larger
 * scale while pressed. mInput reads the kind of pointer chosen in Start, asks mPointInArea whether
 * it is on the button and passes the wanted state to mSetInputControl. That method guards the
 * changes and fires the callbacks: Up is accepted only after Down, and Null resets the button
 * without telling anyone.
 */
#include "game/input/clButton.h"

#include "game/core/clAuxFunctions.h"
#include "game/core/clGameData.h"
#include "game/core/clGameRefs.h"
#include "game/menus/clMenuCameraRef.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clButton) { b.Field("pEnabled", &clButton::pEnabled); }

namespace {
using platform::input::MouseButton;
using platform::input::TouchPhase;
}  // namespace

void clButton::Awake() {
  pTransform = GetTransform().GetHandle();
  mFindCamera();
}

// This enables the button, so an mEnabled(false) made before Start does not last.
void clButton::Start() {
  pControl.pType = clAuxFunctions::mIsMobile() ? enControlType::Touch : enControlType::Mouse;
  pControl.pState = enControlState::Null;
  pEnabled = true;
}

// Keeps a camera once it has one. With none found, the next mPointInArea tries again, so the
// camera may turn up after Awake.
void clButton::mFindCamera() {
  if (pCamera) return;
  if (platform::Object* o = clGameRefs::pMenuCamera.pObject.Get()) pCamera = o->GetComponent<platform::Camera>();
  if (!pCamera) pCamera = menu_camera::MenuCamera();
}

bool clButton::mPointInArea(const glm::vec2& aPoint) {
  mFindCamera();
  const platform::Camera* camera = pCamera.Get();
  const platform::Collider2D* own = GetObject().GetComponent<platform::Collider2D>();
  if (!camera || !own) return false;
  const platform::Ray r = camera->ScreenPointToRay(aPoint);
  auto hit = platform::physics2d::GetRayIntersection(GetScene(), platform::physics::Ray{r.origin, r.direction});
  // The hit must be this very collider; when the ray reports another one, the point counts as
  // outside.
  return hit && hit->collider == own;
}

void clButton::mSetInputControl(enControlState aState) {
  switch (aState) {
    case enControlState::Null:
      pControl.pState = enControlState::Null;
      GetTransform().SetLocalScale(cBUTTON_NORMAL_STATE_SCALE);
      break;
    case enControlState::Up:
      // A release without a press is dropped here. In both cases the state and scale are set
      // before the callbacks run, so a callback already sees the new state.
      if (pControl.pState != enControlState::Down) return;
      pControl.pState = enControlState::Up;
      GetTransform().SetLocalScale(cBUTTON_NORMAL_STATE_SCALE);
      if (mOnEventUp) mOnEventUp();
      if (mOnEvent) mOnEvent(enControlState::Up);
      break;
    case enControlState::Down:
      if (pControl.pState == enControlState::Down) return;
      pControl.pState = enControlState::Down;
      GetTransform().SetLocalScale(cBUTTON_PRESS_STATE_SCALE);
      if (mOnEventDown) mOnEventDown();
      if (mOnEvent) mOnEvent(enControlState::Down);
      break;
  }
}

void clButton::mInput() {
  if (!pEnabled || !clGameData::pGame.pRunning) return;
  const platform::input::Input* input = GetScene().GetServices().input;
  if (!input) return;
  const bool down = pControl.pState == enControlState::Down;
  if (pControl.pType == enControlType::Touch) {
    if (input->TouchCount() == 0) return;
    const platform::input::Touch& t = input->GetTouch(0);
    const bool inside = mPointInArea(t.position);
    switch (t.phase) {
      case TouchPhase::Began:
        if (inside && !down) mSetInputControl(enControlState::Down);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // Sliding off cancels the press at once. Sliding back does not restore it, because only
        // Began presses.
        if (!inside && pControl.pState != enControlState::Null) mSetInputControl(enControlState::Null);
        break;
      case TouchPhase::Ended:
        mSetInputControl(inside && down ? enControlState::Up : enControlState::Null);
        break;
      case TouchPhase::Canceled:
        break;
    }
    return;
  }
  if (pControl.pType == enControlType::Mouse) {
    const bool inside = mPointInArea(input->MousePosition());
    // Only the press and release frames matter for the mouse: a pointer that leaves and comes back
    // before the release still gives Up, unlike a finger.
    if (input->GetMouseButtonDown(MouseButton::Left))
      mSetInputControl(inside ? enControlState::Down : enControlState::Null);
    else if (input->GetMouseButtonUp(MouseButton::Left))
      mSetInputControl(inside && down ? enControlState::Up : enControlState::Null);
  }
}
