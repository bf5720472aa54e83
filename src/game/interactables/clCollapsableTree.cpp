/*
 * Plays the felling of a tree as a state machine that reads its site's progress in Update and
 * never changes it. While INTACT the tree sways on hits and swaps trunk meshes at set thresholds;
 * full progress starts FALLING, and timers then lead to SHRINK and DEAD. InteractableDone has to
 * run before the fall, because it hands the trunk's body to the physics; the harvest calls it
 * within the same call that brings the progress to 1, so a later Update finds the body ready. Idle
 * and dead trees switch themselves off until WakeUp.
 */
#include "game/interactables/clCollapsableTree.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "game/core/clGameRefs.h"
#include "game/core/clJumperStatics.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/interactables/clInteractableBase.h"
#include "game/interactables/clInteractableHarvest.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clCollapsableTree) {
  b.Field("interactable", &clCollapsableTree::interactable);
  b.Field("leafs", &clCollapsableTree::leafs);
  b.Field("trunkStump", &clCollapsableTree::trunkStump);
  b.Field("trunkFinal", &clCollapsableTree::trunkFinal);
  b.Field("trunkStateMeshes", &clCollapsableTree::trunkStateMeshes);
  b.Field("rb", &clCollapsableTree::rb);
  b.Field("colliderIntact", &clCollapsableTree::colliderIntact);
  b.Field("colliderFinalTrunk", &clCollapsableTree::colliderFinalTrunk);
}

namespace {

void SetActive(const platform::Handle<platform::Object>& h, bool on) {
  if (platform::Object* o = h.Get()) o->SetActive(on);
}

void EnableCollider(const platform::Handle<platform::Collider>& h, bool on) {
  if (platform::Collider* c = h.Get()) c->SetEnabled(on);
}

}  // namespace

void clCollapsableTree::mShowStage(int stage, bool visible) {
  if (stage >= 0 && stage < static_cast<int>(trunkStateMeshes.size())) SetActive(trunkStateMeshes[stage], visible);
}

void clCollapsableTree::Start() {
  if (!interactable) {
    platform::log::Error("Collaplible tree has no interactable linked " + GetObject().Name());
    // DEAD makes the first Update put the unlinked tree to sleep.
    currentState = eState::DEAD;
    return;
  }
  SetActive(trunkFinal, false);
  SetActive(trunkStump, false);
  for (size_t i = 0; i < trunkStateMeshes.size(); ++i) SetActive(trunkStateMeshes[i], i == 0);
  SetActive(leafs, true);
  if (platform::Rigidbody* body = rb.Get()) body->isKinematic = true;
  EnableCollider(colliderIntact, true);
  EnableCollider(colliderFinalTrunk, false);
  // The harvest wakes the tree through its own tree handle, so a link in one direction is not
  // enough: a sleeping tree would miss later cuts.
  const auto harvest = platform::HandleCast<clInteractableHarvest>(interactable);
  canSleepIntact = harvest && harvest->tree == this;
  restRotation = GetTransform().LocalRotation();
  // Progress already present counts as seen, so the first Update does not take it for a hit.
  lastProgress = mSiteProgress();
}

void clCollapsableTree::mParkBody() {
  EnableCollider(colliderFinalTrunk, false);
  if (platform::Rigidbody* body = rb.Get()) {
    body->isKinematic = true;
    body->useGravity = false;
  }
}

// A threshold must be exceeded, not just reached. With hits of 0.2, progress 0.2 changes nothing,
// 0.4, 0.6 and 0.8 bring stages 1, 2 and 3, and 1 starts the fall. The sleep test in Update asks
// the same question as mStepIntact, so the tree stays awake while a cut is still to be shown.
bool clCollapsableTree::mNothingToCut(float p) const {
  static constexpr float kStageAt[3] = {0.25f, 0.5f, 0.75f};
  if (trunkStage < 3) return !(p > kStageAt[trunkStage]);
  return p < 1;
}

