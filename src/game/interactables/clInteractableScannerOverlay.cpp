#include "game/interactables/clInteractableScannerOverlay.h"

#include <cmath>

#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "game/interactables/clInteractableScanner.h"
#include "game/menus/clMenuCameraRef.h"
#include "platform/render/camera.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clInteractableScannerOverlay) {
  b.Field("anchor", &clInteractableScannerOverlay::anchor);
  b.Field("anchorOffset", &clInteractableScannerOverlay::anchorOffset);
  b.Field("word", &clInteractableScannerOverlay::word);
}

platform::Camera* clInteractableScannerOverlay::mCamera() { return GetObject().GetComponent<platform::Camera>(); }

void clInteractableScannerOverlay::Start() {
  if (!anchor)
    if (platform::Transform* parent = GetTransform().Parent()) anchor = platform::Handle<platform::Transform>(parent);
  // Seen from the world camera the word would stand at the world's origin.
  if (platform::Camera* world = menu_camera::GameCamera()) world->cullingMask &= ~platform::LayerMask({cLAYER});
}

glm::vec3 clInteractableScannerOverlay::mCameraPositionFor(const platform::Camera& camera, const glm::vec2& screen,
                                                           const glm::vec3& pinned) {
  // How the point moves on screen per world unit along the camera's right
  // and up; moving the camera by v moves it by minus that much.
  const platform::Transform& t = camera.GetTransform();
  const glm::vec2 now(camera.WorldToScreenPoint(pinned));
  const glm::vec2 perX = glm::vec2(camera.WorldToScreenPoint(pinned + t.Right())) - now;
  const glm::vec2 perY = glm::vec2(camera.WorldToScreenPoint(pinned + t.Up())) - now;
  const glm::mat2 perUnit(perX, perY);
  if (std::abs(glm::determinant(perUnit)) < 1e-6f) return t.Position();
  const glm::vec2 shift = glm::inverse(perUnit) * (now - screen);
  return t.Position() + t.Right() * shift.x + t.Up() * shift.y;
}

void clInteractableScannerOverlay::LateUpdate() {
  platform::Camera* overlay = mCamera();
  const platform::Camera* world = menu_camera::GameCamera();
  const platform::Transform* at = anchor.Get();
  if (!overlay || !world || !at) return;
  // The camera rides on the player, who turns: face the word squarely again.
  const platform::Transform* w = word.Get();
  GetTransform().SetRotation(w ? w->Rotation() : glm::quat(1, 0, 0, 0));
  const glm::vec3 screen = world->WorldToScreenPoint(at->Position() + anchorOffset);
  if (screen.z <= 0) return;  // behind the world camera: keep the last place
  const glm::vec3 pinned = w ? w->Position() : clInteractableScanner::cACTION_POS;
  // Stand back from the word along the camera's own view.
  GetTransform().SetPosition(pinned - GetTransform().Forward() * cDISTANCE);
  GetTransform().SetPosition(mCameraPositionFor(*overlay, glm::vec2(screen), pinned));
}
