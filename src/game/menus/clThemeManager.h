#pragma once
// Themes: background colours for the game camera. The manager applies the
// default theme when it is made and whenever a new world is built, and can
// step to the next one on a debug request. The store-art holder keeps
// sprites and colours for a character store.
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clTheme : public platform::Component {
 public:
  glm::vec4 cameraColor{0, 0, 0, 1};
};

class clThemeManager : public platform::Component {
 public:
  static inline platform::Handle<clThemeManager> instance;

  int currentTheme = 0;
  int defaultTheme = 0;
  // The game camera; when unset, the one in clGameRefs.pMainCamera.
  platform::Handle<platform::Camera> mainCam;
  std::vector<platform::Handle<clTheme>> themes;
  platform::render::MaterialPtr dummyMaterial;
  int platformVisualsIdx = 0;
  bool DEBUG_DisableNextTheme = false;
  bool DEBUG_NextThemeTrigger = false;
  bool DEBUG_ForceDefaultTheme = false;

  static clThemeManager* GetInstance() { return instance.Get(); }

  void ApplyThemeID(int themeID);
  void SetDefaultTheme() { ApplyThemeID(defaultTheme); }
  void NextTheme();
  void ApplyThemeModulus(int index);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Camera* mCamera() const;
};

class clStoreAtlasContainer : public platform::Component {
 public:
  static inline platform::Handle<clStoreAtlasContainer> instance;

  platform::render::SpritePtr playerLocked;
  std::vector<platform::render::SpritePtr> spritesArray;
  std::vector<glm::vec4> playerMainColor;

  void Awake() override { instance = this; }
};
