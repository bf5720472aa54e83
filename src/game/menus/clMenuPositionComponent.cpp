/*
 * Waits for a camera, works out where the panel rests when shown and when hidden, then lets the
 * spring carry it between the two. Awake tries to set up at once and Update retries each frame
 * until mInitialize has run, because that fills the working positions the snap and spring calls
 * aim at. Those calls set the spring's points and raise processingSpring; Update then steps the
 * spring and copies p1 to the transform until it is idle.
 */
#include "game/menus/clMenuPositionComponent.h"

#include "game/core/clGameDefs.h"
#include "game/menus/clMenuCameraRef.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clMenuTime.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clMenuPositionComponent) {
  b.Field("useGameCamera", &clMenuPositionComponent::useGameCamera);
  b.Field("useWorldPosition", &clMenuPositionComponent::useWorldPosition);
  b.Field("isHidding", &clMenuPositionComponent::isHidding);
  b.Field("showingPosition", &clMenuPositionComponent::showingPosition);
  b.Field("hiddenPosition", &clMenuPositionComponent::hiddenPosition);
  b.Field("debugShow", &clMenuPositionComponent::debugShow);
  b.Field("debugHide", &clMenuPositionComponent::debugHide);
}

void clMenuPositionComponent::Awake() {
  if (mTryAcquireCamera()) mInitialize();
}

// With useGameCamera, a missing camera means another try next frame. On the menu path only a
// missing manager does: a manager without a camera logs an error and still counts as acquired, and
// the reference aspect is used instead.
bool clMenuPositionComponent::mTryAcquireCamera() {
  if (useGameCamera) {
    pCamera = menu_camera::GameCamera();
    hasAquiredCamera = static_cast<bool>(pCamera);
    return hasAquiredCamera;
  }
  clMenuManager* manager = clMenuManager::GetInstance();
  if (!manager) return false;  // not made yet: try again next frame
  pCamera = manager->pMenuCameraObject;
  if (!pCamera) platform::log::Error("No Menu Camera Found!");
  hasAquiredCamera = true;
  return true;
}

void clMenuPositionComponent::mInitialize() {
  initialized_ = true;
  pOriginalShowingOffset = showingPosition.x;
  pOriginalHiddingOffset = hiddenPosition.x;
  mComputeWorkingPositions();
  springComponent = GetObject().GetComponent<clSpring2D>();
  if (!springComponent) platform::log::Error("No spring component attached!");
  if (isHidding)
    SnapToHiddenPosition();
  else
    SnapToShowingPosition();
}

void clMenuPositionComponent::mComputeWorkingPositions() {
  if (useWorldPosition) {
    // Authored for the reference aspect; a wider screen pushes x outwards.
    const float aspect = pCamera ? pCamera->Aspect() : clGameDefs::cASPECT_RATIO;
    // An aspect 1.25 times the reference turns an authored x of 400 into 500 and -400 into -500.
    // Starting from the stored offsets keeps repeated calls from compounding the factor.
    const float k = aspect / clGameDefs::cASPECT_RATIO;
    pWorkingShowingPosition = {pOriginalShowingOffset * k, showingPosition.y};
    pWorkingHiddenPosition = {pOriginalHiddingOffset * k, hiddenPosition.y};
  } else {
    pWorkingShowingPosition = {showingPosition.x, showingPosition.y};
    pWorkingHiddenPosition = {hiddenPosition.x, hiddenPosition.y};
  }
}

void clMenuPositionComponent::RecalculateOriginalPositions() {
  pOriginalShowingOffset = showingPosition.x;
  pOriginalHiddingOffset = hiddenPosition.x;
  mComputeWorkingPositions();
}

void clMenuPositionComponent::mSnapTo(const glm::vec2& p) {
  // P0 is the point the spring heads for and p1 where it is now, so setting both leaves no
  // distance to travel.
  if (clSpring2D* spring = springComponent.Get()) {
    spring->SetP0(p);
    spring->SetP1(p);
  }
  processingSpring = true;
  GetTransform().SetLocalPosition({p.x, p.y, showingPosition.z});
}

void clMenuPositionComponent::mSpringTo(const glm::vec2& p, float delay) {
  springDelay = delay;
  if (clSpring2D* spring = springComponent.Get()) spring->SetP0(p);
  processingSpring = true;
}

void clMenuPositionComponent::SnapToShowingPosition() { mSnapTo(pWorkingShowingPosition); }
void clMenuPositionComponent::SnapToHiddenPosition() { mSnapTo(pWorkingHiddenPosition); }
void clMenuPositionComponent::SpringToShowingPosition(float springDelay_) {
  mSpringTo(pWorkingShowingPosition, springDelay_);
}
void clMenuPositionComponent::SpringToHiddenPosition(float springDelay_) {
  mSpringTo(pWorkingHiddenPosition, springDelay_);
}

bool clMenuPositionComponent::IsNearEnough() const {
  const clSpring2D* spring = springComponent.Get();
  return spring && spring->IsInsideNearRadius();
}

// Only the stored positions change here; the panel goes there at the next snap or spring call.
void clMenuPositionComponent::ChangeShowingPosition(const glm::vec3& newPos) {
  showingPosition = newPos;
  RecalculateOriginalPositions();
}

void clMenuPositionComponent::ChangeHiddenPosition(const glm::vec3& newPos) {
  hiddenPosition = newPos;
  RecalculateOriginalPositions();
}

void clMenuPositionComponent::Update() {
  if (!initialized_) {
    if (!mTryAcquireCamera()) return;
    mInitialize();
  }
  if (processingSpring) {
    bool run = true;
    // With a delay of 0.03 and frames of 0.016, the first frame leaves 0.014 and waits; the second
    // drops below zero, clears the delay and steps the spring in that same frame.
    if (springDelay > 0) {
      springDelay -= menu_time::FrameTime(*this);
      if (springDelay >= 0)
        run = false;
      else
        springDelay = 0;
    }
    if (run) {
      clSpring2D* spring = springComponent.Get();
      if (spring) {
        spring->Process();
        GetTransform().SetLocalPosition({spring->p1.x, spring->p1.y, showingPosition.z});
      }
      // Without a spring nothing could finish the move, so the flag is dropped and IsIdle turns
      // true.
      if (!spring || spring->IsIdle()) processingSpring = false;
    }
  }
  // With both debug flags set, showing wins because its target is set last.
  if (debugHide) {
    debugHide = false;
    SpringToHiddenPosition(0);
  }
  if (debugShow) {
    debugShow = false;
    SpringToShowingPosition(0);
  }
}