float clCollapsableTree::mSiteProgress() const {
  const clInteractableBase* site = interactable.Get();
  return site ? site->activationLerpVal : 0.0f;
}

void clCollapsableTree::mStepIntact(float p) {
  if (mNothingToCut(p)) return;
  // One stage per frame, so a big jump still shows every cut.
  if (trunkStage < 3) {
    mShowStage(trunkStage, false);
    ++trunkStage;
    mShowStage(trunkStage, true);
    return;
  }
  mShowStage(3, false);
  SetActive(trunkFinal, true);
  SetActive(trunkStump, true);
  currentState = eState::FALLING;
  stageElapsedTime = 0;
  // Away from the camera: the push comes level from the camera's side, at
  // the crown, so the trunk tips over away from the view and never into it.
  if (platform::Rigidbody* body = rb.Get()) body->AddExplosionForce(cFALL_FORCE, mFallPushFrom(), cFALL_FORCE_RADIUS);
}

// Only the level part of the view direction counts; a camera looking straight up or down has none
// to normalize, so +Z stands in. For a tree at the origin and a view along (0, -0.6, 0.8), away is
// (0, 0, 1) and the push comes from (0, 3, -1).
glm::vec3 clCollapsableTree::mFallPushFrom() const {
  glm::vec3 away{0, 0, 1};
  if (const platform::Transform* cam = clGameRefs::pMainCamera.pTransform.Get()) {
    const glm::vec3 f = cam->Forward();
    if (f.x * f.x + f.z * f.z > 1e-6f) away = glm::normalize(glm::vec3(f.x, 0, f.z));
  }
  return GetTransform().Position() - away * cFALL_PUSH_BACK + glm::vec3(0, cFALL_PUSH_HEIGHT, 0);
}

// shrinkLerpVal grows by the frame time, so the shrinking lasts one second.
void clCollapsableTree::mStepShrink(float dt) {
  shrinkLerpVal += dt;
  if (shrinkLerpVal >= 1) {
    mParkBody();
    SetActive(trunkFinal, false);
    SetActive(leafs, false);
    // Clamped because the scale below is 1 minus this value and would turn negative after a long
    // frame.
    shrinkLerpVal = 1;
    currentState = eState::DEAD;
  }
  if (platform::Object* leaves = leafs.Get()) leaves->GetTransform().Translate({0, -cLEAVES_SINK_SPEED * dt, 0});
  if (platform::Object* trunk = trunkFinal.Get()) {
    platform::Transform& t = trunk->GetTransform();
    const float s = 1.0f - shrinkLerpVal;
    t.SetLocalScale({s, s, s});
    // The wood goes to the player, not at the camera.
    const glm::vec3 gatherAt = clJumperStatics::staticPlayerPosition + glm::vec3(0, cGATHER_HEIGHT, 0);
    // A frame of 0.02 s covers 5 * 0.02, a tenth of the distance left, so the trunk slows as it
    // gets close.
    t.Translate(cSHRINK_PULL * (gatherAt - t.Position()) * dt);
  }
}

// Three swings fit into the 0.6 s, under a squared fade. At 0.05 s the sine is at its peak and the
// fade is (1 - 0.0833)^2, about 0.84, which gives roughly 2.9 degrees. The angle is 0 at both
// ends, so the sway starts and stops without a jump.
float clCollapsableTree::WobbleDegrees(float sinceHit) {
  if (sinceHit < 0 || sinceHit >= cWOBBLE_TIME) return 0;
  const float left = 1.0f - sinceHit / cWOBBLE_TIME;
  return cWOBBLE_DEGREES * left * left * std::sin(sinceHit * cWOBBLE_SWINGS_PER_SECOND * 2 * glm::pi<float>());
}

