/*
 * Looks up the game and menu cameras anew on each call, so a replaced camera is picked up and a
 * missing object or manager gives null.
 */
#include "game/menus/clMenuCameraRef.h"

#include "game/core/clGameRefs.h"
#include "game/menus/clMenuManager.h"
#include "platform/scene/object.h"

namespace menu_camera {

platform::Camera* GameCamera() {
  platform::Object* o = clGameRefs::pMainCamera.pObject.Get();
  return o ? o->GetComponent<platform::Camera>() : nullptr;
}

platform::Camera* MenuCamera() {
  clMenuManager* manager = clMenuManager::GetInstance();
  return manager ? manager->pMenuCameraObject.Get() : nullptr;
}

}  // namespace menu_camera
