/*
 * Feeds the animator's look-at and hand goals from scene transforms on each IK pass. The head
 * follows its target at full weight or not at all, while each hand keeps a weight of its own
 * between passes so that it can fade out.
 */
#include "game/world/clIkControl.h"

#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clIkControl) {
  b.Field("animator", &clIkControl::animator);
  b.Field("ikHandsActive", &clIkControl::ikHandsActive);
  b.Field("leftHandObj", &clIkControl::leftHandObj);
  b.Field("rightHandObj", &clIkControl::rightHandObj);
  b.Field("lookObj", &clIkControl::lookObj);
  b.Handler("OnAnimatorIK", &clIkControl::OnAnimatorIK);
}

void clIkControl::Awake() {
  // An animator assigned beforehand is kept; otherwise the one on this object is used.
  if (!animator) animator = platform::Handle<platform::anim::Animator>(GetObject().GetComponent<platform::anim::Animator>());
}

void clIkControl::mHand(platform::anim::Animator& anim, platform::anim::IKGoal goal, const platform::Transform* target,
                        float& weight) {
  if (target) {
    weight = 1;
    anim.SetIKPosition(goal, target->Position());
    anim.SetIKRotation(goal, target->LocalRotation());
  } else {
    // With the rate at 0.02 the weight goes 1, 0.98, 0.9604 and is near 0.36 after 50 passes. It
    // approaches zero without reaching it, and a new target sets it straight back to 1.
    weight += (0.0f - weight) * cHAND_RELEASE_RATE;
  }
  anim.SetIKPositionWeight(goal, weight);
  anim.SetIKRotationWeight(goal, weight);
}

void clIkControl::OnAnimatorIK(int) {
  platform::anim::Animator* anim = animator.Get();
  if (!anim) return;
  if (const platform::Transform* look = lookObj.Get()) {
    anim->SetLookAtWeight(1);
    anim->SetLookAtPosition(look->Position());
  } else {
    anim->SetLookAtWeight(0);
  }
  using platform::anim::IKGoal;
  if (ikHandsActive) {
    mHand(*anim, IKGoal::LeftHand, leftHandObj.Get(), ikWeightTargetLeftHand);
    mHand(*anim, IKGoal::RightHand, rightHandObj.Get(), ikWeightTargetRightHand);
  } else {
    anim->SetIKPositionWeight(IKGoal::RightHand, 0);
    anim->SetIKRotationWeight(IKGoal::RightHand, 0);
  }
}
