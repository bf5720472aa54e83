/*
 * Moves its object from a start point to a target, holds it there, then hides the trail and parks
 * the object. GoToTarget arms a flight from any state, and Update carries it through TRAVEL and
 * ARRIVED to DONE. The static helper converts game-world points into the menu camera's world,
 * where callers can use them as endpoints.
 */
#include "game/screens/clGoToReload.h"

#include <glm/geometric.hpp>

#include "game/menus/clMenuCameraRef.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clGoToReload) {
  b.Field("trail", &clGoToReload::trail);
  b.Field("colors", &clGoToReload::colors);
  b.Field("hideWhenDone", &clGoToReload::hideWhenDone);
}

void clGoToReload::Awake() {
  if (!trail) trail = GetObject().GetComponent<platform::TrailRenderer>();
}

void clGoToReload::GoToTarget(const glm::vec3& startPos_, const glm::vec3& target_, float timeToTarget_,
                              float startDelay_, float endStayDelay_, int gradientIndex) {
  startPos = startPos_;
  target = target_;
  timeToTarget = timeToTarget_;
  endStayDelay = endStayDelay_;
  if (platform::TrailRenderer* t = trail.Get()) {
    t->time = cTRAIL_TIME_UNSEEN;
    // An index outside colors is ignored, so the trail keeps the gradient of its previous flight.
    if (gradientIndex >= 0 && gradientIndex < static_cast<int>(colors.size()))
      t->colorGradient = colors[static_cast<size_t>(gradientIndex)];
  }
  SetAtPos(startPos);
  interpolator = clInterpolator(timeToTarget_, 0, startDelay_);
  firstTravelFrame = true;
  currentState = TRAVEL;
}

void clGoToReload::Update() {
  switch (currentState) {
    case TRAVEL: {
      if (firstTravelFrame) {
        firstTravelFrame = false;
        if (platform::TrailRenderer* t = trail.Get()) {
          // The trail lasts a quarter of the flight: 0.8 seconds of travel leaves a 0.2 second
          // tail. Waiting until this frame keeps the jump to startPos out of sight.
          t->time = timeToTarget * 0.25f;
          t->SetEnabled(true);
        }
      }
      const int step = interpolator.process();
      SetAtPos(glm::mix(startPos, target, interpolator.currentIntepolationValue));
      if (step == clInterpolator::DIR_CHANGED) currentState = ARRIVED;
      break;
    }
    case ARRIVED:
      endStayDelay -= GetScene().GetTime().deltaTime;
      if (endStayDelay > 0) break;
      // With the flag off, the object stays at the target but still becomes available.
      if (hideWhenDone) {
        if (platform::TrailRenderer* t = trail.Get()) {
          t->time = 0;
          t->SetEnabled(false);
        }
        SetAtPos(cPARKED_POSITION);
      }
      currentState = DONE;
      break;
    default:
      break;
  }
}

glm::vec3 clGoToReload::GetMenuCameraPositionFromGameWorldPosition(const glm::vec3& worldPos) {
  const platform::Camera* game = menu_camera::GameCamera();
  const platform::Camera* menu = menu_camera::MenuCamera();
  if (!game || !menu) return worldPos;
  glm::vec3 screen = game->WorldToScreenPoint(worldPos);
  // The depth of the HUD's plane through the origin in front of the menu camera.
  const platform::Transform& eye = menu->GetTransform();
  // An eye at (0,0,-10) looking along +z gives a depth of 10.
  screen.z = glm::dot(-eye.Position(), eye.Forward());
  return menu->ScreenToWorldPoint(screen);
}
