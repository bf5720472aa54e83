/*
 * Two components meet through clGameRefs: the camera registers its object there in Awake, and the
 * other component waits until that entry has a transform before it places its own object. Start
 * compares the main camera's aspect with a narrow range and enlarges the menu view when it fits.
 */
#include "game/world/clMenuCamera.h"

#include "game/core/clGameRefs.h"
#include "game/world/clMainCamera.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clMenuCamera) {}

PLATFORM_COMPONENT(clLookAtMenuCamera) { b.Field("offsetFromZero", &clLookAtMenuCamera::offsetFromZero); }

void clMenuCamera::Awake() {
  pTransform = platform::Handle<platform::Transform>(&GetTransform());
  pCamera = platform::Handle<platform::Camera>(GetObject().GetComponent<platform::Camera>());
  clGameRefs::pMenuCamera.mAssign(GetObject());
}

void clMenuCamera::Start() {
  platform::Camera* camera = pCamera.Get();
  if (!camera) return;
  // Taken before any widening below, so the stored size is that of the camera's initial
  // orthographic size.
  pViewSize.pHeight = 2.0f * camera->orthographicSize;
  pViewSize.pWidth = pViewSize.pHeight * camera->Aspect();
  const clMainCamera* main = clGameRefs::pMainCamera.pScript.Get();
  const platform::Camera* mainCamera = main ? main->pCamera.Get() : nullptr;
  if (mainCamera && IsTallAspect(mainCamera->Aspect())) {
    isIphoneX = true;
    camera->orthographicSize = cTALL_ORTHOGRAPHIC_SIZE;
  }
}

void clLookAtMenuCamera::LateUpdate() {
  if (!hasFetchedMenuCamera) {
    if (platform::Transform* t = clGameRefs::pMenuCamera.pTransform.Get()) {
      menuCameraTransform = platform::Handle<platform::Transform>(t);
      hasFetchedMenuCamera = true;
    }
  }
  if (!hasFetchedMenuCamera) return;
  GetTransform().SetPosition(offsetFromZero);
  GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
}
