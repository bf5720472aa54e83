#pragma once
// The camera that shows the world and follows the player. It registers
// itself in clGameRefs.pMainCamera when it is made; each new world resets
// it, and the player hands it over to following once it stands at its
// start point.
#include <glm/vec3.hpp>

#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clMainCamera : public platform::Component {
 public:
  enum class eState : int {
    IDLE = 0,
    FLY_BY = 1,
    FOLLOW_PLAYER = 2,
    FOLLOW_TARGET = 3,
    JUST_LOOK_AT_TARGET = 4,
    LOOK_AT_VECTOR3 = 5,
    SET_AT_OBJ_POS_AND_ROTATION = 6,
    ADMIRE_TREE = 7,
  };

  static inline const glm::vec3 cDEFAULT_POS{0, 1.242398f, 0};
  static constexpr const char* cOBJECT_NAME = "MainCamera";

  platform::Handle<platform::Transform> pTransform;
  platform::Handle<platform::Camera> pCamera;
  float playerWonOffsetY = 0;
  eState currentState = eState::IDLE;
  float playerOffsetX = 2;
  float playerOffsetY = 1;
  float playerOffsetZ = 2;
  bool dynamicOffsetZ = false;

  void Awake() override;

  // Back at rest for a new world.
  void ResetForNewRound();
  // The player stands at its start point: the main screen slides in and the
  // camera follows.
  void SkipInitialFlyBy();
};
