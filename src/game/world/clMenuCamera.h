#pragma once
// The orthographic camera that draws the menus and popups over the world.
// It registers itself in clGameRefs.pMenuCamera; on tall phones it widens
// its view and tells the menus so (isIphoneX).
#include <glm/vec3.hpp>

#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clMenuCamera : public platform::Component {
 public:
  enum class enAR : int { Square = 0, Wide = 1 };
  struct stViewSizeInfo {
    float pWidth = 0;
    float pHeight = 0;
  };

  static constexpr const char* cOBJECT_NAME = "MenuCamera";
  // Main-camera aspects (width / height) of phones with a notch.
  static constexpr float cTALL_ASPECT_MIN = 0.46f;
  static constexpr float cTALL_ASPECT_MAX = 0.5f;
  static constexpr float cTALL_ORTHOGRAPHIC_SIZE = 5.6f;

  static inline bool isIphoneX = false;

  platform::Handle<platform::Transform> pTransform;
  platform::Handle<platform::Camera> pCamera;
  stViewSizeInfo pViewSize;
  enAR pAR = enAR::Square;

  void Awake() override;
  void Start() override;

  static bool IsTallAspect(float aspect) { return aspect >= cTALL_ASPECT_MIN && aspect <= cTALL_ASPECT_MAX; }
};

// Keeps its object at a fixed place in the menu camera's space.
class clLookAtMenuCamera : public platform::Component {
 public:
  bool hasFetchedMenuCamera = false;
  glm::vec3 offsetFromZero{0, 0, 0};
  platform::Handle<platform::Transform> menuCameraTransform;

  void LateUpdate() override;
};
