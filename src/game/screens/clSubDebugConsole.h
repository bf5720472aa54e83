/*
 * Declares the console's widget state: the per-window values live in the object, while the static
 * ones are shared by all instances and outlast them.
 */
#pragma once
// A developer window drawn over the game with placeholder commands, opened
// from the debug popup of the options screen.
#include <array>
#include <string>

#include <glm/vec2.hpp>

#include "game/menus/clMenuPositionComponent.h"
#include "game/menus/clSubMenu.h"
#include "platform/scene/handle.h"

class clSubDebugConsole : public clSubMenu {
 public:
  platform::Handle<clMenuPositionComponent> pMainPivot;
  // Page index: 0 is the FX page, other values the meta data page.
  int toolbarInt = 0;
  std::array<std::string, 2> toolbarStrings{"Default", "MetaData"};
  bool toggleCloseOnCommand = false;
  glm::vec2 metadataSelectScrollPosition{0, 0};
  glm::vec2 currentMetadataSelectScrollPosition{0, 0};
  // Static, so the chosen entry is still selected when the screen is created again.
  static inline int metaDataIndexSelector = 0;
  std::array<std::string, 8> metaDataStrings{"Option 1", "Option 2", "Option 3", "Option 4",
                                             "Option 5", "Option 6", "Option 7", "Option 8"};
  static inline bool cameraFxState = true;
  static inline bool backgroundParticlesState = true;
  static inline bool fogState = true;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;
  void OnGUI() override;
  void NTF_BTN_BACK();
};
