/*
 * Creates a screen's shadow from the menu manager's template and later asks it to fade.
 */
#include "game/menus/clSubMenu.h"

#include "game/menus/clMenuManager.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clSubMenu) {}

void clSubMenu::AttachShadow() {
  clMenuManager* manager = clMenuManager::GetInstance();
  if (!manager || manager->SubMenuShadowPrefab.Empty()) return;
  platform::Object* shadow = GetScene().Instantiate(manager->SubMenuShadowPrefab.path);
  if (!shadow) return;
  platform::Transform& t = shadow->GetTransform();
  // The offset is added to the template's own position.
  t.SetPosition(t.Position() + glm::vec3(0, 0, cSHADOW_Z_OFFSET));
  pShadowInstance = shadow->GetComponent<clFadeShadow>();
}

void clSubMenu::RemoveShadow() {
  // Empty if no shadow was made or it has already gone.
  if (clFadeShadow* s = pShadowInstance.Get()) s->RequestfadeOut();
}
