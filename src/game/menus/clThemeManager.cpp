/*
 * Keeps the index of the current theme and paints the camera background with that theme's colour.
 * ApplyThemeID does the change and rejects an index out of range, while NextTheme goes through
 * ApplyThemeModulus, which wraps the index first.
 */
#include "game/menus/clThemeManager.h"

#include <string>

#include "game/menus/clMenuCameraRef.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clTheme) { b.Field("cameraColor", &clTheme::cameraColor); }

PLATFORM_COMPONENT(clThemeManager) {
  b.Field("defaultTheme", &clThemeManager::defaultTheme);
  b.Field("mainCam", &clThemeManager::mainCam);
  b.Field("themes", &clThemeManager::themes);
  b.Field("dummyMaterial", &clThemeManager::dummyMaterial);
  b.Field("platformVisualsIdx", &clThemeManager::platformVisualsIdx);
  b.Field("DEBUG_DisableNextTheme", &clThemeManager::DEBUG_DisableNextTheme);
  b.Field("DEBUG_NextThemeTrigger", &clThemeManager::DEBUG_NextThemeTrigger);
  b.Field("DEBUG_ForceDefaultTheme", &clThemeManager::DEBUG_ForceDefaultTheme);
}

PLATFORM_COMPONENT(clStoreAtlasContainer) {
  b.Field("playerLocked", &clStoreAtlasContainer::playerLocked);
  b.Field("spritesArray", &clStoreAtlasContainer::spritesArray);
  b.Field("playerMainColor", &clStoreAtlasContainer::playerMainColor);
}

void clThemeManager::Awake() {
  instance = this;
  SetDefaultTheme();
}

void clThemeManager::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void clThemeManager::Update() {
  if (DEBUG_NextThemeTrigger) {
    // Cleared first so that setting the flag once advances one theme, not one per frame.
    DEBUG_NextThemeTrigger = false;
    NextTheme();
  }
}

platform::Camera* clThemeManager::mCamera() const {
  // The camera assigned in the template wins; the game camera is the fallback.
  if (platform::Camera* c = mainCam.Get()) return c;
  return menu_camera::GameCamera();
}

void clThemeManager::ApplyThemeID(int themeID) {
  if (themeID < 0 || themeID >= static_cast<int>(themes.size())) {
    platform::log::Warning("no theme with index " + std::to_string(themeID) + " (" +
                           std::to_string(themes.size()) + " themes)");
    return;
  }
  // Recorded even if the slot is empty or there is no camera, so NextTheme can step past an empty
  // slot instead of sticking before it.
  currentTheme = themeID;
  const clTheme* theme = themes[static_cast<size_t>(themeID)].Get();
  platform::Camera* camera = mCamera();
  if (theme && camera) camera->backgroundColor = theme->cameraColor;
}

void clThemeManager::NextTheme() {
  if (DEBUG_DisableNextTheme || themes.empty()) return;
  // The wrap makes this a cycle: with 3 themes, index 2 asks for 3, which becomes 0.
  ApplyThemeModulus(currentTheme + 1);
}

void clThemeManager::ApplyThemeModulus(int index) {
  const int count = static_cast<int>(themes.size());
  if (count == 0) {
    platform::log::Warning("no themes to apply");
    return;
  }
  // Wraps negative indices too: -1 is the last theme.
  ApplyThemeID(((index % count) + count) % count);
}
