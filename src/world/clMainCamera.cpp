/*
 * Sets the camera up and switches it between rest and following the player. Awake caches its
 * handles and registers a holder object in clGameRefs, through which the player's code reaches
 * SkipInitialFlyBy.
 */
#include "world/clMainCamera.h"

#include "frame/clGameRefs.h"
#include "frame/clNotificationCenter.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clMainCamera) {
  b.Field("playerOffsetX", &clMainCamera::playerOffsetX);
  b.Field("playerOffsetY", &clMainCamera::playerOffsetY);
  b.Field("playerOffsetZ", &clMainCamera::playerOffsetZ);
  b.Field("dynamicOffsetZ", &clMainCamera::dynamicOffsetZ);
}

void clMainCamera::Awake() {
  pTransform = platform::Handle<platform::Transform>(&GetTransform());
  pCamera = platform::Handle<platform::Camera>(GetObject().GetComponent<platform::Camera>());
  // Registered by the scene object's name, as the registry expects.
  platform::Object* holder = GetScene().Find(cOBJECT_NAME);
  // An object of that name without this component will not do, since users of the registry ask it
  // for the camera script; this object then stands in.
  if (!holder || !holder->GetComponent<clMainCamera>()) holder = &GetObject();
  clGameRefs::pMainCamera.mAssign(*holder);
  currentState = eState::IDLE;
}

void clMainCamera::ResetForNewRound() {
  GetTransform().SetPosition(cDEFAULT_POS);
  // glm takes w first, so this is no rotation.
  GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  playerWonOffsetY = 0;
  currentState = eState::IDLE;
}

void clMainCamera::SkipInitialFlyBy() {
  clNotificationCenter::PostNotification(this, "NTF_SPRING_IN_SUB_MAIN");
  currentState = eState::FOLLOW_PLAYER;
}
