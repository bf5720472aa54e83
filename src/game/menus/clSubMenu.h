#pragma once
// Base of every full-screen menu (a component on the root of each
// sub-menu template). The menu manager springs a screen in and registers
// its observers when it arrives, and springs it out and unregisters them
// when it leaves; screens override those four operations.
#include "game/menus/clFadeShadow.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clSubMenu : public platform::Component {
 public:
  // How far behind its screen a sub-menu's shadow sits.
  static constexpr float cSHADOW_Z_OFFSET = 10;

  platform::Handle<clFadeShadow> pShadowInstance;

  virtual void SpringInComponents() {}
  virtual void SpringOutComponents() {}
  virtual void RegisterObservers() {}
  virtual void UnRegisterObservers() {}

  // Places a copy of the menu manager's sub-menu shadow behind the screen.
  void AttachShadow();
  // Lets that shadow fade out (it then destroys itself).
  void RemoveShadow();
};
