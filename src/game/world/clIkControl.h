#pragma once
// Aims the player model's head at its look target and its hands at their
// grip targets, in the animator's inverse-kinematics pass. A hand whose
// target goes away lets go gradually.
#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clIkControl : public platform::Component {
 public:
  // Share of the remaining weight a free hand loses per pass.
  static constexpr float cHAND_RELEASE_RATE = 0.02f;

  platform::Handle<platform::anim::Animator> animator;
  bool ikHandsActive = false;
  platform::Handle<platform::Transform> leftHandObj;
  platform::Handle<platform::Transform> rightHandObj;
  platform::Handle<platform::Transform> lookObj;
  float ikWeightTargetLeftHand = 1;
  float ikWeightTargetRightHand = 1;

  void Awake() override;
  // The animator's IK pass (sent to this object with the layer).
  void OnAnimatorIK(int layer);

 private:
  void mHand(platform::anim::Animator& anim, platform::anim::IKGoal goal, const platform::Transform* target,
             float& weight);
};
