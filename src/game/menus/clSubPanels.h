#pragma once
// A sub-menu with no logic of its own: it springs its panels in and out,
// optionally with a shadow behind it, and its buttons post whatever their
// templates name. Serves the screens that are only a title and a few
// buttons (pause, shop, missions) and stand-ins for screens still to come.
#include <vector>

#include "game/menus/clMenuPositionComponent.h"
#include "game/menus/clSubMenu.h"
#include "platform/scene/handle.h"

class clSubPanels : public clSubMenu {
 public:
  std::vector<platform::Handle<clMenuPositionComponent>> pivots;
  float springInDelay = 0;
  bool withShadow = false;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  // Its buttons are the observers' business; a leaving screen only stops
  // them from posting.
  void RegisterObservers() override { mSetButtonsEnabled(true); }
  void UnRegisterObservers() override { mSetButtonsEnabled(false); }

 private:
  void mSetButtonsEnabled(bool enabled);
};
