#include "interactables/clInteractableScannerOverlay.h"

#include <cmath>

#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "frame/clGameRefs.h"
#include "interactables/clInteractableScanner.h"
#include "platform/render/camera.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"
#include "world/clMainCamera.h"

PLATFORM_COMPONENT(clInteractableScannerOverlay) {
  b.Field("anchor", &clInteractableScannerOverlay::anchor);
  b.Field("anchorOffset", &clInteractableScannerOverlay::anchorOffset);
}

namespace {

platform::Camera* WorldCamera() {
  clMainCamera* main = clGameRefs::pMainCamera.pScript.Get();
  return main ? main->pCamera.Get() : nullptr;
}

}  // namespace

platform::Camera* clInteractableScannerOverlay::mCamera() { return GetObject().GetComponent<platform::Camera>(); }

void clInteractableScannerOverlay::Start() {
  if (!anchor)
    if (platform::Transform* parent = GetTransform().Parent()) anchor = platform::Handle<platform::Transform>(parent);
  // Seen from the world camera the word would stand at the world's origin.
  if (platform::Camera* world = WorldCamera()) world->cullingMask &= ~platform::LayerMask({cLAYER});
}

glm::vec3 clInteractableScannerOverlay::mCameraPositionFor(const platform::Camera& camera, const glm::vec2& screen,
                                                           const glm::vec3& pinned) {
  // How the point moves on screen per world unit along x and y; moving the
  // camera by v moves it by minus that much.
  const glm::vec2 now(camera.WorldToScreenPoint(pinned));
  const glm::vec2 perX = glm::vec2(camera.WorldToScreenPoint(pinned + glm::vec3(1, 0, 0))) - now;
  const glm::vec2 perY = glm::vec2(camera.WorldToScreenPoint(pinned + glm::vec3(0, 1, 0))) - now;
  const glm::mat2 perUnit(perX, perY);
  if (std::abs(glm::determinant(perUnit)) < 1e-6f) return camera.GetTransform().Position();
  const glm::vec2 shift = glm::inverse(perUnit) * (now - screen);
  return camera.GetTransform().Position() + glm::vec3(shift.x, shift.y, 0);
}

void clInteractableScannerOverlay::LateUpdate() {
  platform::Camera* overlay = mCamera();
  const platform::Camera* world = WorldCamera();
  const platform::Transform* at = anchor.Get();
  if (!overlay || !world || !at) return;
  // It rides on the player, who turns: face the spot squarely again.
  GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  const glm::vec3 screen = world->WorldToScreenPoint(at->Position() + anchorOffset);
  if (screen.z <= 0) return;  // behind the world camera: keep the last place
  GetTransform().SetPosition(mCameraPositionFor(*overlay, glm::vec2(screen), clInteractableScanner::cACTION_POS));
}
