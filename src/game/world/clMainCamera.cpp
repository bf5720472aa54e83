/*
 * Moves and turns the main camera according to currentState, which the public request methods set
 * along with the data that state needs. LateUpdate carries out most states once a frame and then
 * adds any shake on top; FOLLOW_TARGET alone is handled in FixedUpdate. A new request simply
 * replaces the running state, so the last caller wins. Awake enters the camera in the shared
 * registry, from which other code such as the city's culling takes it.
 */
#include "game/world/clMainCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/core/clEngineParts.h"
#include "game/core/clGameRefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/interactables/clBuildTarget.h"
#include "game/world/clCameraTarget.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clMainCamera) {
  b.Field("DEBUG_DONT_FOLLOW", &clMainCamera::DEBUG_DONT_FOLLOW);
  b.Field("DEBUG_NEXT_CAM_MODE", &clMainCamera::DEBUG_NEXT_CAM_MODE);
  b.Field("playerOffsetX", &clMainCamera::playerOffsetX);
  b.Field("playerOffsetY", &clMainCamera::playerOffsetY);
  b.Field("playerOffsetZ", &clMainCamera::playerOffsetZ);
  b.Field("fixedY", &clMainCamera::fixedY);
  b.Field("fixedLook", &clMainCamera::fixedLook);
  b.Field("dynamicOffsetZ", &clMainCamera::dynamicOffsetZ);
  b.Field("dynamicOffsetZValMin", &clMainCamera::dynamicOffsetZValMin);
  b.Field("dynamicOffsetZValMax", &clMainCamera::dynamicOffsetZValMax);
  b.Field("dynamicZvalLerpVal", &clMainCamera::dynamicZvalLerpVal);
  b.Field("shakeForce", &clMainCamera::shakeForce);
  b.Field("admirePosYLookMult", &clMainCamera::admirePosYLookMult);
  b.Field("admirePosYLookOffset", &clMainCamera::admirePosYLookOffset);
  b.Handler(clNotificationNames::NTF_TREE_LANDED, &clMainCamera::NTF_TREE_LANDED);
}

namespace {

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

// The player of the current world, while there is one.
const platform::Component* CurrentPlayer() {
  const clEngineParts* engine = clEngineParts::mCurrent();
  return engine ? engine->mPlayer() : nullptr;
}

}  // namespace

void clMainCamera::Awake() {
  pTransform = platform::Handle<platform::Transform>(&GetTransform());
  pCamera = platform::Handle<platform::Camera>(GetObject().GetComponent<platform::Camera>());
  // The menus have a camera of their own; drawing them here too would show
  // them twice, once in perspective.
  if (platform::Camera* camera = pCamera.Get()) camera->cullingMask &= ~platform::LayerMask({"MenuCamera"});
  // Registered by the scene object's name, as the registry expects.
  platform::Object* holder = GetScene().Find(cOBJECT_NAME);
  // The object found by name may be absent or carry no clMainCamera; this camera's own object is
  // then registered instead.
  if (!holder || !holder->GetComponent<clMainCamera>()) holder = &GetObject();
  clGameRefs::pMainCamera.mAssign(*holder);
  currentState = eState::IDLE;
}

// Paired with the removal in OnDestroy: observer and name must be the same in both, or the
// registration outlives the camera.
void clMainCamera::Start() { clNotificationCenter::AddObserver(this, clNotificationNames::NTF_TREE_LANDED); }

void clMainCamera::OnDestroy() { clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_TREE_LANDED); }

// IDLE has no branch in LateUpdate, so the camera keeps this default pose until another state is
// requested.
void clMainCamera::ResetForNewRound() {
  GetTransform().SetPosition(cDEFAULT_POS);
  GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  playerWonOffsetY = 0;
  currentState = eState::IDLE;
}

// Posts the same notification that the initial fly-by posts at its end, so its observers are told
// on either path.
void clMainCamera::SkipInitialFlyBy() {
  clNotificationCenter::PostNotification(this, clNotificationNames::NTF_SPRING_IN_SUB_MAIN);
  currentState = eState::FOLLOW_PLAYER;
}

void clMainCamera::AdmireTree() {
  admireInterpolator = clInterpolator(cADMIRE_TIME, 0, 0, false);
  admireAngle = 0;
  currentState = eState::ADMIRE_TREE;
}

// The pose is copied again in each LateUpdate, so the camera follows the object if it moves, and
// stays where it is once the object has gone.
void clMainCamera::SetAtObjectPositionAndRotation(platform::Transform* theObject) {
  objectToSetAtPositionAndRotation = platform::Handle<platform::Transform>(theObject);
  currentState = eState::SET_AT_OBJ_POS_AND_ROTATION;
}