void clCollapsableTree::mStepWobble(float dt) {
  const float p = mSiteProgress();
  if (p > lastProgress) wobbleTime = 0;  // a hit
  // Follows the progress down as well, so after a reset to 0 the next hit is noticed again.
  lastProgress = p;
  if (wobbleTime >= cWOBBLE_TIME) return;
  wobbleTime += dt;
  // Away from the camera and back, about the foot (the tree's origin).
  glm::vec3 side{1, 0, 0};
  if (const platform::Transform* cam = clGameRefs::pMainCamera.pTransform.Get()) {
    const glm::vec3 f = cam->Forward();
    if (f.x * f.x + f.z * f.z > 1e-6f) side = glm::normalize(glm::vec3(-f.z, 0, f.x));
  }
  const glm::quat sway = glm::angleAxis(glm::radians(WobbleDegrees(wobbleTime)), side);
  platform::Transform& t = GetTransform();
  const platform::Transform* parent = t.Parent();
  const glm::quat toLocal = parent ? glm::inverse(parent->Rotation()) : glm::quat(1, 0, 0, 0);
  // The sway is a world rotation, so it is carried into the parent's space before it is applied.
  // It builds on restRotation, not on the current rotation, so the swings cannot add up to a
  // lasting tilt.
  t.SetLocalRotation(toLocal * sway * (parent ? parent->Rotation() : glm::quat(1, 0, 0, 0)) * restRotation);
}

void clCollapsableTree::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  switch (currentState) {
    case eState::INTACT:
      mStepWobble(dt);
      mStepIntact(mSiteProgress());
      // The fall may begin in mid-swing; the tree must not stay tilted, as no later state runs the
      // wobble.
      if (currentState != eState::INTACT) GetTransform().SetLocalRotation(restRotation);
      if (canSleepIntact && currentState == eState::INTACT && wobbleTime >= cWOBBLE_TIME &&
          mNothingToCut(mSiteProgress()))
        mSleep();
      break;
    case eState::FALLING:
      stageElapsedTime += dt;
      // The landed flag keeps the notification to one post, since this state goes on until
      // cFALL_TIME.
      if (!landed && stageElapsedTime >= cLANDING_TIME) {
        landed = true;
        clNotificationCenter::PostNotification(this, clNotificationNames::NTF_TREE_LANDED);
      }
      if (stageElapsedTime >= cFALL_TIME) {
        // The leaves fell as a child of the trunk; they leave it now so that they sink on their
        // own instead of shrinking with it.
        if (platform::Object* leaves = leafs.Get())
          if (platform::Object* trunk = trunkFinal.Get())
            leaves->GetTransform().SetParent(trunk->GetTransform().Parent(), true);
        mParkBody();
        shrinkLerpVal = 0;
        currentState = eState::SHRINK;
      }
      break;
    case eState::SHRINK:
      mStepShrink(dt);
      break;
    case eState::DEAD:
      mSleep();
      break;
  }
}

void clCollapsableTree::mSleep() {
  asleep = true;
  SetEnabled(false);
}

// Only a sleep begun by mSleep is ended here, so a component disabled by other means stays
// disabled.
void clCollapsableTree::WakeUp() {
  if (!asleep) return;
  asleep = false;
  SetEnabled(true);
}

void clCollapsableTree::InteractableDone() {
  platform::Transform& self = GetTransform();
  // The harvest deactivates its own object right after this call, so the tree moves out from under
  // it first. The trunk's new parent below is read from self and depends on this step.
  if (const clInteractableBase* site = interactable.Get()) self.SetParent(site->GetTransform().Parent(), true);
  platform::Object* trunk = trunkFinal.Get();
  if (platform::Object* leaves = leafs.Get(); leaves && trunk) leaves->GetTransform().SetParent(&trunk->GetTransform(), true);
  if (trunk) trunk->GetTransform().SetParent(self.Parent(), true);
  EnableCollider(colliderIntact, false);
  EnableCollider(colliderFinalTrunk, true);
  if (platform::Rigidbody* body = rb.Get()) {
    body->isKinematic = false;
    body->useGravity = true;
  }
}
