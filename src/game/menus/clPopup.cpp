/*
 * Handles what popups have in common: timed dismissal, holding buttons back until input is
 * released, depth, shadow and button wiring. It reaches the manager through managerRef, which
 * Cleanup clears, so each use checks it first. popupID must be set before buttons are wired, since
 * mWireButton copies it as text.
 */
#include "game/menus/clPopup.h"

#include "game/menus/clMenuHooks.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/clPopupManager.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clPopup) {
  b.Field("requirePlayerReleaseInputToActivateButtons", &clPopup::requirePlayerReleaseInputToActivateButtons);
  b.Field("pivot", &clPopup::pivot);
}

void clPopup::Update() {
  if (autoDismiss) {
    autoDismissElapsedTime += GetScene().GetTime().deltaTime;
    if (autoDismissElapsedTime >= autoDismissTime) {
      // Cleared first so that the dismissal is requested only once.
      autoDismiss = false;
      // Without its manager the popup has already been removed.
      if (clPopupManager* manager = managerRef.Get()) manager->RequestDismissPopUp(popupID);
    }
  }
  if (requirePlayerReleaseInputToActivateButtons && !playerHasReleasedInput && clMenuHooks::mVerifyNoInput()) {
    playerHasReleasedInput = true;
    EnablePopupButtons();
  }
}

void clPopup::Cleanup() {
  // Runs while managerRef is still set, so an override can still reach the manager.
  WillCleanup();
  managerRef.Reset();
  if (clFadeShadow* s = shadowInstance.Get()) s->RequestfadeOut();
}

void clPopup::SetZorder(float value) {
  zOrder = value;
  if (clMenuPositionComponent* p = pivot.Get()) {
    // The pivot rewrites its depth from showingPosition.z as it springs, so changing the transform
    // alone would not last.
    p->showingPosition.z = value;
    p->hiddenPosition.z = value;
    const glm::vec3 at = p->GetTransform().LocalPosition();
    p->GetTransform().SetLocalPosition({at.x, at.y, value});
  }
}

void clPopup::AttachShadow() {
  clPopupManager* manager = managerRef.Get();
  if (!manager || manager->pShadowPrefab.Empty()) return;
  platform::Object* shadow = GetScene().Instantiate(manager->pShadowPrefab.path);
  if (!shadow) return;
  platform::Transform& t = shadow->GetTransform();
  // Uses the depth of this moment: a zOrder of 5 moves the shadow by 6. SetZorder therefore has to
  // come first.
  t.SetPosition(t.Position() + glm::vec3(0, 0, zOrder + 1));
  shadowInstance = shadow->GetComponent<clFadeShadow>();
}

void clPopup::mWireButton(clMenuTouchComponent* button, const std::string& notificationName) const {
  if (!button) return;
  button->touchUpNotification = notificationName;
  button->touchNotificationHash = std::to_string(popupID);
}
