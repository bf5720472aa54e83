#pragma once
// Springs a panel between a showing and a hidden local position. The
// spring (clSpring2D) sits on the same object; x may be stretched to the
// screen's aspect so panels hug the sides of wide and narrow screens.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/menus/clSpring2D.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clMenuPositionComponent : public platform::Component {
 public:
  bool useGameCamera = false;
  bool useWorldPosition = false;
  bool isHidding = false;
  glm::vec3 showingPosition{0, 0, 0};
  glm::vec3 hiddenPosition{0, 0, 0};
  float pOriginalShowingOffset = 0;
  float pOriginalHiddingOffset = 0;
  glm::vec2 pWorkingShowingPosition{0, 0};
  glm::vec2 pWorkingHiddenPosition{0, 0};
  platform::Handle<clSpring2D> springComponent;
  bool processingSpring = false;
  float springDelay = 0;
  platform::Handle<platform::Camera> pCamera;
  bool hasAquiredCamera = false;
  bool debugShow = false;
  bool debugHide = false;

  void Awake() override;
  void Update() override;

  void SpringToShowingPosition(float springDelay_);
  void SpringToHiddenPosition(float springDelay_);
  void SnapToShowingPosition();
  void SnapToHiddenPosition();
  bool IsIdle() const { return !processingSpring; }
  bool IsNearEnough() const;
  void ChangeShowingPosition(const glm::vec3& newPos);
  void ChangeHiddenPosition(const glm::vec3& newPos);
  void RecalculateOriginalPositions();

 private:
  bool mTryAcquireCamera();
  void mInitialize();
  void mComputeWorkingPositions();
  void mSnapTo(const glm::vec2& p);
  void mSpringTo(const glm::vec2& p, float delay);
  bool initialized_ = false;
};