// A second call replaces the force and remaining time of a running shake; they do not add up. A
// time of zero or less produces no movement.
void clMainCamera::Shake(float shakeForce_, float shakeTime_) {
  shakeForce = shakeForce_;
  shakeElapsedTime = shakeTime_;
  isShaking = true;
}

// Positive Z offsets put the camera on the negative z side, because the follow code subtracts
// them. Modes 0 and 3 have no offset at all, and an unknown number leaves the current settings as
// they are.
void clMainCamera::SetCameraMode(int camMode) {
  switch (camMode) {
    case 0:
    case 3:
      playerOffsetX = 0, playerOffsetY = 0, playerOffsetZ = 0, dynamicOffsetZ = false;
      break;
    case 1:
      playerOffsetX = -1, playerOffsetY = 10, playerOffsetZ = 15, dynamicOffsetZ = false;
      break;
    case 2:
      playerOffsetX = 0, playerOffsetY = 15, playerOffsetZ = 30, dynamicOffsetZ = false;
      break;
    case 4:
      playerOffsetX = 0, playerOffsetY = 5, playerOffsetZ = 20, dynamicOffsetZ = true;
      dynamicOffsetZValMin = 20, dynamicOffsetZValMax = 40;
      break;
    case 100:
      playerOffsetX = -2.7f, playerOffsetY = 4.5f, playerOffsetZ = 20.54f, dynamicOffsetZ = false;
      break;
    default:
      break;
  }
}

// Progress, timer and phase are all reset, so a request made during another fly-by starts cleanly
// from its own start delay.
void clMainCamera::RequestFlyBy(float travelTime, const glm::vec3& startPos, const glm::vec3& endPos, float startDelay,
                                float endDelay, eState destinationState, const glm::vec3& viewOffset,
                                const glm::vec3& viewRot, const std::string& theNotificationMessage) {
  flyByTravelTime = travelTime;
  flyByStartPos = startPos;
  flyByEndPos = endPos;
  flyByStartDelay = startDelay;
  flyByEndDelay = endDelay;
  flyByDestinationState = destinationState;
  flyByViewOffset = viewOffset;
  flyByRotation = viewRot;
  flyByNotificationMessage = theNotificationMessage;
  flyByInterpolationValue = 0;
  flyByElapsedTime = 0;
  flyBySubState = 0;
  currentState = eState::FLY_BY;
}

void clMainCamera::StartInitialFlyBy() {
  // A missing pivot is replaced by the camera's present position; with neither pivot, the path
  // begins and ends there.
  const glm::vec3 from = flyByStartPivot ? flyByStartPivot->Position() : GetTransform().Position();
  const glm::vec3 to = flyByEndPivot ? flyByEndPivot->Position() : GetTransform().Position();
  // The camera's own fields are passed back in by reference and assigned to themselves, which
  // leaves them unchanged.
  RequestFlyBy(flyByTravelTime, from, to, flyByStartDelay, flyByEndDelay, eState::FOLLOW_PLAYER, flyByViewOffset,
               flyByRotation, clNotificationNames::NTF_SPRING_IN_SUB_MAIN);
}

// Without a look pivot the camera faces the target itself.
void clMainCamera::FollowTarget(platform::Transform* t, platform::Transform* look) {
  theTarget = platform::Handle<platform::Transform>(t);
  theTargetLookPivot = platform::Handle<platform::Transform>(look);
  currentState = eState::FOLLOW_TARGET;
}

void clMainCamera::LookAtVector3(const glm::vec3& pos) {
  lookAtVector3Pos = pos;
  currentState = eState::LOOK_AT_VECTOR3;
}

// Rotates the offset from the pivot and adds the pivot back, so the distance to it is kept. A
// point at (2,0,0) turned 180 degrees about y around (1,0,0) lands at (0,0,0).
glm::vec3 clMainCamera::RotateAroundPoint(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angle) {
  return pivot + platform::EulerToQuat(angle) * (point - pivot);
}

// The blend starts at p, not at the camera, so the result depends on no earlier frame and does not
// lag. With offsets -1, 10, 15 and p = (10,2,5) the goal is (9,12,-10), or height 10 with fixedY;
// the camera stands at the cFOLLOW_BLEND share of the way there.
glm::vec3 clMainCamera::FollowPosition(const glm::vec3& p) const {
  const glm::vec3 goal{p.x + playerOffsetX, playerOffsetY + (fixedY ? 0.0f : p.y), p.z - playerOffsetZ};
  return Lerp(p, goal, cFOLLOW_BLEND);
}

