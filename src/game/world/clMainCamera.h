#pragma once
// The camera that shows the world and follows the player. It registers
// itself in clGameRefs.pMainCamera when it is made; each new world resets
// it, and the player hands it over to following once it stands at its
// start point. On a win it circles the last completed build target; on a
// loss it takes the view of the player's head. It leaves the menu layer to
// the menu camera.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/core/clInterpolator.h"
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

  struct stViewSize {
    float pWidth = 0;
    float pHeight = 0;
    void mSetCurrent(float aOrthographicSize, float aAspectRatio) {
      pHeight = 2.0f * aOrthographicSize;
      pWidth = pHeight * aAspectRatio;
    }
  };
  struct stAperture {
    float pFront = 0;
    float pBack = 0;
  };

  static inline const glm::vec3 cDEFAULT_POS{0, 1.242398f, 0};
  static constexpr const char* cOBJECT_NAME = "MainCamera";
  // The follow position is this far (0 … 1) from the pivot to the offset goal.
  static constexpr float cFOLLOW_BLEND = 0.99f;
  static constexpr float cADMIRE_TIME = 5.0f;
  static constexpr float cADMIRE_DEGREES_PER_SECOND = 40.0f;
  static constexpr float cADMIRE_APPROACH = 0.01f;
  // The win view: at least this far from the building, and this much
  // farther out than the player; it swings this far either side of the
  // player's side as the admire angle goes round.
  static constexpr float cADMIRE_MIN_DISTANCE = 8.0f;
  static constexpr float cADMIRE_BEYOND_PLAYER = 6.0f;
  static constexpr float cADMIRE_SWING_DEGREES = 35.0f;

  platform::Handle<platform::Transform> pTransform;
  platform::Handle<platform::Camera> pCamera;
  float deathElapsedTime = 0;
  stViewSize pViewSize;
  stAperture pAperture;
  float pAR = 0;
  bool DEBUG_DONT_FOLLOW = false;
  bool DEBUG_NEXT_CAM_MODE = false;
  int DEBUG_CURRENT_CAM_MODE = 0;
  float playerWonOffsetY = 0;
  eState currentState = eState::IDLE;

  platform::Handle<platform::Transform> flyByStartPivot;
  platform::Handle<platform::Transform> flyByEndPivot;
  glm::vec3 flyByStartPos{0, 0, 0};
  glm::vec3 flyByEndPos{0, 0, 0};
  float flyByTravelTime = 1;
  float flyByInterpolationValue = 0;
  float flyByStartDelay = 0;
  float flyByEndDelay = 0;
  eState flyByDestinationState = eState::FOLLOW_PLAYER;
  int flyBySubState = 0;
  float flyByElapsedTime = 0;
  glm::vec3 flyByViewOffset{0, 0, 0};
  glm::vec3 flyByRotation{0, 0, 0};
  std::string flyByNotificationMessage;

  bool isShaking = false;
  float shakeElapsedTime = 0;
  float shakeForce = 0.1f;

  float playerOffsetX = 2;
  float playerOffsetY = 1;
  float playerOffsetZ = 2;
  bool fixedY = false;
  bool fixedLook = false;
  bool dynamicOffsetZ = false;
  float dynamicOffsetZValMin = 20;
  float dynamicOffsetZValMax = 40;
  float dynamicZvalLerpVal = 0.5f;

  float admireAngle = 0;
  float admirePosYLookMult = 0.5f;
  float admirePosYLookOffset = 0;
  clInterpolator admireInterpolator{cADMIRE_TIME, 0, 0, false};

  platform::Handle<platform::Transform> theTarget;
  platform::Handle<platform::Transform> theTargetLookPivot;
  glm::vec3 lookAtVector3Pos{0, 0, 0};
  platform::Handle<platform::Transform> objectToSetAtPositionAndRotation;

  // A felled tree's landing shakes the view a moment.
  static constexpr float cTREE_LANDED_SHAKE_FORCE = 0.08f;
  static constexpr float cTREE_LANDED_SHAKE_TIME = 0.18f;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void NTF_TREE_LANDED() { Shake(cTREE_LANDED_SHAKE_FORCE, cTREE_LANDED_SHAKE_TIME); }
  void LateUpdate() override;
  void FixedUpdate() override;

  // Back at rest for a new world.
  void ResetForNewRound();
  // The player stands at its start point: the main screen slides in and the
  // camera follows.
  void SkipInitialFlyBy();
  void AdmireTree();
  void SetAtObjectPositionAndRotation(platform::Transform* theObject);
  void Shake(float shakeForce_, float shakeTime_);
  void SetCameraMode(int camMode);
  void RequestFlyBy(float travelTime, const glm::vec3& startPos, const glm::vec3& endPos, float startDelay,
                    float endDelay, eState destinationState, const glm::vec3& viewOffset, const glm::vec3& viewRot,
                    const std::string& theNotificationMessage);
  void StartInitialFlyBy();
  void FollowTarget(platform::Transform* t, platform::Transform* look);
  void FollowPlayer() { currentState = eState::FOLLOW_PLAYER; }
  void JustLookAtTarget() { currentState = eState::JUST_LOOK_AT_TARGET; }
  void LookAtVector3(const glm::vec3& pos);

  // pivot + the turn `angle` (degrees of Euler x, y, z) applied to point − pivot.
  static glm::vec3 RotateAroundPoint(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angle);
  // Where the follow step puts the camera for a position pivot.
  glm::vec3 FollowPosition(const glm::vec3& pivot) const;

 private:
  void mFollowPlayer();
  void mAdmire(float dt);
  // Where the win view heads for: on the player's side of the building, at
  // a height, swung by the admire angle.
  static glm::vec3 AdmireGoal(const glm::vec3& building, const glm::vec3& player, float height, float angle);
  void mFlyBy(float dt);
  void mTurnToward(const glm::vec3& point, float t);
};
