/*
 * Each Update adds to an interpolation value that runs from 0 to 1 along the current leg, and
 * places the object between the leg's two nodes. When the value reaches 1, mAdvanceLeg chooses the
 * next pair of nodes. Local positions are used throughout, so object and nodes need a common
 * parent space.
 */
#include "game/runobjects/clObstacleInterpolator.h"

#include <glm/common.hpp>

#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clObstacleInterpolator) {
  b.Field("isMover", &clObstacleInterpolator::isMover);
  b.Field("isMoveBackForth", &clObstacleInterpolator::isMoveBackForth);
  b.Field("moveSpeed", &clObstacleInterpolator::moveSpeed);
  b.Field("moveNodeArray", &clObstacleInterpolator::moveNodeArray);
}

void clObstacleInterpolator::Start() {
  moveCurrentIndex = 0;
  moveTargetIndex = 1;
  if (isMover && moveNodeArray.size() < 2) {
    platform::log::Error(
        "Obstacle interpolator configured as mover but the pivot array is less than 2. Disabling script!");
    SetEnabled(false);
  }
  moveInterpolationValue = 0;
  moveNodeDirection = 1;
}

// With three nodes, back and forth gives the legs 0-1, 1-2, 2-1, 1-0, 0-1; the loop gives 0-1,
// 1-2, 2-0, 0-1.
void clObstacleInterpolator::mAdvanceLeg() {
  const int last = static_cast<int>(moveNodeArray.size()) - 1;
  // What went past 1 is dropped, so a new leg begins exactly on its node.
  moveInterpolationValue = 0;
  moveCurrentIndex = moveTargetIndex;
  const int next = moveCurrentIndex + moveNodeDirection;
  if (moveNodeDirection > 0 && next > last) {
    if (isMoveBackForth) {
      moveNodeDirection = -1;
      moveCurrentIndex = last;
      moveTargetIndex = last - 1;
    } else {
      moveCurrentIndex = last;
      moveTargetIndex = 0;
    }
  } else if (moveNodeDirection < 0 && next < 0) {
    moveNodeDirection = 1;
    moveCurrentIndex = 0;
    moveTargetIndex = 1;
  } else {
    moveTargetIndex = next;
  }
}

void clObstacleInterpolator::Update() {
  if (!isMover || moveNodeArray.size() < 2) return;
  moveInterpolationValue += moveSpeed * GetScene().GetTime().deltaTime;
  // Advancing before the nodes are read keeps the value below 1 for the blend.
  if (moveInterpolationValue >= 1) mAdvanceLeg();
  const platform::Transform* from = moveNodeArray[moveCurrentIndex].Get();
  const platform::Transform* to = moveNodeArray[moveTargetIndex].Get();
  // An empty node leaves the object in place while the value keeps running, so later legs still
  // get their turn.
  if (!from || !to) return;
  GetTransform().SetLocalPosition(glm::mix(from->LocalPosition(), to->LocalPosition(), moveInterpolationValue));
}
