#pragma once
// A sprite button that reports press and release through callbacks. Its
// owner calls mInput() every frame; it reacts only while a run is going on.
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clButton : public platform::Component {
 public:
  enum class enControlType : int { Null = 0, Mouse = 1, Touch = 2 };
  enum class enControlState : int { Null = 0, Down = 1, Up = 2 };
  struct stControl {
    enControlType pType = enControlType::Null;
    enControlState pState = enControlState::Null;
  };

  static constexpr glm::vec3 cBUTTON_NORMAL_STATE_SCALE{1, 1, 1};
  static constexpr glm::vec3 cBUTTON_PRESS_STATE_SCALE{1.1f, 1.1f, 1};

  bool pEnabled = false;
  platform::Handle<platform::Transform> pTransform;
  platform::Handle<platform::Camera> pCamera;
  stControl pControl;
  std::function<void()> mOnEventDown;
  std::function<void()> mOnEventUp;
  std::function<void(enControlState)> mOnEvent;

  void Awake() override;
  void Start() override;

  void mEnabled(bool aEnabled) { pEnabled = aEnabled; }
  void mInput();
  void mSetInputControl(enControlState aState);
  // The screen point, through the camera, is on this button's 2D collider.
  bool mPointInArea(const glm::vec2& aPoint);

 private:
  void mFindCamera();
};
