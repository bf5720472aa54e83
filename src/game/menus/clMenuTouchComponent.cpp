/*
 * Tests each frame whether a finger or the mouse is on this object's collider and turns changes in
 * that answer into notifications and a pressed look. Update looks up the camera, casts a ray
 * through the pointer, then compares the result with isRollOverStateOn to tell a new press, a held
 * one and the end of one. Fingers and the mouse share that state, but their releases are detected
 * in different ways. mPressAsTap posts the same notifications without going through any of this.
 */
#include "game/menus/clMenuTouchComponent.h"

#include "game/core/clAuxFunctions.h"
#include "game/core/clNotificationCenter.h"
#include "game/menus/clMenuCameraRef.h"
#include "game/menus/clMenuHooks.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clMenuTouchComponent) {
  b.Field("useGameCamera", &clMenuTouchComponent::useGameCamera);
  b.Field("isInputEnabled", &clMenuTouchComponent::isInputEnabled);
  b.Field("rolloverEnabled", &clMenuTouchComponent::rolloverEnabled);
  b.Field("rollOverType", &clMenuTouchComponent::rollOverType);
  b.Field("touchEventsEnabled", &clMenuTouchComponent::touchEventsEnabled);
  b.Field("touchDownNotification", &clMenuTouchComponent::touchDownNotification);
  b.Field("touchUpNotification", &clMenuTouchComponent::touchUpNotification);
  b.Field("touchNotificationHash", &clMenuTouchComponent::touchNotificationHash);
  b.Field("touchNotificationHash2", &clMenuTouchComponent::touchNotificationHash2);
  b.Field("debugTouchUp", &clMenuTouchComponent::debugTouchUp);
  b.Field("focusFirst", &clMenuTouchComponent::focusFirst);
  b.Field("pressedSprite", &clMenuTouchComponent::pressedSprite);
  b.Field("face", &clMenuTouchComponent::face);
}

void clMenuTouchComponent::Awake() {
  // Read once, so the object must have its normal scale before Awake. A press sets a stored
  // multiple of it, 2 becoming 2.2, and release sets it back, so repeated presses do not add up.
  restScale = GetTransform().LocalScale();
  rolloverScale = restScale * cROLLOVER_SCALE;
  lastTouchPosition = {-5000, 5000};
  previousInputEnableState = isInputEnabled;
  collider_ = GetObject().GetComponent<platform::Collider2D>();
  if (platform::Collider2D* c = mCollider()) c->SetEnabled(isInputEnabled);
}

platform::Collider2D* clMenuTouchComponent::mCollider() const { return collider_.Get(); }

bool clMenuTouchComponent::mIsOwnCollider(const platform::Collider2D* c) const {
  // The null test matters when this object has no collider: a ray that hit nothing would otherwise
  // equal the missing collider and count as a touch.
  return c && c == mCollider();
}

// Remembers one earlier state only. Disabling an enabled button and then restoring it enables it
// again, but disabling it twice makes the remembered state disabled too.
void clMenuTouchComponent::SetInputEnabled(bool state) {
  previousInputEnableState = isInputEnabled;
  isInputEnabled = state;
  if (platform::Collider2D* c = mCollider()) c->SetEnabled(state);
}

void clMenuTouchComponent::RestorePreviousInputState() { SetInputEnabled(previousInputEnableState); }

std::optional<clNotification::tData> clMenuTouchComponent::mNotificationData() const {
  if (touchNotificationHash.empty()) return std::nullopt;
  return clNotification::tData{{HASHTABLE_STR, touchNotificationHash}, {HASHTABLE_STR2, touchNotificationHash2}};
}

void clMenuTouchComponent::mPost(const std::string& name) {
  if (auto data = mNotificationData())
    clNotificationCenter::PostNotification(this, name, std::move(*data));
  else
    clNotificationCenter::PostNotification(this, name);
}

// Obeys the same two enable flags as a real touch, but leaves the scale, the sprite and the
// rollover state alone.
void clMenuTouchComponent::mPressAsTap() {
  if (!isInputEnabled || !touchEventsEnabled) return;
  if (!touchDownNotification.empty()) mPost(touchDownNotification);
  if (!touchUpNotification.empty()) mPost(touchUpNotification);
}