void clMainCamera::mTurnToward(const glm::vec3& point, float t) {
  const glm::vec3 from = GetTransform().Position();
  const glm::vec3 d = point - from;
  // Looking at a point under the camera itself gives no heading.
  if (glm::dot(d, d) < 1e-12f) return;
  const glm::quat before = GetTransform().Rotation();
  GetTransform().LookAt(point);
  // LookAt has already turned the camera fully, hence the saved rotation to blend from. The share
  // is per call: 0.5 halves the remaining turn each time, 0.01 closes one hundredth of it.
  if (t < 1.0f) GetTransform().SetRotation(glm::slerp(before, GetTransform().Rotation(), t));
}

void clMainCamera::mFollowPlayer() {
  const platform::Component* player = CurrentPlayer();
  if (!player) return;
  // The player is known here only as a component; the cast finds the camera interface if its class
  // also implements it, and otherwise the player's own transform serves for both points.
  const auto* target = dynamic_cast<const clCameraTarget*>(player);
  const platform::Transform* posPivot = target ? target->mCameraPosPivot() : nullptr;
  const glm::vec3 p = posPivot ? posPivot->Position() : player->GetTransform().Position();
  // The position must be set before the turn, because mTurnToward measures the direction from
  // where the camera now stands.
  GetTransform().SetPosition(FollowPosition(p));
  const platform::Transform* look = target ? target->mCameraLookPivot() : nullptr;
  mTurnToward(look ? look->Position() : player->GetTransform().Position(), 1.0f);
}

glm::vec3 clMainCamera::AdmireGoal(const glm::vec3& building, const glm::vec3& player, float height, float angle) {
  // The player stands beside the building: the camera keeps to the player's
  // side, farther out than the player, so that both are in view and the
  // building is never between them.
  glm::vec3 side{player.x - building.x, 0, player.z - building.z};
  const float apart = glm::length(side);
  // With the player practically on the building's centre there is no side to keep to, and dividing
  // by the length would fail, so negative z is used.
  side = apart > 1e-3f ? side / apart : glm::vec3(0, 0, -1);
  const float distance = std::max(cADMIRE_MIN_DISTANCE, apart + cADMIRE_BEYOND_PLAYER);
  // The sine turns a steadily growing angle into a swing to and fro: none at 0 and 180, full to
  // one side at 90 and to the other at 270. The camera therefore never circles behind the building
  // as long as the swing stays small.
  const float swing = cADMIRE_SWING_DEGREES * std::sin(glm::radians(angle));
  const glm::vec3 out = RotateAroundPoint(side * distance, glm::vec3(0), {0, swing, 0});
  return {building.x + out.x, height, building.z + out.z};
}

void clMainCamera::mAdmire(float dt) {
  const clBuildTarget* target = clBuildTarget::lastBuiltTarget.Get();
  const platform::Component* player = CurrentPlayer();
  if (!target || !player) return;
  // Advanced before its value is read below, so the height belongs to this frame.
  admireInterpolator.process();
  const float top = target->maskEnd ? target->maskEnd->Position().y : target->GetTransform().Position().y;
  const float base = target->maskStart ? target->maskStart->Position().y : target->GetTransform().Position().y;
  const float v = admireInterpolator.currentIntepolationValue;
  // Sinks from 3 above the top to the base as v goes from 0 to 1: with top 10 and base 0 the
  // height is 13, then 6.5 at v = 0.5, then 0.
  const float h = (top + 3.0f) + (base - (top + 3.0f)) * v;
  admireAngle += cADMIRE_DEGREES_PER_SECOND * dt;
  // The sine repeats every 360 degrees, so wrapping causes no jump and keeps the angle small.
  if (admireAngle > 360.0f) admireAngle -= 360.0f;
  const platform::Object* building = target->obj.Get();
  const glm::vec3 center = building ? building->GetTransform().Position() : target->GetTransform().Position();
  const glm::vec3 goal = AdmireGoal(center, player->GetTransform().Position(), h, admireAngle);
  // Covers a fixed share of the remaining way each frame, which eases the camera in from wherever
  // the previous state left it.
  GetTransform().SetPosition(Lerp(GetTransform().Position(), goal, cADMIRE_APPROACH));
  mTurnToward(center, 1.0f);
}

