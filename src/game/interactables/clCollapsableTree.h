#pragma once
// The look of a tree being cut: four trunk stages as the cut deepens, then
// the upper trunk falls away from the camera, lies for a while, and shrinks
// away into the player (the wood is gathered) while the leaves sink into
// the ground.
#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform
class clInteractableBase;

class clCollapsableTree : public platform::Component {
 public:
  enum class eState : int { INTACT = 0, FALLING = 1, SHRINK = 2, DEAD = 333 };

  static constexpr float cFALL_TIME = 3.0f;
  static constexpr float cFALL_FORCE = 100.0f;
  static constexpr float cFALL_FORCE_RADIUS = 10.0f;
  static constexpr float cLEAVES_SINK_SPEED = 2.0f;
  static constexpr float cSHRINK_PULL = 5.0f;
  // The fall's push: from this far on the camera's side, at this height.
  static constexpr float cFALL_PUSH_BACK = 1.0f;
  static constexpr float cFALL_PUSH_HEIGHT = 3.0f;
  // The shrinking trunk flies to this height above the player's feet.
  static constexpr float cGATHER_HEIGHT = 1.0f;
  // A hit sways the standing tree from its foot: a few damped swings.
  static constexpr float cWOBBLE_TIME = 0.6f;
  static constexpr float cWOBBLE_DEGREES = 3.5f;
  static constexpr float cWOBBLE_SWINGS_PER_SECOND = 5.0f;
  // The upper trunk lands this long into its fall (the camera shakes then).
  static constexpr float cLANDING_TIME = 0.9f;

  platform::Handle<clInteractableBase> interactable;
  platform::Handle<platform::Object> leafs;
  platform::Handle<platform::Object> trunkStump;
  platform::Handle<platform::Object> trunkFinal;
  std::array<platform::Handle<platform::Object>, 4> trunkStateMeshes;
  eState currentState = eState::INTACT;
  int trunkStage = 0;
  float stageElapsedTime = 0;
  platform::Handle<platform::Rigidbody> rb;
  platform::Handle<platform::Collider> colliderIntact;
  platform::Handle<platform::Collider> colliderFinalTrunk;

  void Start() override;
  void Update() override;
  // The harvest is used up: free the trunk so the fall can throw it.
  void InteractableDone();
  // Its harvest's progress moved: look at it again from this frame on.
  void WakeUp();

  // The sway's angle in degrees, this long after the hit (0 once it has died away).
  static float WobbleDegrees(float sinceHit);
  float wobbleTime = cWOBBLE_TIME;  // since the last hit
  // Where the fall's push comes from: level with the crown, from the camera's side.
  glm::vec3 mFallPushFrom() const;

 private:
  bool mNothingToCut(float p) const;
  float mSiteProgress() const;
  void mStepIntact(float p);
  void mStepShrink(float dt);
  void mShowStage(int stage, bool visible);
  void mParkBody();
  void mStepWobble(float dt);
  // Switched off while standing with nothing new to show, or dead: a level
  // holds hundreds of trees and only the one being cut has work per frame.
  void mSleep();
  float shrinkLerpVal = 0;
  // Only a tree its harvest wakes may sleep while standing.
  bool canSleepIntact = false;
  bool asleep = false;
  bool landed = false;
  glm::quat restRotation{1, 0, 0, 0};
  float lastProgress = 0;
};
