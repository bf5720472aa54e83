#pragma once
// Owns the one live full-screen menu (a sub-menu), swaps it for another on
// request with a spring-out / spring-in, clears it on request, and owns the
// popup manager. Its scene object "MenuManager" parents the live screens
// and the fade shadows and carries the menu camera.
//
// Requests only record a pending value; the manager acts on it in its own
// next frame, so the last request before that frame wins.
#include <string>
#include <vector>

#include "game/core/clNotification.h"
#include "game/menus/clSubMenu.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/templates/field_value.h"

class clPopupManager;

class clMenuManager : public platform::Component {
 public:
  enum class STATE : int {
    NOT_INITIALIZED = 0,
    INITIALIZE = 1,
    IDLE = 2,
    TRANSITION_OUT = 3,
    TRANSITION_IN = 4,
    OFFLINE = 5,
    WAITING = 6,
  };

  struct stIdleStateTasks {
    float elapsedTime = 0;
    bool newsfeedDone = false;
    void ResetSystem() {
      elapsedTime = 0;
      newsfeedDone = false;
    }
  };

  static inline const std::string cPREFAB_SUB_MENUS_PATH = "Menus/SubMenus/";
  static constexpr float TIME_TO_DELETE_OLD_SUB_MENU_DELAY = 0.5f;

  static constexpr int SUB_IDX_NONE = -1;
  static constexpr int SUB_IDX_MAIN_MENU = 0;
  static constexpr int SUB_IDX_OPTIONS = 1;
  static constexpr int SUB_IDX_GAME_OVER = 2;
  static constexpr int SUB_IDX_TUTORIAL = 3;
  static constexpr int SUB_IDX_PAUSE = 4;
  static constexpr int SUB_IDX_SHOP = 5;
  static constexpr int SUB_IDX_MISSIONS = 6;
  // The developers' console, opened from the debug popup.
  static constexpr int SUB_IDX_DEBUG_CONSOLE = 7;

  static inline platform::Handle<clMenuManager> instance;

  STATE pCurrentState = STATE::NOT_INITIALIZED;
  int initializationMenuIndex = SUB_IDX_MAIN_MENU;
  std::vector<std::string> pSubMenus;
  int activeSubMenuIndex = SUB_IDX_NONE;
  int previousSubMenuIndex = SUB_IDX_NONE;
  platform::Handle<clSubMenu> pSubMenu;
  platform::TemplateRef SubMenuShadowPrefab;
  platform::Handle<clPopupManager> pPopupManager;
  platform::Handle<platform::Camera> pMenuCameraObject;
  int requestedMenuIndexBuffer = SUB_IDX_NONE;
  bool requestedClearMenus = false;
  stIdleStateTasks idleTasks;

  static clMenuManager* GetInstance() { return instance.Get(); }

  void Initialize();
  void RequestMenuIndex(int menuIdx);
  void RequestClearMenu() { requestedClearMenus = true; }
  bool IsMenuIdle() const { return pCurrentState == STATE::IDLE || pCurrentState == STATE::OFFLINE; }

  void NTF_GO_MAIN_MENU();
  void NTF_GO_PREVIOUS();
  void NTF_NEWSFEED_RESULT(const clNotification& n);
  void IOS_MSG_SHARE_COMPLETED(const std::string& msg);
  void IOS_MSG_SHARE_FAILED(const std::string& msg);

  // The index of the screen now being brought in (between the frame that
  // creates it and the one that makes it the active screen); -1 otherwise.
  int mLoadingSubMenuIndex() const { return loadingSubMenuIndex_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A real entry of pSubMenus.
  bool mIsSubMenuIndex(int menuIdx) const { return menuIdx >= 0 && menuIdx < static_cast<int>(pSubMenus.size()); }
  // Builds the template of a sub-menu index under the manager; null when
  // it cannot be loaded.
  platform::Object* mInstantiateSubMenu(int menuIdx);
  void mShowNewSubMenu(clSubMenu& subMenu, int menuIdx);
  void mSpringOutCurrent(bool forClear);
  void mStepIdle(float dt);
  void mStepTransitionOut();

  int loadingSubMenuIndex_ = SUB_IDX_NONE;
};