void clMenuTouchComponent::mShowPressed(bool on) {
  platform::SpriteRenderer* f = face.Get();
  if (!f || !pressedSprite) return;
  // The sprite comparisons make repeated calls harmless: a second press does not save the pressed
  // sprite as the rest one, and a release leaves alone a face that other code has changed
  // meanwhile.
  if (on && f->sprite != pressedSprite) {
    restSprite_ = f->sprite;
    f->sprite = pressedSprite;
  } else if (!on && f->sprite == pressedSprite) {
    f->sprite = restSprite_;
  }
}

void clMenuTouchComponent::mRolloverScale(bool on) {
  // Comes before the check below, so the pressed sprite shows even with rollover scaling turned
  // off.
  mShowPressed(on);
  if (!rolloverEnabled || rollOverType != RollOverType::SCALE) return;
  GetTransform().SetLocalScale(on ? rolloverScale : restScale);
}

// world is written only on a hit, so callers may read it only after the returned collider has
// proved to be their own.
platform::Collider2D* clMenuTouchComponent::mColliderAtScreenPoint(const glm::vec2& screen, glm::vec2& world) const {
  const platform::Camera* camera = pCamera.Get();
  if (!camera) return nullptr;
  const platform::Ray r = camera->ScreenPointToRay(screen);
  auto hit = platform::physics2d::GetRayIntersection(GetScene(), platform::physics::Ray{r.origin, r.direction});
  if (!hit) return nullptr;
  world = hit->point;
  return hit->collider;
}

void clMenuTouchComponent::Update() {
  if (!pCamera) {
    pCamera = useGameCamera ? menu_camera::GameCamera() : menu_camera::MenuCamera();
    if (!pCamera) return;
  }
  if (!isInputEnabled || clMenuHooks::mSwipeControlHasInputLock()) return;
  const platform::input::Input* input = GetScene().GetServices().input;

  bool hit = false;
  bool released = false;
  if (input && input->TouchCount() > 0) {
    const platform::input::Touch& touch = input->GetTouch(0);
    glm::vec2 world;
    // A cancelled touch counts as no hit, so it ends the press without a touch-up. An ended one is
    // still a hit, with released set, which lets the touch-up go out below.
    if (touch.phase != platform::input::TouchPhase::Canceled &&
        mIsOwnCollider(mColliderAtScreenPoint(touch.position, world))) {
      hit = true;
      lastTouchPosition = world;
      released = touch.phase == platform::input::TouchPhase::Ended;
    }
  }
  if (!clAuxFunctions::mIsMobile()) {
    // Where the mouse already plays finger 0 it was handled just above;
    // reading it again would report every click twice.
    if (input && !input->MouseActsAsTouch() && input->GetMouseButton(platform::input::MouseButton::Left)) {
      glm::vec2 world;
      if (mIsOwnCollider(mColliderAtScreenPoint(input->MousePosition(), world))) {
        hit = true;
        requestWasByMouseClick = true;
        lastTouchPosition = world;
      }
    }
    // Posts the touch-up alone, without a press or a check of touchEventsEnabled.
    if (debugTouchUp) {
      debugTouchUp = false;
      if (!touchUpNotification.empty()) mPost(touchUpNotification);
    }
  }

  // A finger tap runs through these branches in turn: the first hit posts the touch-down, the
  // frame with the ended phase posts the touch-up, and the next frame without a hit restores the
  // look.
  if (hit && isRollOverStateOn) {
    if (released && touchEventsEnabled && !touchUpNotification.empty()) mPost(touchUpNotification);
  } else if (hit) {
    isRollOverStateOn = true;
    mRolloverScale(true);
    if (touchEventsEnabled && !touchDownNotification.empty()) mPost(touchDownNotification);
  } else if (isRollOverStateOn) {
    isRollOverStateOn = false;
    mRolloverScale(false);
    // The mouse path has no ended phase, so the first frame without a hit stands for its release.
    // The last point on the button is tested again, and the touch-up goes out only if this
    // collider is still found there.
    if (requestWasByMouseClick) {
      requestWasByMouseClick = false;
      const platform::Camera* camera = pCamera.Get();
      const glm::vec3 view = camera ? camera->GetTransform().Forward() : glm::vec3(0, 0, 1);
      if (touchEventsEnabled && !touchUpNotification.empty() &&
          mIsOwnCollider(platform::physics2d::OverlapPoint(GetScene(), lastTouchPosition,
                                                           platform::physics::kDefaultRaycastLayers, view)))
        mPost(touchUpNotification);
    }
  }
}