// Runs in three phases: the start delay, the travel, and the end delay. A phase change takes
// effect on the next frame, so at most one phase runs per call.
void clMainCamera::mFlyBy(float dt) {
  switch (flyBySubState) {
    case 0:
      flyByElapsedTime += dt;
      if (flyByElapsedTime >= flyByStartDelay) {
        // The end delay counts with the same timer, so it has to start again from zero.
        flyByElapsedTime = 0;
        flyBySubState = 1;
      }
      break;
    case 1:
      flyByInterpolationValue = std::min(1.0f, flyByInterpolationValue + dt);
      GetTransform().SetPosition(Lerp(flyByStartPos, flyByEndPos, flyByInterpolationValue) + flyByViewOffset);
      if (flyByInterpolationValue >= 1.0f) flyBySubState = 2;
      break;
    case 2:
      flyByElapsedTime += dt;
      if (flyByElapsedTime >= flyByEndDelay) {
        // The state changes before the post, so a state requested by an observer during the post
        // is not overwritten.
        currentState = flyByDestinationState;
        if (!flyByNotificationMessage.empty()) clNotificationCenter::PostNotification(this, flyByNotificationMessage);
      }
      break;
    default:
      break;
  }
}

void clMainCamera::LateUpdate() {
  // This also holds back the shake and the debug mode switch, not just the following.
  if (DEBUG_DONT_FOLLOW) return;
  if (!clGameRefs::pEngine.mIsSet() || !CurrentPlayer()) return;
  const float dt = GetScene().GetTime().deltaTime;

  if (DEBUG_NEXT_CAM_MODE) {
    // The flag clears itself, so setting it once gives one switch, between modes 0 and 1.
    DEBUG_NEXT_CAM_MODE = false;
    DEBUG_CURRENT_CAM_MODE = DEBUG_CURRENT_CAM_MODE == 0 ? 1 : 0;
    SetCameraMode(DEBUG_CURRENT_CAM_MODE);
  }

  switch (currentState) {
    case eState::FOLLOW_PLAYER:
      mFollowPlayer();
      break;
    case eState::SET_AT_OBJ_POS_AND_ROTATION:
      if (const platform::Transform* o = objectToSetAtPositionAndRotation.Get()) {
        GetTransform().SetPosition(o->Position());
        GetTransform().SetRotation(o->Rotation());
      }
      break;
    case eState::ADMIRE_TREE:
      mAdmire(dt);
      break;
    case eState::FLY_BY:
      mFlyBy(dt);
      break;
    case eState::JUST_LOOK_AT_TARGET:
      // The position stays untouched in this state. A look pivot is approached by half the
      // remaining turn per frame, while the bare target is faced at once.
      if (const platform::Transform* look = theTargetLookPivot.Get()) mTurnToward(look->Position(), 0.5f);
      else if (const platform::Transform* t = theTarget.Get()) mTurnToward(t->Position(), 1.0f);
      break;
    case eState::LOOK_AT_VECTOR3:
      mTurnToward(lookAtVector3Pos, 0.01f);
      break;
    default:
      break;
  }

  // Applied after the state has placed the camera, or the placement would wipe it out. While
  // following the player the position is computed afresh each frame, so the shifts do not pile up.
  if (isShaking && shakeElapsedTime > 0) {
    shakeElapsedTime -= dt;
    platform::Random& rng = platform::random();
    glm::vec3 dir = rng.InsideUnitSphere();
    GetTransform().Translate(dir * rng.Range(0.0f, shakeForce));
    if (shakeElapsedTime <= 0) {
      shakeElapsedTime = 0;
      isShaking = false;
    }
  }
}

void clMainCamera::FixedUpdate() {
  if (currentState != eState::FOLLOW_TARGET) return;
  const platform::Transform* t = theTarget.Get();
  if (!t) return;
  const glm::vec3 target = t->Position();
  glm::vec3 p = Lerp(GetTransform().Position(), target, 0.1f);
  // Each step closes a tenth of the gap, then moves a fifth of the way to the offset goal, whose x
  // and z start from the camera's eased position, not the target's. At rest the camera thus stands
  // twice the x and z offsets away: with playerOffsetZ 15 and the target at z 10, it settles at z
  // -20, where easing gives -17, the goal is -32 and the blend returns -20.
  const glm::vec3 goal{p.x + playerOffsetX, playerOffsetY + (fixedY ? 0.0f : target.y), p.z - playerOffsetZ};
  GetTransform().SetPosition(Lerp(p, goal, 0.2f));
  if (const platform::Transform* look = theTargetLookPivot.Get()) mTurnToward(look->Position(), 0.5f);
  else mTurnToward(target, 1.0f);
}
