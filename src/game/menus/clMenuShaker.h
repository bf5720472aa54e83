#pragma once
// Jolts an object around its rest pose every `frequency` seconds, for a
// while or until stopped.
#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clMenuShaker : public platform::Component {
 public:
  enum class eShakeMode : int { ENDLESS = 0, COUNT = 1 };
  enum class eShakeState : int { SHAKING = 0, IDLE = 1 };

  eShakeMode shakeMode = eShakeMode::ENDLESS;
  eShakeState currentState = eShakeState::IDLE;
  platform::Handle<platform::Transform> target;
  bool autoStart = false;
  float shakeDuration = 1;
  float frequency = 0.1f;
  bool doTranslation = true;
  float xRange = 0, yRange = 0, zRange = 0;
  bool doRotation = false;
  float rotRangeX = 0, rotRangeY = 0, rotRangeZ = 0;
  float elapsedTime = 0;       // since the shake started
  float joltElapsedTime = 0;   // since the last jolt
  glm::vec3 restPosition{0, 0, 0};
  glm::vec3 restEulerAngles{0, 0, 0};

  void Start() override;
  void Update() override;

  void StartShaking();
  void StopShaking();

 private:
  platform::Transform& mTarget();
  void mRestore();
};
