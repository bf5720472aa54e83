#pragma once
// The tutorial screen (menu index 3): an animation with a go button that
// starts the first run.
#include "game/menus/clMenuPositionComponent.h"
#include "game/menus/clSubMenu.h"
#include "platform/anim/animator.h"
#include "platform/scene/handle.h"

class clSubTutorial : public clSubMenu {
 public:
  platform::Handle<clMenuPositionComponent> pMainPivot;
  platform::Handle<platform::anim::Animator> tutorialAnimator;
  bool isDone = false;

  void Start() override { isDone = false; }
  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;

  void NTF_GO_GAME_BTN();
};
